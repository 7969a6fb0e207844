// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Options: priority validation, the per-length sequences, the strategy switch, the sound
// switch, and start values from the settings.
#include <QCheckBox>
#include <QRadioButton>

#include "platform/text_measure.hpp"
#include "tests/support/main_window_fixture.hpp"

namespace quorvel {
namespace {

// Works the real window's option controls and compares the result labels with literal texts or
// with Expected(), which runs a second engine on the same inputs. SetUp() stores the 4-day and
// 6-day sequences before the window opens; the tests then type, click and read back labels, focus
// and the fixture's engine and switches. Invalid() does more than report: while the warning shows,
// it also checks that the labels below are blank and the report button is off.
const char* const kResultLabels[] = {
    "Label_Combinations1", "Label_Combinations2", "Label_Extras1",    "Label_Extras2",
    "Label_Statistics1",   "Label_Statistics2",   "Label_Statistics3"};

class Options : public MainScreen {
 protected:
  // Set before Open(), since the window takes its start values from the settings. With the 5-day
  // default 3241567 left alone, the three lengths hold three different sequences, so a mix-up
  // shows.
  void SetUp() override {
    settings.DefaultExtraDayPriority[4] = "1234567";
    settings.DefaultExtraDayPriority[6] = "7654321";
    Open();
  }
  bool Invalid() const {
    const bool shown = Find("Label_InvalidPriorities")->isVisible();
    if (shown) {
      for (const char* label : kResultLabels) EXPECT_EQ(LabelText(label), QString()) << label;
      EXPECT_FALSE(Find("Command_Report")->isEnabled());
    }
    return shown;
  }
  // The texts a separate engine gives for the same inputs.
  QString Expected(int workweek, int consecutive, const std::array<int, 7>& runs) const {
    ScheduleEngine other;
    StoredRunBoxes boxes;
    ApplySettings(settings, other);
    other.SetDisplay(&boxes);
    // Assigned after ApplySettings(), so the arguments win over whatever the settings hold.
    other.WorkweekLength = static_cast<std::int16_t>(workweek);
    other.MaximizeConsecutive = static_cast<std::int16_t>(consecutive);
    // The sequence comes from the window, so this compares the results for the current sequence,
    // not the sequence itself; the tests check that through Text_Priorities.
    other.SetPriorityText(window->ExtraDayPriority(workweek));
    boxes.SetRuns(runs);
    other.Recalculate();
    return DisplayLines(boxes.shown.Label_Statistics2) +
           DisplayLines(boxes.shown.Label_Combinations1);
  }
  // Joins the same two labels in the same order as Expected(), or the comparison would fail on
  // equal results.
  QString Shown() const {
    return LabelText("Label_Statistics2") + LabelText("Label_Combinations1");
  }
  // A failed ASSERT leaves this helper but not the calling test, which runs on with the failure
  // recorded.
  void Choose(const char* option) {
    Click(option);
    ASSERT_TRUE(Find<QRadioButton>(option)->isChecked());
  }
};

TEST_F(Options, OnlyAPermutationOfOneToSevenIsValid) {
  SetRuns({"10", "10", "10", "10", "10", "4", "4"});
  const struct {
    const char* text;
    bool valid;
  } cases[] = {
      {"1234567", true},   {"7654321", true},  {"1234566", false}, {"123456", false},
      {"12345671", false}, {"", false},        {"1234560", false},  // pasted: 0 is no day
      {"1234589", false},  {"12 4567", false}, {"3241567", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Box("Text_Priorities")->setText(QString::fromUtf8(c.text));  // as pasted
    EXPECT_EQ(Invalid(), !c.valid);
    // Invalid() looks at the button only while the warning shows; this covers the enabled side as
    // well.
    EXPECT_EQ(Find("Command_Report")->isEnabled(), c.valid);
    EXPECT_EQ(window->ExtraDayPriority(5), c.text);  // kept as typed, valid or not
    if (c.valid) {
      // 58 runs on a 5-day week are 11 combinations (55) and 3 extras, with each of the three
      // valid sequences.
      EXPECT_EQ(LabelText("Label_Extras2"), QStringLiteral("1\n1\n1\n"));
    }
  }
}

TEST_F(Options, TheSeventhDigitRestoresTheResults) {
  SetRuns({"10", "10", "10", "10", "10", "4", "4"});
  Prepare("Text_Priorities", "324156", 6);
  Box("Text_Priorities")->setText(QStringLiteral("324156"));
  EXPECT_TRUE(Invalid());
  Prepare("Text_We", "10", 2);
  Type("0");  // editing runs while invalid changes nothing
  EXPECT_TRUE(Invalid());
  // Takes 100 back to 10, so Wednesday matches the runs passed to Expected() below.
  Key(Qt::Key_Backspace);
  Key(Qt::Key_P, Qt::AltModifier);
  // Puts the cursor after 324156, so the 7 completes 3241567.
  Key(Qt::Key_End);
  Type("7");
  EXPECT_FALSE(Invalid());
  EXPECT_EQ(Shown(), Expected(5, 0, {10, 10, 10, 10, 10, 4, 4}));
  EXPECT_TRUE(Find("Command_Report")->isEnabled());
}

TEST_F(Options, EscTwiceRestoresTheDefault) {
  Key(Qt::Key_P, Qt::AltModifier);
  // The first Esc beeps and leaves the sequence invalid; the second restores it without another
  // beep, so the count stays 1.
  Key(Qt::Key_Escape);
  EXPECT_TRUE(Invalid());
  EXPECT_EQ(beeper.count, 1);
  Key(Qt::Key_Escape);
  EXPECT_EQ(Text("Text_Priorities"), QStringLiteral("3241567"));
  EXPECT_FALSE(Invalid());
  EXPECT_EQ(beeper.count, 1);
}

TEST_F(Options, EachWorkweekLengthKeepsItsOwnSequence) {
  SetRuns({"7", "7", "7", "7", "7", "3", "3"});
  Prepare("Text_Priorities", "12", 2);
  ASSERT_TRUE(Invalid());
  Choose("Option_4Day");
  EXPECT_EQ(engine.WorkweekLength, 4);
  EXPECT_EQ(Text("Text_Priorities"), QStringLiteral("1234567"));
  EXPECT_FALSE(Invalid());
  EXPECT_EQ(Shown(), Expected(4, 0, {7, 7, 7, 7, 7, 3, 3}));
  EXPECT_EQ(FocusName(), "Text_Priorities");
  Key(Qt::Key_Backspace);
  Type("6");  // "1234566": invalid, kept for the 4-day week
  Choose("Option_5Day");
  EXPECT_EQ(Text("Text_Priorities"), QStringLiteral("12"));
  EXPECT_TRUE(Invalid());
  Key(Qt::Key_6, Qt::AltModifier);  // the access key selects after its click delay
  ASSERT_TRUE(QTest::qWaitFor([&] { return engine.WorkweekLength == 6; }, 2000));
  EXPECT_EQ(Text("Text_Priorities"), QStringLiteral("7654321"));
  EXPECT_EQ(Shown(), Expected(6, 0, {7, 7, 7, 7, 7, 3, 3}));
  Choose("Option_4Day");
  EXPECT_EQ(Text("Text_Priorities"), QStringLiteral("1234566"));
  EXPECT_TRUE(Invalid());
  EXPECT_EQ(FocusName(), "Text_Priorities");
}

TEST_F(Options, StrategyWaitsOnASixDayWeek) {
  SetRuns({"7", "7", "7", "7", "7", "3", "3"});
  Prepare("Text_Th", "7", 1);
  Choose("Option_6Day");
  const QString before = Shown();
  Click("Check_Consecutive");
  EXPECT_EQ(engine.MaximizeConsecutive, 1);
  // The flag is stored but the results stand; choosing the 5-day week below then applies it.
  EXPECT_EQ(Shown(), before);
  EXPECT_EQ(FocusName(), "Text_Th");
  Choose("Option_5Day");
  EXPECT_EQ(Shown(), Expected(5, 1, {7, 7, 7, 7, 7, 3, 3}));
  Click("Check_Consecutive");  // off again, recalculated at once on a 5-day week
  EXPECT_EQ(engine.MaximizeConsecutive, 0);
  EXPECT_EQ(Shown(), Expected(5, 0, {7, 7, 7, 7, 7, 3, 3}));
  // Guards the checks above: if both strategies gave the same texts, they would pass with the
  // switch ignored.
  EXPECT_NE(Expected(5, 0, {7, 7, 7, 7, 7, 3, 3}), Expected(5, 1, {7, 7, 7, 7, 7, 3, 3}));
}

TEST_F(Options, SoundSwitchSilencesEveryBeep) {
  Prepare("Text_We", "12345", 5);
  Click("Check_Sound");
  EXPECT_EQ(switches.SoundOn, 0);
  EXPECT_EQ(FocusName(), "Text_We");
  Type("6a");
  Key(Qt::Key_Escape);
  Key(Qt::Key_Less, Qt::ShiftModifier);
  Key(Qt::Key_Backspace);
  EXPECT_EQ(beeper.count, 0);
  EXPECT_EQ(Text("Text_We"), QString());
  Key(Qt::Key_U, Qt::AltModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return switches.SoundOn == 1; }, 2000));
  EXPECT_TRUE(Find<QCheckBox>("Check_Sound")->isChecked());
  // The same letter now beeps, so the zero count above came from the switch and not from silent
  // keys.
  Type("a");
  EXPECT_EQ(beeper.count, 1);
  EXPECT_EQ(FocusName(), "Text_We");
}

TEST_F(Options, StartValuesFollowTheSettings) {
  settings.SoundOn = 0;
  settings.MaximizeConsecutive = 1;
  settings.WorkweekLength = 4;
  // SetUp() has already opened a window with the old settings, so the new values need another
  // Open().
  Open();
  EXPECT_FALSE(Find<QCheckBox>("Check_Sound")->isChecked());
  EXPECT_EQ(switches.SoundOn, 0);
  EXPECT_TRUE(Find<QCheckBox>("Check_Consecutive")->isChecked());
  EXPECT_EQ(engine.MaximizeConsecutive, 1);
  EXPECT_TRUE(Find<QRadioButton>("Option_4Day")->isChecked());
  EXPECT_EQ(Text("Text_Priorities"), QStringLiteral("1234567"));
  Click("Check_Sound");  // box and flag start in step, so one click turns both on
  EXPECT_EQ(switches.SoundOn, 1);
  EXPECT_TRUE(Find<QCheckBox>("Check_Sound")->isChecked());
}

}  // namespace
}  // namespace quorvel
