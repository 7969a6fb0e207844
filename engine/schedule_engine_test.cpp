// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Recalculate and its steps: worked examples, invariants over random weeks, and the result texts.
#include "schedule_engine.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <random>

#include "whole_numbers.hpp"

namespace quorvel {
namespace {

// One row of the worked-example table. Runs and extras are listed Monday first, so day d of the
// engine sits at index d - 1. An empty combinations map or an all-zero breakdown means the row
// states no expectation there, not that zero is expected; extras and totals are checked for each
// row.
struct Case {
  const char* name;
  int workweek;
  int consecutive;
  const char* priority;
  std::array<int, 7> runs;
  std::map<int, int> combinations;  // pattern -> count, all others 0
  std::array<int, 7> extras;
  std::array<int, 3> breakdown;  // ignored for 6-day
  std::array<int, 3> percent;
};

// GoogleTest builds a fresh fixture for each TEST_F, so nothing carries over between tests, but
// successive Run calls inside one test share the engine and its last Result.
class Engine : public ::testing::Test {
 protected:
  ScheduleEngine engine;
  StoredRunBoxes boxes;
  // The engine keeps only a raw pointer, so the boxes must live as long as it recalculates; as
  // members of the same fixture they do.
  void SetUp() override { engine.SetDisplay(&boxes); }
  // Sets all inputs before Recalculate. ConsecutiveStrategy is not touched and stays 0, so
  // consecutive = 1 exercises the exchange tables rather than the best-possible grouping.
  void Run(int workweek, int consecutive, const char* priority, std::span<const int> runs) {
    engine.WorkweekLength = static_cast<std::int16_t>(workweek);
    engine.MaximizeConsecutive = static_cast<std::int16_t>(consecutive);
    engine.SetPriorityText(priority);
    boxes.SetRuns(runs);
    engine.Recalculate();
  }
};

// In the first row 58 runs / 5 gives 11 combinations and 3 runs over, which go to the first three
// priorities 3, 2 and 4: one extra each on We, Tu and Th. Monday is off in pattern 12 only, so 11
// - 1 = 10 runs are covered, as its box asks. Rows that differ only in the consecutive flag show
// the exchange: {13, 57} becomes {17, 35}, where 17 counts as consecutive because Sunday is
// followed by Monday.
const Case kCases[] = {
    {"five_day_even_week",
     5,
     0,
     "3241567",
     {10, 10, 10, 10, 10, 4, 4},
     {{12, 1}, {23, 1}, {34, 1}, {45, 1}, {67, 7}},
     {0, 1, 1, 1, 0, 0, 0},
     {11, 0, 0},
     {100, 0, 0}},
    {"five_day_even_week_strategy",
     5,
     1,
     "3241567",
     {10, 10, 10, 10, 10, 4, 4},
     {{12, 1}, {23, 1}, {34, 1}, {45, 1}, {67, 7}},
     {0, 1, 1, 1, 0, 0, 0},
     {11, 0, 0},
     {100, 0, 0}},
    {"five_day_capped_twice",
     5,
     0,
     "3241567",
     {1, 2, 1, 5, 1, 5, 1},
     {{13, 1}, {57, 1}},
     {0, 0, 0, 3, 0, 3, 0},
     {0, 2, 1},
     {0, 100, 50}},
    {"five_day_pair_row",
     5,
     1,
     "3241567",
     {1, 2, 1, 5, 1, 5, 1},
     {{17, 1}, {35, 1}},
     {0, 0, 0, 3, 0, 3, 0},
     {1, 1, 1},
     {50, 50, 50}},
    {"five_day_no_exchange",
     5,
     0,
     "3241567",
     {2, 2, 2, 2, 2, 3, 2},
     {{12, 1}, {34, 1}, {57, 1}},
     {0, 0, 0, 0, 0, 0, 0},
     {2, 1, 0},
     {67, 33, 0}},
    {"five_day_triple_row",
     5,
     1,
     "3241567",
     {2, 2, 2, 2, 2, 3, 2},
     {{17, 1}, {23, 1}, {45, 1}},
     {0, 0, 0, 0, 0, 0, 0},
     {3, 0, 0},
     {100, 0, 0}},
    {"four_day",
     4,
     0,
     "3241567",
     {7, 7, 7, 7, 7, 3, 3},
     {{123, 3}, {367, 1}, {467, 3}, {567, 3}},
     {0, 0, 1, 0, 0, 0, 0},
     {6, 4, 0},
     {60, 40, 0}},
    {"four_day_strategy",
     4,
     1,
     "3241567",
     {7, 7, 7, 7, 7, 3, 3},
     {{167, 3}, {234, 3}, {367, 1}, {567, 3}},
     {0, 0, 1, 0, 0, 0, 0},
     {9, 1, 0},
     {90, 10, 0}},
    {"six_day",
     6,
     0,
     "3241567",
     {5, 5, 5, 5, 5, 5, 5},
     {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}},
     {1, 1, 1, 1, 1, 0, 0},
     {},
     {}},
    {"day_without_runs_passed_over",
     5,
     0,
     "3241567",
     {3, 3, 0, 3, 3, 3, 3},
     {},
     {1, 1, 0, 1, 0, 0, 0},
     {},
     {}},
    {"descending_priority",
     5,
     0,
     "7654321",
     {3, 3, 0, 3, 3, 3, 3},
     {},
     {0, 0, 0, 0, 1, 1, 1},
     {},
     {}},
    {"sunday_capped", 5, 0, "3241567", {4, 4, 4, 4, 4, 4, 9}, {}, {0, 0, 0, 0, 0, 0, 3}, {}, {}},
    {"weekend_only_four",
     4,
     0,
     "3241567",
     {0, 0, 0, 0, 0, 9, 9},
     {},
     {0, 0, 0, 0, 0, 9, 9},
     {},
     {}},
    {"weekend_only_five",
     5,
     0,
     "3241567",
     {0, 0, 0, 0, 0, 9, 9},
     {},
     {0, 0, 0, 0, 0, 9, 9},
     {},
     {}},
    {"monday_only", 5, 0, "3241567", {10, 0, 0, 0, 0, 0, 0}, {}, {10, 0, 0, 0, 0, 0, 0}, {}, {}},
    {"six_day_one_each",
     6,
     0,
     "1234567",
     {1, 1, 1, 1, 1, 1, 1},
     {{1, 1}},
     {1, 0, 0, 0, 0, 0, 0},
     {},
     {}},
    {"largest_five",
     5,
     0,
     "3241567",
     {99999, 99999, 99999, 99999, 99999, 99999, 99999},
     {},
     {0, 1, 1, 1, 0, 0, 0},
     {},
     {}},
    {"largest_four",
     4,
     0,
     "3241567",
     {99999, 99999, 99999, 99999, 99999, 99999, 99999},
     {},
     {0, 0, 1, 0, 0, 0, 0},
     {},
     {}},
    {"largest_six",
     6,
     0,
     "3241567",
     {99999, 99999, 99999, 99999, 99999, 99999, 99999},
     {},
     {0, 1, 1, 1, 0, 0, 0},
     {},
     {}},
};

TEST_F(Engine, WorkedExamples) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Run(c.workweek, c.consecutive, c.priority, c.runs);
    const ScheduleResult& r = engine.Result;
    for (int d = 1; d <= 7; ++d) {
      EXPECT_EQ(r.ExtrasPerDay[d], c.extras[d - 1]) << "extras on day " << d;
      // Capping lowers DailyRuns while the steps run, so this requires Recalculate to put the
      // entered values back before it ends.
      EXPECT_EQ(r.DailyRuns[d], c.runs[d - 1]) << "box value restored";
    }
    int runs = 0, extras = 0;
    for (int v : c.runs) runs += v;
    for (int v : c.extras) extras += v;
    EXPECT_EQ(r.TotalRuns, runs);
    EXPECT_EQ(r.TotalExtras, extras);
    // Each combination uses up one run on each of its working days, so the runs that are not
    // extras divide evenly by the workweek: (58 - 3) / 5 = 11.
    EXPECT_EQ(r.TotalCombinations, (runs - extras) / c.workweek);
    // Rows such as largest_five leave the map empty although they do have combinations, (699993 -
    // 3) / 5 = 139998 of them; only the totals are checked there.
    if (!c.combinations.empty()) {
      // Walking every code, not just the listed ones, also catches a count left in a slot that
      // should be 0.
      for (int code = 0; code < kPatternCodeLimit; ++code) {
        auto it = c.combinations.find(code);
        EXPECT_EQ(r.CombinationCount[code], it == c.combinations.end() ? 0 : it->second)
            << "pattern " << code;
      }
    }
    if (c.workweek != 6 && r.TotalCombinations > 0 && c.breakdown != std::array<int, 3>{}) {
      // The inner parentheses are needed: the preprocessor does not group by braces or angle
      // brackets and would split the macro argument at the commas.
      EXPECT_EQ((std::array<int, 3>{r.BreakdownCount1, r.BreakdownCount2, r.BreakdownCount3}),
                c.breakdown);
      EXPECT_EQ((std::array<int, 3>{r.BreakdownPercent1, r.BreakdownPercent2, r.BreakdownPercent3}),
                c.percent);
    }
  }
}

