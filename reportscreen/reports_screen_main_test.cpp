// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The reports screen opened from the main window's Report command: the main window stays
// disabled while it is open and has the focus back in its current entry box afterwards.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateEdit>
#include <QDialog>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <filesystem>

#include "mainscreen/main_window.hpp"
#include "mainscreen/startup.hpp"
#include "platform/beep.hpp"
#include "platform/clipboard.hpp"
#include "platform/window_helpers.hpp"
#include "reports/report_settings.hpp"
#include "reportscreen/open_feed_dialog.hpp"
#include "reportscreen/reports_screen_opener.hpp"
#include "settings/settings_file.hpp"
#include "tests/support/screen_test_support.hpp"
#include "tods/tods_feed.hpp"

namespace quorvel {
namespace {

// The program's objects as main() makes them, the reports screen opened by the main window.
class ReportsScreenFromTheMainWindow : public ::testing::Test {
 protected:
  ReportsScreenFromTheMainWindow() {
    ApplySettings(settings, engine);
    reportSettings = MakeReportSettings(settings);
  }
  const SettingsData settings = ReadSettingsFile(QUORVEL_SOURCE_DIR "/QRVLWIN.INI").data;
  ScheduleEngine engine;
  ReportSettings reportSettings;
  SharedSwitches switches;
  testing::CountingBeeper beeper;
  testing::RecordingMessages messages;
  testing::RecordingHelp help{switches};
  testing::RecordingPrinter printer;
  SystemClipboard clipboard;
  MainWindow* main = nullptr;
  ReportsScreenOpener reports{
      {engine, reportSettings, switches, messages, beeper, help, printer, clipboard},
      {[this] {
         if (main) main->setEnabled(true);
       },
       [this] {
         if (main) main->ReportsScreenClosed();
       },
       [this](const TodsWeek& week) {
         if (main) main->EnterRunTotals(week.RunTotals());
       }}};
};

TEST_F(ReportsScreenFromTheMainWindow, DisablesItAndGivesTheFocusBack) {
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
  EXPECT_EQ(screen->CurrentEntryBox(), 0);
  EXPECT_EQ(reportSettings.FirstComboNumber, 25);

  // (The main window's access key drops a second press within its button's click animation.)
  QTest::mouseClick(window.findChild<QWidget*>("Command_Report"), Qt::LeftButton);
  QCoreApplication::processEvents();
  ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
  EXPECT_EQ(screen->EntryBox(kFirstComboBox)->text(), "25");
  QTest::keyClick(screen->windowHandle(), Qt::Key_C, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), wednesday);
}

// Started with a feed, as quorvel --tods DIR --week DATE --write-run-files OUTDIR starts: the
// warning first, then the window with the week's totals in the run boxes and its results,
// and the reports screen's day boxes naming the run files written.
TEST_F(ReportsScreenFromTheMainWindow, StartedWithAFeedShowsItsWeek) {
  const std::filesystem::path dir = testing::FreshScratchDirectory("quorvel_feed_start");
  const std::filesystem::path out = dir / "runs";  // not there yet: the start makes it

  const auto week = LoadFeedForStartUp(
      {QUORVEL_SOURCE_DIR "/tods/testdata/feed", "2026-03-04", std::nullopt, out.string()},
      engine.DayName, messages);
  ASSERT_TRUE(week.has_value());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].text.find("2 services that no calendar knows"), std::string::npos);
  reportSettings.FeedWeek = std::make_shared<const TodsWeek>(week->week);
  reportSettings.RunInfoFiles = week->runFiles;

  MainWindow window({engine, settings, switches, messages, beeper, &help, &reports, {}});
  main = &window;
  window.EnterRunTotals(week->week.RunTotals());
  ShowActive(window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

  const std::vector<std::string> expected = {"5", "5", "2", "5", "4", "2", "1"};
  for (Weekday d = 1; d <= 7; ++d) {
    const std::string name = "Text_" + engine.DayName[d];
    auto* box = window.findChild<QLineEdit*>(QString::fromStdString(name));
    ASSERT_NE(box, nullptr) << name;
    EXPECT_EQ(box->text().toStdString(), expected[d - 1]) << name;
  }
  EXPECT_EQ(engine.Result.TotalRuns, 24);
  EXPECT_NE(window.findChild<QLabel*>("Label_Statistics2")->text().toStdString().find("24"),
            std::string::npos);
  EXPECT_EQ(QApplication::focusWidget(), window.findChild<QLineEdit*>("Text_Mo"));

  QTest::keyClick(window.windowHandle(), Qt::Key_R, Qt::AltModifier);
  QCoreApplication::processEvents();
  ReportsScreen* screen = reports.Screen();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
  for (Weekday d = 1; d <= 7; ++d)
    EXPECT_EQ(screen->EntryBox(kMondayBox + d - 1)->text().toStdString(),
              (out / (engine.DayName[d] + ".txt")).string());
  EXPECT_TRUE(std::filesystem::exists(out / "Su.txt"));
  QTest::keyClick(screen->windowHandle(), Qt::Key_C, Qt::AltModifier);
  std::filesystem::remove_all(dir);
}

