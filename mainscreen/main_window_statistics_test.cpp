// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics column's best-possible line, on the real window: shown only while Maximize
// consecutive is checked and the exchange tables fall short of the best grouping.
#include <QCheckBox>
#include <QRadioButton>

#include "tests/support/main_window_fixture.hpp"

namespace quorvel {
namespace {

class Statistics : public MainScreen {
 protected:
  // Line n (from 1) of each of the three statistics labels, joined by "|".
  std::string Line(int n) const {
    const char* const names[] = {"Label_Statistics1", "Label_Statistics2", "Label_Statistics3"};
    std::string joined;
    for (const char* name : names) {
      const QStringList lines = LabelText(name).split(QLatin1Char('\n'));
      if (name != names[0]) joined += '|';
      joined += n <= lines.size() ? lines[n - 1].toStdString() : std::string();
    }
    return joined;
  }
  void SetWeek(const char* const (&runs)[7]) {
    SetRuns({runs[0], runs[1], runs[2], runs[3], runs[4], runs[5], runs[6]});
  }
  void Choose(const char* option) {
    Click(option);
    ASSERT_TRUE(Find<QRadioButton>(option)->isChecked());
  }
};

const char* const kBigFourDay[] = {"2873", "2873", "2873", "2873", "2873", "993", "1918"};
const char* const kBigFiveDay[] = {"2243", "2209", "2401", "2341", "2264", "1651", "698"};

TEST_F(Statistics, BestPossibleShownOnlyWhileTheTablesFallShort) {
  SetWeek(kBigFourDay);
  Choose("Option_4Day");
  ASSERT_FALSE(Find<QCheckBox>("Check_Consecutive")->isChecked());
  EXPECT_EQ(Line(7), "||") << "not without Maximize consecutive";
  EXPECT_EQ(Line(8), "Total extras|0|");

  Click("Check_Consecutive");
  EXPECT_EQ(Line(4), "\u00B7 Consecutive days off|3413|79%");
  EXPECT_EQ(Line(7), "Best possible|3866|90%");
  EXPECT_EQ(Line(8), "Total extras|0|");

  // Typed digits recalculate it: Sunday 191 leaves the tables at the best (2219), 1918
  // does not, and 19180 (capped) does again.
  Prepare("Text_Su", "191", 3);
  EXPECT_EQ(Line(4), "\u00B7 Consecutive days off|2219|57%");
  EXPECT_EQ(Line(7), "||");
  Type("8");
  EXPECT_EQ(Line(7), "Best possible|3866|90%");
  Type("0");
  ASSERT_EQ(Text("Text_Su"), QStringLiteral("19180"));
  EXPECT_EQ(Line(7), "||");

  Choose("Option_6Day");
  EXPECT_EQ(Line(7), "||") << "a 6-day workweek has no breakdown";

  // Here the tables reach the best: nothing to add.
  SetWeek(kBigFiveDay);
  Choose("Option_5Day");
  EXPECT_EQ(Line(4), "\u00B7 Consecutive days off|2326|84%");
  EXPECT_EQ(Line(7), "||");

  SetRuns({"10", "", "", "", "", "", ""});
  EXPECT_EQ(Line(7), "||") << "no combinations";
}

TEST_F(Statistics, WithTheBestPossibleStrategyTheGroupingReachesIt) {
  settings.ConsecutiveStrategy = 1;
  settings.MaximizeConsecutive = 1;
  settings.WorkweekLength = 4;
  Open();
  ASSERT_TRUE(Find<QCheckBox>("Check_Consecutive")->isChecked());
  SetWeek(kBigFourDay);
  EXPECT_EQ(Line(4), "\u00B7 Consecutive days off|3866|90%");
  EXPECT_EQ(Line(7), "||");
  // Unchecked, the builder's own grouping stands again, and the line stays away.
  Click("Check_Consecutive");
  EXPECT_NE(Line(4), "\u00B7 Consecutive days off|3866|90%");
  EXPECT_EQ(Line(7), "||");
}

}  // namespace
}  // namespace quorvel