// Covers a week with both combinations and extras, one with extras only, and an empty one, which
// must give no pages at all.
TEST_F(Engine, PageCounts) {
  const int even[] = {10, 10, 10, 10, 10, 4, 4};
  Run(5, 0, "3241567", even);
  EXPECT_EQ(engine.Result.WorksheetPageCount, 2);
  EXPECT_EQ(engine.Result.SignupPageCount, 4);
  const int four[] = {7, 7, 7, 7, 7, 3, 3};
  Run(4, 1, "3241567", four);
  EXPECT_EQ(engine.Result.WorksheetPageCount, 1);
  EXPECT_EQ(engine.Result.SignupPageCount, 3);
  const int monday[] = {10};
  Run(5, 0, "3241567", monday);
  EXPECT_EQ(engine.Result.WorksheetPageCount, 1);
  EXPECT_EQ(engine.Result.SignupPageCount, 3);
  // Follows the Monday-only week on purpose or not, this also requires SetRuns to zero the boxes
  // it gets no value for; a leftover 10 would still give pages.
  Run(5, 0, "3241567", {});
  EXPECT_EQ(engine.Result.WorksheetPageCount, 0);
  EXPECT_EQ(engine.Result.SignupPageCount, 0);
}

TEST_F(Engine, PercentagesRoundHalvesToEven) {
  // 8 combinations: 1 of 8 is 12.5% -> 12; 3 of 8 is 37.5% -> 38.
  engine.WorkweekLength = 5;
  engine.Result = {};
  // ComputeBreakdown is called alone, so the total is set by hand and must match the counts below:
  // 1 + 3 + 4 = 8.
  engine.Result.TotalCombinations = 8;
  engine.Result.CombinationCount[12] = 1;
  engine.Result.CombinationCount[13] = 3;
  // Pattern 16 is split too, but Saturday is not a weekday, so it must stay out of
  // BreakdownCount3, which expects only the 3 of pattern 13.
  engine.Result.CombinationCount[16] = 4;
  engine.ComputeBreakdown();
  EXPECT_EQ(engine.Result.BreakdownCount1, 1);
  EXPECT_EQ(engine.Result.BreakdownPercent1, 12);
  EXPECT_EQ(engine.Result.BreakdownCount3, 3);
  EXPECT_EQ(engine.Result.BreakdownPercent3, 38);
}