// Ctrl+O on the reports screen opens a feed: the dialog asks the feed, the week and the job
// type; a problem is a message and the dialog stays; the week read fills the main window's
// run boxes, and the blank day boxes say which feed and week they take their runs from.
TEST_F(ReportsScreenFromTheMainWindow, CtrlOOpensAFeedForAWeek) {
  MainWindow window({engine, settings, switches, messages, beeper, &help, &reports, {}});
  main = &window;
  ShowActive(window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QTest::keyClick(window.windowHandle(), Qt::Key_R, Qt::AltModifier);
  QCoreApplication::processEvents();
  ReportsScreen* screen = reports.Screen();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
  EXPECT_EQ(screen->EntryBox(kMondayBox)->placeholderText(), "");

  // The steps taken inside the dialog while it runs, one per opening.
  std::vector<std::function<void(QDialog&)>> steps;
  auto openWith = [&](std::function<void(QDialog&)> step) {
    steps = {std::move(step)};
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
      ASSERT_TRUE(QTest::qWaitFor([dialog] {
        return QApplication::focusWidget() && QApplication::focusWidget()->window() == dialog;
      }));
      steps[0](*dialog);
      if (dialog->isVisible()) dialog->reject();  // a failed step leaves no dialog behind
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
  };
  auto type = [](const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); };

  // A feed that is not there: the message names it, the dialog stays open until Esc.
  openWith([&](QDialog& dialog) {
    EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), "Text_Feed");
    EXPECT_EQ(dialog.findChild<QDateEdit*>("Text_Week")->date().dayOfWeek(), 1);
    type("/nonexistent/feed.zip");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "/nonexistent/feed.zip: the feed does not exist (a folder or a zip file)");
    EXPECT_TRUE(dialog.isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
  });
  EXPECT_EQ(reportSettings.FeedWeek, nullptr);
  EXPECT_EQ(QApplication::focusWidget(), screen->EntryBox(kFileNameBox));

  messages.shown.clear();
  openWith([&](QDialog& dialog) {
    QLineEdit* feed = dialog.findChild<QLineEdit*>("Text_Feed");
    feed->selectAll();
    type(QUORVEL_SOURCE_DIR "/tods/testdata/feed");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), "Text_Week");
    dialog.findChild<QDateEdit*>("Text_Week")->setDate(QDate(2026, 3, 4));
    QTest::keyClick(&dialog, Qt::Key_J, Qt::AltModifier);
    type("Operator");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
  });
  ASSERT_EQ(messages.shown.size(), 1u);  // the feed's warning
  EXPECT_NE(messages.shown[0].text.find("2 services that no calendar knows"), std::string::npos);
  ASSERT_NE(reportSettings.FeedWeek, nullptr);
  const std::vector<std::string> expected = {"4", "4", "2", "4", "3", "1", "1"};
  for (Weekday d = 1; d <= 7; ++d) {
    auto* box = window.findChild<QLineEdit*>(QString::fromStdString("Text_" + engine.DayName[d]));
    EXPECT_EQ(box->text().toStdString(), expected[d - 1]);
    EXPECT_EQ(screen->EntryBox(kMondayBox + d - 1)->placeholderText(), "feed, week of 2026-03-02");
  }
  EXPECT_EQ(engine.Result.TotalRuns, 19);
  EXPECT_EQ(QApplication::focusWidget(), screen->EntryBox(kFileNameBox));
  EXPECT_TRUE(screen->isActiveWindow());
  QTest::keyClick(screen->windowHandle(), Qt::Key_C, Qt::AltModifier);
}

