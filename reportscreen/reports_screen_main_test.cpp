// The reports screen opened from the main window's Report command: the main window stays
// disabled while it is open and has the focus back in its current entry box afterwards.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "mainscreen/main_window.hpp"
#include "platform/beep.hpp"
#include "platform/clipboard.hpp"
#include "platform/window_helpers.hpp"
#include "reports/report_settings.hpp"
#include "reportscreen/reports_screen_service.hpp"
#include "reportscreen/screen_test_support.hpp"
#include "settings/settings_file.hpp"

namespace quorvel {
namespace {

TEST(ReportsScreenFromTheMainWindow, DisablesItAndGivesTheFocusBack) {
  const SettingsData settings = ReadSettingsFile(QUORVEL_SOURCE_DIR "/QRVLWIN.INI").data;
  ScheduleEngine engine;
  ApplySettings(settings, engine);
  ReportSettings reportSettings = MakeReportSettings(settings);
  SharedSwitches switches;
  CountingBeeper beeper;
  testing::AnsweringMessages messages;
  testing::RecordingHelp help(switches);
  testing::RecordingPrinter printer;
  SystemClipboard clipboard;
  MainWindow* main = nullptr;
  ReportsScreenWindows reports(
      {engine, reportSettings, switches, messages, beeper, help, printer, clipboard},
      {[&main] {
         if (main) main->setEnabled(true);
       },
       [&main] {
         if (main) main->ReportsScreenClosed();
       }});
  MainWindow window({engine, settings, switches, messages, beeper, &help, &reports, {}});
  main = &window;
  ShowActive(window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

  auto* wednesday = window.findChild<QLineEdit*>("Text_We");
  wednesday->setFocus();
  for (char c : std::string("110")) QTest::keyClick(window.windowHandle(), c);
  QTest::keyClick(window.windowHandle(), Qt::Key_R, Qt::AltModifier);
  QCoreApplication::processEvents();

  ReportsScreen* screen = reports.Screen();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
  EXPECT_FALSE(window.isEnabled());
  EXPECT_EQ(QApplication::focusWidget(), screen->EntryBox(kFileNameBox));
  // 110 runs on one day of a 5-day week: extras only, and their estimates.
  EXPECT_EQ(engine.Result.TotalExtras, 110);
  EXPECT_EQ(screen->findChild<QLabel*>("Label_ReportPages")->text().toStdString(),
            "3 pages\r\n" + std::to_string(engine.Result.SignupPageCount) + " pages\r\n" +
                std::to_string(engine.Result.WorksheetPageCount) + " pages\r\n3 pages");

  // A first combination number typed just before Cancel counts.
  QTest::keyClick(screen->windowHandle(), Qt::Key_I, Qt::AltModifier);
  for (char c : std::string("25")) QTest::keyClick(screen->windowHandle(), c);
  QTest::keyClick(screen->windowHandle(), Qt::Key_C, Qt::AltModifier);
  EXPECT_FALSE(screen->isVisible());
  EXPECT_TRUE(window.isEnabled());
  EXPECT_EQ(QApplication::focusWidget(), wednesday);
  EXPECT_EQ(reportSettings.CurrentEntryBox, 0);
  EXPECT_EQ(reportSettings.FirstComboNumber, 25);

  // (The main window's access key drops a second press within its button's click animation.)
  QTest::mouseClick(window.findChild<QWidget*>("Command_Report"), Qt::LeftButton);
  QCoreApplication::processEvents();
  ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
  EXPECT_EQ(screen->EntryBox(kFirstComboBox)->text(), "25");
  QTest::keyClick(screen->windowHandle(), Qt::Key_C, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), wednesday);
}

}  // namespace
}  // namespace quorvel