// Over many random weeks and random complete rankings, every run is either in a combination
// or an extra, and the counts add up.
TEST(WholeNumbers, RoundAndFloorGiveWhatTheMathsLibraryGives) {
  const double inf = std::numeric_limits<double>::infinity();
  // The list includes halves beside even and odd numbers (2.5 goes to 2, 3.5 to 4), both zeros,
  // and 4503599627370495.5, the largest double that still has a fraction; from 2^52 on each double
  // is whole.
  const double values[] = {0.0,
                           -0.0,
                           0.3,
                           -0.3,
                           0.5,
                           -0.5,
                           1.5,
                           2.5,
                           -2.5,
                           3.5,
                           2.4999999999999996,
                           99.5,
                           100.5,
                           -7.0,
                           1234567.49,
                           4503599627370495.5,
                           4503599627370496.0,
                           9007199254740993.0,
                           -4503599627370497.0,
                           1e300,
                           -1e300,
                           inf,
                           -inf,
                           std::numeric_limits<double>::denorm_min()};
  // std::nearbyint follows the current rounding mode and rounds halves to even only in the default
  // one, so this reference holds as long as nothing changes the mode.
  for (const double v : values) {
    // Compared bit for bit, so the sign of a zero counts.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(RoundHalfEven(v)),
              std::bit_cast<std::uint64_t>(std::nearbyint(v)))
        << v;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(Floor(v)), std::bit_cast<std::uint64_t>(std::floor(v)))
        << v;
  }
  // NaN is tested apart because its bit pattern is not fixed; the result only has to remain a NaN.
  EXPECT_TRUE(std::isnan(RoundHalfEven(std::nan(""))));
  EXPECT_TRUE(std::isnan(Floor(std::nan(""))));
}

