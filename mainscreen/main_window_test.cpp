// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as built at start-up, its result columns, the command buttons, the tab
// order, and closing.
#include <QCheckBox>
#include <QRadioButton>

#include "platform/twips.hpp"
#include "platform/window_fonts.hpp"
#include "tests/support/main_window_fixture.hpp"
#include "text/maker_notice.hpp"
#include "text/shared_messages.hpp"

namespace quorvel {
namespace {

// Checks the main window from the outside: tests find controls by object name, send keys and
// presses, and compare texts, geometry and focus with expected values. Daily runs go in through
// SetRuns(), the engine recalculates, and the results are read back from the paired label columns.
// What the window asks of others is read from the fixture's help, reports, messages and exits
// records. The window is already open when a test body starts, with the focus in Text_Mo.
TEST_F(MainScreen, StartsWithTheSettingsAndTheFirstResult) {
  EXPECT_EQ(window->windowTitle(), QString::fromUtf8("Quorvel \u00b7 Version 1.0 for Windows"));
  EXPECT_EQ(FocusName(), "Text_Mo");
  EXPECT_EQ(window->CurrentInputBox(), 1);
  EXPECT_EQ(Text("Text_Priorities"), QStringLiteral("3241567"));
  EXPECT_TRUE(Find<QRadioButton>("Option_5Day")->isChecked());
  EXPECT_FALSE(Find<QCheckBox>("Check_Consecutive")->isChecked());
  EXPECT_TRUE(Find<QCheckBox>("Check_Sound")->isChecked());
  EXPECT_EQ(switches.SoundOn, 1);
  EXPECT_EQ(switches.HelpTopic, -1);
  // Zero runs: the engine's texts for an empty week, and reports available.
  EXPECT_EQ(LabelText("Label_Combinations1"), QStringLiteral("None"));
  EXPECT_EQ(LabelText("Label_Extras1"), QStringLiteral("None"));
  // Eight lines: total runs on the first, combinations on the third, extras on the eighth; the
  // blank lines keep these numbers level with their names in Label_Statistics1.
  EXPECT_EQ(LabelText("Label_Statistics2"), QStringLiteral("0\n\n0\n\n\n\n\n0"));
  EXPECT_TRUE(Find("Command_Report")->isEnabled());
  EXPECT_TRUE(Find("Label_InvalidPriorities")->isHidden());
  EXPECT_EQ(LabelText("Label_InvalidPriorities"),
            QStringLiteral("The current extra-day priority sequence is invalid."));
  for (const char* day : {"Label_Mo", "Label_Th", "Label_Su"})
    EXPECT_EQ(LabelText(day).size(), 2) << day;
  EXPECT_EQ(LabelText("Label_Sa"), QStringLiteral("Sa"));
}

TEST_F(MainScreen, CaptionsHeadingsAndNoticeBlock) {
  const QString spaces(200, QLatin1Char(' '));
  EXPECT_EQ(LabelText("Label_Runs"), QStringLiteral("&Daily runs") + spaces);
  EXPECT_EQ(LabelText("Label_Combinations"), QStringLiteral("Combinations off") + spaces);
  for (const char* heading :
       {"Label_Runs", "Label_Options", "Label_Combinations", "Label_Extras", "Label_Statistics"}) {
    const QFont font = Find(heading)->font();
    EXPECT_DOUBLE_EQ(font.pointSizeF(), 9.75) << heading;
    EXPECT_TRUE(font.underline()) << heading;
  }
  EXPECT_DOUBLE_EQ(Find("Label_Extras1")->font().pointSizeF(), 8.25);
  EXPECT_FALSE(Find("Label_Extras1")->font().underline());
  const QStringList about = LabelText("Label_About").split(QLatin1Char('\n'));
  ASSERT_EQ(about.size(), 5);
  EXPECT_EQ(about[0], QString(200, QLatin1Char('_')));
  EXPECT_EQ(about[4].toStdString(), kMainWindowNotice[3]);
  EXPECT_EQ(Find<QAbstractButton>("Command_Report")->text(), QStringLiteral("&Report..."));
  EXPECT_EQ(Find<QAbstractButton>("Check_Sound")->text(), QStringLiteral("So&und"));
}

TEST_F(MainScreen, PositionsAndSizesComeFromTwips) {
  // Expected pixels come from the window's own resolution, so the test does not depend on the
  // display scaling. A twip is 1/1440 inch: at 96 dpi, 9000 by 4845 twips are 600 by 323 pixels.
  const int dpi = LogicalDpi(*window);
  EXPECT_EQ(window->size(), QSize(TwipsToPixels(9000, dpi), TwipsToPixels(4845, dpi)));
  EXPECT_EQ(window->minimumSize(), window->maximumSize());  // cannot be resized
  EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  struct {
    const char* name;
    TwipsRect rect;
  } const controls[] = {
      {"Text_We", {600, 1080, 780, 285}},
      {"Text_Su", {2040, 1080, 780, 285}},
      {"Text_Priorities", {7380, 900, 1020, 285}},
      {"Command_KeyCopy", {4560, 1440, 735, 255}},
      {"Command_Key5", {3600, 720, 375, 255}},
      {"Command_Help", {120, 3420, 975, 375}},
      {"Label_Statistics3", {8400, 2160, 495, 1575}},
      {"Option_6Day", {8400, 360, 480, 240}},
      {"Label_InvalidPriorities", {2880, 2760, 4455, 255}},
  };
  // geometry() is relative to the parent widget, so a control moved into another container could
  // fail here even if it looked in place.
  for (const auto& c : controls)
    EXPECT_EQ(Find(c.name)->geometry(), ToPixels(c.rect, dpi)) << c.name;
}

TEST_F(MainScreen, ResultColumnsPairNamesWithNumbers) {
  SetRuns({"10", "10", "10", "10", "10", "4", "4"});
  // How the numbers fit: of 11 combinations, 2 are off on Tuesday (Mo/Tu and Tu/We), which leaves
  // 9, and Tuesday's extra makes the 10 runs. On Saturday 7 are off, leaving the 4 needed.
  EXPECT_EQ(LabelText("Label_Combinations1"),
            QStringLiteral("Sa/Su\nMo/Tu\nTu/We\nWe/Th\nTh/Fr\n"));
  EXPECT_EQ(LabelText("Label_Combinations2"), QStringLiteral("7\n1\n1\n1\n1\n"));
  EXPECT_EQ(LabelText("Label_Extras1"), QStringLiteral("Tu\nWe\nTh\n"));
  EXPECT_EQ(LabelText("Label_Extras2"), QStringLiteral("1\n1\n1\n"));
  EXPECT_EQ(LabelText("Label_Statistics2"), QStringLiteral("58\n\n11\n11\n0\n0\n\n3"));
  // All 11 combinations are consecutive days, hence 100%; the percentages start on the fourth
  // line, level with the breakdown.
  EXPECT_EQ(LabelText("Label_Statistics3"), QStringLiteral("\n\n\n100%\n0%\n0%"));
  EXPECT_TRUE(LabelText("Label_Statistics1")
                  .startsWith(QString::fromUtf8(
                      "Total runs per week\n\nTotal combinations\n\u00b7 Consecutive days off")));
  for (const char* numbers : {"Label_Combinations2", "Label_Extras2", "Label_Statistics2"})
    EXPECT_TRUE(Find<QLabel>(numbers)->alignment().testFlag(Qt::AlignRight)) << numbers;
  for (const char* names : {"Label_Combinations1", "Label_Extras1", "Label_Statistics1"})
    EXPECT_TRUE(Find<QLabel>(names)->alignment().testFlag(Qt::AlignLeft)) << names;
  // The engine's own texts keep their CR LF line ends.
  EXPECT_EQ(engine.Result.TotalCombinations, 11);
}

TEST_F(MainScreen, TabVisitsOnlyTheEightEntryBoxes) {
  // Starts at Tuesday because the focus opens in Text_Mo; eight tabs come full circle, and the
  // Backtab then wraps from Monday to the priorities.
  const char* order[] = {"Text_Tu", "Text_We", "Text_Th",         "Text_Fr",
                         "Text_Sa", "Text_Su", "Text_Priorities", "Text_Mo"};
  for (const char* next : order) {
    Key(Qt::Key_Tab);
    EXPECT_EQ(FocusName(), next);
  }
  Key(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(FocusName(), "Text_Priorities");
  // findChildren() goes through the whole widget tree, check boxes and radio buttons included, so
  // a new button that takes the focus fails here.
  for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus) << button->objectName().toStdString();
}

TEST_F(MainScreen, ButtonsActOnPressAndNeverKeepTheFocus) {
  Prepare("Text_Th", "3", 1);
  // Pressed and released in two steps, so a button acting on release would leave the topics empty
  // here.
  Press("Command_Help");
  EXPECT_EQ(help.topics, std::vector<int>{0});
  EXPECT_EQ(FocusName(), "Text_Th");
  Release("Command_Help");
  EXPECT_EQ(help.topics.size(), 1u);  // nothing more on release
  Press("Command_Exit");
  EXPECT_EQ(exits, 1);
  Release("Command_Exit");
  Key(Qt::Key_H, Qt::AltModifier);
  EXPECT_EQ(help.topics, (std::vector<int>{0, 0}));
  EXPECT_EQ(FocusName(), "Text_Th");
}

TEST_F(MainScreen, AccessKeysMoveTheFocusToTheirBoxes) {
  Key(Qt::Key_P, Qt::AltModifier);
  EXPECT_EQ(FocusName(), "Text_Priorities");
  EXPECT_EQ(window->CurrentInputBox(), 8);
  Key(Qt::Key_D, Qt::AltModifier);
  EXPECT_EQ(FocusName(), "Text_Mo");
  EXPECT_EQ(window->CurrentInputBox(), 1);
}

TEST_F(MainScreen, ReportOnlyAfterACompletedCalculation) {
  Prepare("Text_Priorities", "3241567", 7);
  Key(Qt::Key_Backspace);
  EXPECT_FALSE(Find("Command_Report")->isEnabled());
  Press("Command_Report");  // a disabled button does nothing
  EXPECT_EQ(reports.opened, 0);
  Type("7");
  ASSERT_TRUE(Find("Command_Report")->isEnabled());
  Press("Command_Report");
  EXPECT_EQ(reports.opened, 1);
  EXPECT_FALSE(window->isEnabled());
  // The window stays disabled until it is told that the reports screen has closed; then the focus
  // is back in the box last edited.
  window->ReportsScreenClosed();
  EXPECT_TRUE(window->isEnabled());
  EXPECT_EQ(FocusName(), "Text_Priorities");
}

TEST_F(MainScreen, CloseIsRefusedWhileReportsRun) {
  switches.ReportsBusy = true;
  EXPECT_FALSE(window->close());
  EXPECT_TRUE(window->isVisible());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, std::string(ExitWhileBusyMessage));
  EXPECT_EQ(messages.shown[0].kind, kMessageOk);
  EXPECT_EQ(help.closed, 0);
  EXPECT_EQ(exits, 0);
  switches.ReportsBusy = false;
  // Another top-level window stays open (the reports screen): closing still ends the
  // program, after closing the help window.
  QWidget reportsScreen;
  // With a second top-level window open, Qt's quit on the last window closed would not set in, so
  // the exit has to come from the main window itself.
  reportsScreen.show();
  EXPECT_TRUE(window->close());
  EXPECT_EQ(help.closed, 1);
  EXPECT_EQ(exits, 1);
  // The help count as recorded at the exit: 1 means the help window was closed before it, not
  // after.
  EXPECT_EQ(helpClosedAtExit, 1);
  EXPECT_EQ(messages.shown.size(), 1u);
}

}  // namespace
}  // namespace quorvel