// A feed folder dropped on the main window, here on a run box, opens the same dialog with the
// folder in its feed box; what is not a folder or a zip file is not taken.
TEST_F(ReportsScreenFromTheMainWindow, AFeedDroppedOnTheMainWindowOpensTheDialog) {
  int asked = 0;
  MainWindow window({engine,
                     settings,
                     switches,
                     messages,
                     beeper,
                     &help,
                     &reports,
                     {},
                     [&](const std::string& feed) {
                       ++asked;
                       auto week = AskForFeedWeek(engine.DayName, messages, feed, main);
                       if (!week) return;
                       reportSettings.FeedWeek = week;
                       main->EnterRunTotals(week->RunTotals());
                     }});
  main = &window;
  ShowActive(window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  auto* box = window.findChild<QLineEdit*>("Text_We");
  auto drop = [box](const QString& path) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(4, 4), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &enter);
    QDropEvent dropped(QPointF(4, 4), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &dropped);
    return enter.isAccepted();
  };
  EXPECT_FALSE(drop(QUORVEL_SOURCE_DIR "/tods/testdata/feed/calendar.txt"));
  EXPECT_EQ(asked, 0);

  const QString feed = QUORVEL_SOURCE_DIR "/tods/testdata/feed";
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    EXPECT_EQ(dialog->findChild<QLineEdit*>("Text_Feed")->text(), feed);
    auto* week = dialog->findChild<QDateEdit*>("Text_Week");
    ASSERT_TRUE(QTest::qWaitFor([week] { return QApplication::focusWidget() == week; }));
    week->setDate(QDate(2026, 3, 8));
    QTest::keyClick(week, Qt::Key_Return);
    if (dialog->isVisible()) dialog->reject();
  });
  EXPECT_TRUE(drop(feed));
  EXPECT_EQ(asked, 1);
  ASSERT_NE(reportSettings.FeedWeek, nullptr);
  EXPECT_EQ(reportSettings.FeedWeek->dates[1], 20260302);
  const std::vector<std::string> expected = {"5", "5", "2", "5", "4", "2", "1"};
  for (Weekday d = 1; d <= 7; ++d)
    EXPECT_EQ(window.findChild<QLineEdit*>(QString::fromStdString("Text_" + engine.DayName[d]))
                  ->text()
                  .toStdString(),
              expected[d - 1]);
}

TEST(OpenFeedDialog, TheWeekIsTheNextMondayUnlessChanged) {
  EXPECT_EQ(OpenFeedDialog::NextMonday(QDate(2027, 1, 1)), QDate(2027, 1, 4));  // a Friday
  EXPECT_EQ(OpenFeedDialog::NextMonday(QDate(2027, 1, 3)), QDate(2027, 1, 4));  // a Sunday
  EXPECT_EQ(OpenFeedDialog::NextMonday(QDate(2027, 1, 4)), QDate(2027, 1, 11));
}

}  // namespace
}  // namespace quorvel