TEST_F(Engine, InvariantsHoldForRandomWeeksAndRankings) {
  // The fixed seed makes a failing trial repeatable, though standard libraries may draw different
  // values from the same seed.
  std::mt19937 rng(20261222);
  std::uniform_int_distribution<int> small(0, 40), large(0, 99999), pick(0, 3);
  for (int trial = 0; trial < 3000; ++trial) {
    const int w = 4 + trial % 3;
    std::array<int, 7> runs{};
    // About one day in four gets a large value, so most weeks mix small and huge days and force
    // capping.
    for (int& v : runs) v = pick(rng) == 0 ? large(rng) : small(rng);
    // Shuffling only reorders the tables, so no pattern is lost or doubled, and each trial starts
    // from the order the last one left.
    std::shuffle(engine.PatternOrder4.begin(), engine.PatternOrder4.end(), rng);
    std::shuffle(engine.PatternOrder5.begin(), engine.PatternOrder5.end(), rng);
    std::shuffle(engine.PatternOrder6.begin(), engine.PatternOrder6.end(), rng);
    std::string priority = "1234567";
    std::shuffle(priority.begin(), priority.end(), rng);
    // trial % 2 against trial % 3 pairs each workweek length with both consecutive settings within
    // six trials.
    Run(w, trial % 2, priority.c_str(), runs);
    const ScheduleResult& r = engine.Result;
    SCOPED_TRACE(testing::Message() << "trial " << trial);
    std::int64_t combos = 0;
    for (int code = 0; code < kPatternCodeLimit; ++code) {
      // An exchange moves counts between patterns, and taking more than a pattern holds would show
      // up here as a negative count.
      ASSERT_GE(r.CombinationCount[code], 0);
      if (r.CombinationCount[code] > 0) {
        // A pattern names the days off, so a 5-day week allows only two-day patterns.
        ASSERT_TRUE(IsPatternOfSize(code, 7 - w)) << code;
      }
      combos += r.CombinationCount[code];
    }
    ASSERT_EQ(combos, r.TotalCombinations);
    std::int64_t extras = 0;
    for (int d = 1; d <= 7; ++d) {
      std::int64_t working = 0;
      // Bit d of the mask marks day d as off, so a pattern's count is added for the days it works.
      for (PatternCode c : PatternSet(w))
        if (!(DayMaskOf(c) >> d & 1u)) working += r.CombinationCount[c];
      ASSERT_EQ(working + r.ExtrasPerDay[d], r.DailyRuns[d]) << "day " << d;
      ASSERT_EQ(r.DailyRuns[d], runs[d - 1]);
      extras += r.ExtrasPerDay[d];
    }
    ASSERT_EQ(extras, r.TotalExtras);
    // Holds only because TotalRuns is back at the full week's sum after Recalculate; straight
    // after capping it is the reduced sum.
    ASSERT_EQ(r.TotalCombinations * w + r.TotalExtras, r.TotalRuns);
  }
}

// The day-capping scan step by step as schedulers know it: restart from Monday after every cap.
struct CapState {
  // Slot 0 is unused, as in ScheduleResult. The runs and total are what remains after capping, and
  // extras holds what was taken off.
  std::array<std::int32_t, 8> runs{}, extras{};
  std::int32_t total = 0, combinations = 0;
};
// Reference for CapOverfullDays. With 1, 2, 1, 5, 1, 5, 1 the total 16 allows 3 combinations, so
// Thursday drops to 3; the total 14 then allows 2, Thursday drops to 2 and Saturday loses 3,
// ending at total 10 with 2 combinations. It terminates because each cap takes at least one run
// from a finite total.
CapState ScanCap(std::array<std::int32_t, 8> runs, int w) {
  CapState s;
  s.runs = runs;
  for (int d = 1; d <= 7; ++d) s.total += runs[d];
  for (int d = 1;;) {
    s.combinations = s.total / w;
    if (s.runs[d] > s.combinations) {
      const std::int32_t e = s.runs[d] - s.combinations;
      s.extras[d] += e;
      s.total -= e;
      s.runs[d] = s.combinations;
      // The smaller total may allow fewer combinations, which can push a day already passed over
      // the limit, so the scan starts again.
      d = 1;
    } else if (d == 7) {
      // Reaching Sunday without a cap means all seven days were checked against the same total, so
      // no day exceeds it.
      return s;
    } else {
      ++d;
    }
  }
}

