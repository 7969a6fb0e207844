// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The summary: a golden page, and the blocks that change with the schedule and destination.
#include "tests/support/report_test_support.hpp"

namespace quorvel::testing {
namespace {

using SummaryTest = ReportTest;

// The range must lie within the lines: nothing here checks it, and iterators past the end are
// undefined behaviour.
std::vector<std::string> Slice(const std::vector<std::string>& lines, std::size_t from,
                               std::size_t count) {
  return {lines.begin() + static_cast<long>(from), lines.begin() + static_cast<long>(from + count)};
}

TEST_F(SummaryTest, FiveDayPageMatchesTheGoldenFile) {
  Calculate({10, 10, 10, 10, 10, 4, 4});
  request.ReportHeader = "Spring pick 2027";
  EXPECT_EQ(ProduceFile(ReportKind::Summary),
            ReadAll(QUORVEL_SOURCE_DIR "/reports/testdata/summary_5day.RSS"));
  EXPECT_EQ(dialogue.progress, (std::vector<std::string>{"Working", ""}));
  // One for each LetEventsRun call in WriteBlocks, which stand between its blocks; adding or
  // dropping one changes this count.
  EXPECT_EQ(dialogue.eventsRun, 4);
}

TEST_F(SummaryTest, EmptyListsReadNoneAndKeepTheirHeight) {
  Calculate({0, 0, 0, 0, 0, 0, 0});
  const auto lines = Lines(ProduceFile(ReportKind::Summary));
  ASSERT_EQ(lines.size(), 58u);  // the statistics give way to four empty lines
  EXPECT_EQ(lines[0], "");       // empty header
  // The header, banner, run counts and headings take 0 to 18; the nine pattern lines fill 19 to 27
  // and the total stands at 28.
  EXPECT_EQ(Slice(lines, 19, 10), (std::vector<std::string>{"     None", "", "", "", "", "", "", "",
                                                            "", "     Total combinations: 0"}));
  EXPECT_EQ(Slice(lines, 29, 4), (std::vector<std::string>{"", "", "", ""}));
  // With the filler at 29 to 32, the rule is at 33, the six lines of the extras block at 37 to 42
  // and their total at 43.
  EXPECT_EQ(Slice(lines, 33, 11),
            (std::vector<std::string>{std::string(5, ' ') + std::string(66, '_'), "",
                                      "     Extra runs:", "", "     None", "", "", "", "", "",
                                      "     Total extras: 0"}));
}

TEST_F(SummaryTest, FourDayWeekHasItsOwnStatisticsLines) {
  Calculate({14, 8, 23, 25, 7, 18, 30}, 4);
  const auto lines = Lines(ProduceFile(ReportKind::Summary));
  ASSERT_EQ(lines.size(), 57u);
  // Holds while the first pattern in order has a combination, because patterns with none are
  // skipped.
  EXPECT_EQ(lines[19],
            "     " + engine.PatternText(engine.PatternOrder()[0]) + ": " +
                std::to_string(engine.Result.CombinationCount[engine.PatternOrder()[0]]));
  // Searching back from position 0 makes rfind a prefix test; the counts after the names are left
  // open.
  EXPECT_EQ(lines[29].rfind("     Consecutive days off: ", 0), 0u);
  EXPECT_EQ(lines[30].rfind("     2-1 split days off: ", 0), 0u);
  EXPECT_EQ(lines[31].rfind("     1-1-1 split days off: ", 0), 0u);
}

TEST_F(SummaryTest, SixDayWeekNamesOneDayPerPatternAndSkipsTheStatistics) {
  Calculate({6, 6, 6, 6, 6, 6, 1}, 6);
  const std::string text = ProduceFile(ReportKind::Summary);
  const auto lines = Lines(text);
  // The 37 runs make six combinations of six days and one extra. Five combinations have Sunday
  // off, leaving one for its single run; the sixth has Wednesday off.
  EXPECT_EQ(lines[19], "     Su: 5");
  EXPECT_EQ(lines[20], "     We: 1");
  // The colon matters: the strategy line may also say "days off", but with no colon after it.
  EXPECT_EQ(text.find("days off:"), std::string::npos);
  EXPECT_EQ(Slice(lines, 29, 4), (std::vector<std::string>{"", "", "", ""}));

  // The clipboard takes the three line breaks alone.
  Produce(ReportKind::Summary, ReportDestination::Clipboard);
  const auto clip = Lines(dialogue.clipboard.text);
  EXPECT_EQ(clip.size(), lines.size() - 1);
  // The fourth line is compared with itself here; the next check says what it must be.
  EXPECT_EQ(Slice(clip, 29, 4), (std::vector<std::string>{"", "", "", clip[32]}));
  EXPECT_EQ(clip[32], std::string(5, ' ') + std::string(66, '_'));
}

TEST_F(SummaryTest, PrinterGetsAnEmptyLineBeforeAnEmptyHeader) {
  Calculate({10, 10, 10, 10, 10, 4, 4});
  Produce(ReportKind::Summary, ReportDestination::Printer);
  ASSERT_EQ(dialogue.printer.pages.size(), 1u);
  const auto& page = dialogue.printer.pages[0];
  EXPECT_EQ(Slice(page, 0, 3),
            (std::vector<std::string>{"", "", "     Quorvel : Version 1.0 for Windows"}));
  EXPECT_EQ(dialogue.printer.documentsEnded, 1);
}

TEST_F(SummaryTest, ShowsThePriorityAndStrategyInUse) {
  Calculate({10, 10, 10, 10, 10, 4, 4});
  // Set after Calculate, because the summary reads the priority and strategy from the engine when
  // the page is formed, not from the result.
  engine.MaximizeConsecutive = 1;
  engine.SetPriorityText("7654321");
  const auto lines = Lines(ProduceFile(ReportKind::Summary));
  // Indexes 45 and 46 count on three statistics lines; a fourth would move both down by one.
  EXPECT_EQ(lines[45], "     Extra-day priority:   7654321");
  EXPECT_EQ(lines[46], "     Calculation strategy: Maximize consecutive days off");
}

// The best possible shows where the window shows it, under the three shares; the strategy line
// tells the exchange tables from the best possible grouping.
TEST_F(SummaryTest, ShowsTheBestPossibleAndWhichGroupingWasUsed) {
  // The days add up to 17276 runs, or 4319 four-day combinations. Of these 3866 are 89.51%, shown
  // as 90%, and the 453 left are 10.49%, shown as 10%.
  const std::vector<int> bigFourDay = {2873, 2873, 2873, 2873, 2873, 993, 1918};
  // Only the first row expects the extra line. Strategy 1 without consecutive leaves the text as
  // it is, and a six-day week keeps the plain wording even with both set.
  const struct {
    int workweek, consecutive, strategy;
    bool bestLine;
    const char* strategyText;
  } cases[] = {
      {4, 1, 0, true, "consecutive days off"},
      {4, 1, 1, false, "consecutive days off (best possible)"},
      {4, 0, 1, false, "most-desirable off-day combinations"},
      {4, 0, 0, false, "most-desirable off-day combinations"},
      {6, 1, 1, false, "consecutive days off"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.workweek << "-day, consecutive " << c.consecutive
                                      << ", strategy " << c.strategy);
    // Set before Calculate so that the tables are formed under them, and both set in every row
    // because one engine serves the whole loop.
    engine.MaximizeConsecutive = static_cast<std::int16_t>(c.consecutive);
    engine.ConsecutiveStrategy = static_cast<std::int16_t>(c.strategy);
    Calculate(bigFourDay, c.workweek);
    const std::string text = ProduceFile(ReportKind::Summary);
    const auto lines = Lines(text);
    EXPECT_EQ(text.find("Best possible") != std::string::npos, c.bestLine);
    if (c.bestLine) {
      // The extra line makes 58 lines of the usual 57 and pushes the rule from 32 to 33.
      ASSERT_EQ(lines.size(), 58u);
      EXPECT_EQ(lines[31], "     1-1-1 split days off: 453 (10%)");
      EXPECT_EQ(lines[32], "     Best possible consecutive days off: 3866 (90%)");
      EXPECT_EQ(lines[33], std::string(5, ' ') + std::string(66, '_'));
    }
    const std::string strategy = "     Calculation strategy: Maximize ";
    // Found by its start, since its index moves with the number of lines above it.
    const auto at = std::find_if(lines.begin(), lines.end(),
                                 [&](const std::string& l) { return l.rfind(strategy, 0) == 0; });
    ASSERT_NE(at, lines.end());
    EXPECT_EQ(*at, strategy + c.strategyText);
  }
}

}  // namespace
}  // namespace quorvel::testing