TEST_F(Engine, CappingEndsWhereTheRestartingScanEnds) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> any(0, 99999), small(0, 12), kind(0, 2);
  for (int trial = 0; trial < 20000; ++trial) {
    const int w = 4 + trial % 3;
    std::array<std::int32_t, 8> runs{};
    // kind is drawn twice: a third of the days are small, four ninths anything up to 99999, and
    // two ninths exactly 99999, which makes ties at the top common.
    for (int d = 1; d <= 7; ++d)
      runs[d] = kind(rng) == 0 ? small(rng) : kind(rng) ? any(rng) : 99999;
    // Skips the unused slot 0, since SetRuns takes Monday first.
    boxes.SetRuns(std::span<const int>(runs.data() + 1, 7));
    engine.WorkweekLength = static_cast<std::int16_t>(w);
    // Recalculate is bypassed, so the previous trial's extras are cleared by hand; the comparison
    // expects this trial's caps alone.
    engine.Result.ExtrasPerDay.fill(0);
    engine.ReadDailyRuns();
    engine.CapOverfullDays();
    const CapState want = ScanCap(runs, w);
    SCOPED_TRACE(testing::Message() << "trial " << trial);
    ASSERT_EQ(engine.Result.TotalCombinations, want.combinations);
    ASSERT_EQ(engine.Result.TotalRuns, want.total);
    // Whole arrays are compared, so slot 0 must stay 0 as well.
    ASSERT_EQ(engine.Result.DailyRuns, want.runs);
    ASSERT_EQ(engine.Result.ExtrasPerDay, want.extras);
  }
}

TEST_F(Engine, InvalidPrioritiesLeaveTheScreenEmpty) {
  const int even[] = {10, 10, 10, 10, 10, 4, 4};
  Run(5, 0, "3241567", even);
  ASSERT_TRUE(boxes.reportEnabled);
  const ScheduleResult before = engine.Result;
  // In turn: too short, too long, a repeated 6 with no 7, a digit outside 1..7, a letter, and no
  // text.
  for (const char* bad : {"324156", "32415677", "3241566", "1234560", "32415a7", ""}) {
    SCOPED_TRACE(bad);
    // A different week from the valid one, so a result computed despite the bad sequence would
    // show a total of 6 instead of 58.
    const int other[] = {1, 2, 3};
    Run(5, 0, bad, other);
    EXPECT_TRUE(boxes.invalidShown);
    EXPECT_FALSE(boxes.reportEnabled);
    EXPECT_EQ(boxes.shown.Label_Combinations1, "");
    EXPECT_EQ(boxes.shown.Label_Statistics2, "");
    EXPECT_EQ(engine.Result.TotalRuns, before.TotalRuns) << "last result kept";
  }
  // A valid sequence must recover fully: the message is hidden again and the report enabled.
  Run(5, 0, "3241567", even);
  EXPECT_FALSE(boxes.invalidShown);
  EXPECT_TRUE(boxes.reportEnabled);
}

TEST(RunBoxValue, ReadsLeadingDigits) {
  EXPECT_EQ(RunBoxValue(""), 0);
  EXPECT_EQ(RunBoxValue("42"), 42);
  EXPECT_EQ(RunBoxValue("12x3"), 12);
  EXPECT_EQ(RunBoxValue("x3"), 0);
  EXPECT_EQ(RunBoxValue("99999"), 99999);
  // Too large a number is limited to 99999, not cut to its first five digits, which would give
  // 12345.
  EXPECT_EQ(RunBoxValue("1234567"), kMaxDailyRuns);
}

TEST_F(Engine, CombinationColumnFollowsPatternOrder) {
  const int even[] = {10, 10, 10, 10, 10, 4, 4};
  Run(5, 0, "3241567", even);
  EXPECT_EQ(boxes.shown.Label_Combinations1, "Mo/Tu\r\nTu/We\r\nWe/Th\r\nTh/Fr\r\nSa/Su\r\n");
  EXPECT_EQ(boxes.shown.Label_Combinations2, "1\r\n1\r\n1\r\n1\r\n7\r\n");
  // Extras are listed in week order, Tu, We, Th, although the priorities hand them out as 3, 2, 4.
  EXPECT_EQ(boxes.shown.Label_Extras1, "Tu\r\nWe\r\nTh\r\n");
  EXPECT_EQ(boxes.shown.Label_Extras2, "1\r\n1\r\n1\r\n");
  // Makes the last pattern the first and shifts the rest by one, so it relies on 67 closing the
  // default order.
  std::rotate(engine.PatternOrder5.begin(), engine.PatternOrder5.end() - 1,
              engine.PatternOrder5.end());  // 67 first
  // Only the order changed; the boxes and priorities of the last Run are still in place, so the
  // same counts must come out in a new sequence.
  engine.Recalculate();
  EXPECT_EQ(boxes.shown.Label_Combinations1, "Sa/Su\r\nMo/Tu\r\nTu/We\r\nWe/Th\r\nTh/Fr\r\n");
  engine.DayName = {"", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
  const int four[] = {7, 7, 7, 7, 7, 3, 3};
  Run(4, 0, "3241567", four);
  EXPECT_EQ(boxes.shown.Label_Combinations1,
            "Mon/Tue/Wed\r\nWed/Sat/Sun\r\nThu/Sat/Sun\r\nFri/Sat/Sun\r\n");
}

// "None" stands without a line break, unlike real entries, and its count column stays empty. An
// empty week is still a valid result, so the report is enabled.
TEST_F(Engine, EmptyColumnsSayNone) {
  Run(5, 0, "3241567", {});
  EXPECT_EQ(boxes.shown.Label_Combinations1, "None");
  EXPECT_EQ(boxes.shown.Label_Combinations2, "");
  EXPECT_EQ(boxes.shown.Label_Extras1, "None");
  EXPECT_EQ(boxes.shown.Label_Extras2, "");
  EXPECT_TRUE(boxes.reportEnabled);
  const int monday[] = {10};
  Run(5, 0, "3241567", monday);
  // Capping alone empties this week: 10 / 5 allows 2, so 8 runs become extras, then 2 / 5 allows 0
  // and the last 2 follow.
  EXPECT_EQ(boxes.shown.Label_Combinations1, "None");
  EXPECT_EQ(boxes.shown.Label_Extras1, "Mo\r\n");
  EXPECT_EQ(boxes.shown.Label_Extras2, "10\r\n");
}

TEST_F(Engine, StatisticsTexts) {
  struct StatsCase {
    int workweek;
    int consecutive;
    std::array<int, 7> runs;
    const char* names;
    const char* values;
    const char* percents;
  };
  // Expected for a 6-day workweek or a week without combinations. The blank lines keep Total
  // extras on the eighth line, where it also stands when the breakdown is shown.
  const char* kNoBreakdown =
      "Total runs per week\r\n\r\nTotal combinations\r\n\r\n\r\n\r\n\r\nTotal extras";
  // The three columns match line by line, so the percentages start with three line breaks to reach
  // the breakdown lines. For 5 days split weekdays are part of the split days, hence 50%, 50%,
  // 50%; for 4 days the three kinds exclude each other: 6 + 4 + 0 = 10.
  const StatsCase cases[] = {
      {5, 0, {}, kNoBreakdown, "0\r\n\r\n0\r\n\r\n\r\n\r\n\r\n0", ""},
      {5,
       1,
       {1, 2, 1, 5, 1, 5, 1},
       "Total runs per week\r\n\r\nTotal combinations\r\n\u00B7 Consecutive days off\r\n"
       " \u00B7 Split days off\r\n \u00B7 Split weekdays off\r\n\r\nTotal extras",
       "16\r\n\r\n2\r\n1\r\n1\r\n1\r\n\r\n6",
       "\r\n\r\n\r\n50%\r\n50%\r\n50%"},
      {4,
       0,
       {7, 7, 7, 7, 7, 3, 3},
       "Total runs per week\r\n\r\nTotal combinations\r\n\u00B7 Consecutive days off\r\n"
       " \u00B7 2-1 split days off\r\n \u00B7 1-1-1 split days off\r\n\r\nTotal extras",
       "41\r\n\r\n10\r\n6\r\n4\r\n0\r\n\r\n1",
       "\r\n\r\n\r\n60%\r\n40%\r\n0%"},
      {6, 0, {5, 5, 5, 5, 5, 5, 5}, kNoBreakdown, "35\r\n\r\n5\r\n\r\n\r\n\r\n\r\n5", ""},
      {5, 0, {10}, kNoBreakdown, "10\r\n\r\n0\r\n\r\n\r\n\r\n\r\n10", ""},
  };
  for (const StatsCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.workweek << "-day, " << c.values);
    Run(c.workweek, c.consecutive, "3241567", c.runs);
    EXPECT_EQ(boxes.shown.Label_Statistics1, c.names);
    EXPECT_EQ(boxes.shown.Label_Statistics2, c.values);
    EXPECT_EQ(boxes.shown.Label_Statistics3, c.percents);
  }
}

}  // namespace
}  // namespace quorvel
