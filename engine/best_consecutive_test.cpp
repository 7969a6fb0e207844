// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The best possible consecutive days off: worked examples, the statistics line, and agreement
// with an independent solver (the CBC command-line solver, given the model as an LP file).
#include "best_consecutive.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include "schedule_engine.hpp"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

// Feeds stored run boxes to the engine, recalculates, and compares the best possible consecutive
// count with fixed figures, with the statistics text and with an integer program solved by another
// process. Run writes the settings and the boxes; the tests then read engine.Result or
// boxes.shown, which the next Run overwrites. In the solver test a first run with the exchange
// tables yields the worked days, LpModel turns them into a model, Cbc returns its optimum, and a
// second run must reach that figure with the same days. SetUp attaches the boxes first, because
// Recalculate uses the display at once.
class BestPossible : public ::testing::Test {
 protected:
  ScheduleEngine engine;
  StoredRunBoxes boxes;
  void SetUp() override { engine.SetDisplay(&boxes); }
  void Run(int workweek, int consecutive, int strategy, const std::array<int, 7>& runs) {
    engine.WorkweekLength = static_cast<std::int16_t>(workweek);
    engine.MaximizeConsecutive = static_cast<std::int16_t>(consecutive);
    engine.ConsecutiveStrategy = static_cast<std::int16_t>(strategy);
    boxes.SetRuns(runs);
    engine.Recalculate();
  }
  std::map<int, int> Grouping() const {
    std::map<int, int> counts;
    for (PatternCode c : PatternSet(engine.WorkweekLength))
      if (engine.Result.CombinationCount[c] != 0) counts[c] = engine.Result.CombinationCount[c];
    return counts;
  }
};

// 2873 * 5 + 993 + 1918 = 17276 runs, divided by 4, give 4319 combinations with no remainder; no
// day exceeds that, so nothing is capped.
constexpr std::array<int, 7> kBigFourDay = {2873, 2873, 2873, 2873, 2873, 993, 1918};
constexpr std::array<int, 7> kBigFiveDay = {2243, 2209, 2401, 2341, 2264, 1651, 698};

TEST_F(BestPossible, WorkedExamples) {
  // Fourth case traced: 16 runs in five-day weeks allow 3 combinations, but capping the two fives
  // leaves 2. Monday, Wednesday, Friday and Sunday are then off once each, and among these only
  // Sunday and Monday touch, so the best is 1.
  const struct {
    int workweek;
    std::array<int, 7> runs;
    int tables, best;
  } cases[] = {
      {4, kBigFourDay, 3413, 3866},
      {5, kBigFiveDay, 2134, 2326},
      {4, {7, 7, 7, 7, 7, 3, 3}, 9, 9},
      {5, {1, 2, 1, 5, 1, 5, 1}, 1, 1},
      {5, {10, 10, 10, 10, 10, 4, 4}, 11, 11},
      {5, {2, 2, 2, 2, 2, 3, 2}, 3, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.workweek << "-day, Monday " << c.runs[0]);
    Run(c.workweek, 1, 0, c.runs);
    EXPECT_EQ(engine.Result.BreakdownCount1, c.tables);
    EXPECT_EQ(engine.Result.BestConsecutive, c.best);
    // Copied before the next Run overwrites it. Capping and remainders are settled before the
    // strategy is looked at, so both strategies must report the same extras.
    const auto extras = engine.Result.ExtrasPerDay;
    Run(c.workweek, 1, 1, c.runs);
    EXPECT_EQ(engine.Result.BreakdownCount1, c.best);
    EXPECT_EQ(engine.Result.BestConsecutive, c.best);
    EXPECT_EQ(engine.Result.ExtrasPerDay, extras);
  }
  // With the ascending ranking the rule gives Mo/Tu/We as many as the best allows first.
  Run(4, 1, 1, kBigFourDay);
  // The counts sum to 4319, and all but the 453 of 236 are consecutive: 4319 - 453 = 3866. Monday
  // is off in 123 and 167, 19 + 1427 = 1446 times, which is 4319 - 2873.
  EXPECT_EQ(
      Grouping(),
      (std::map<int, int>{{123, 19}, {167, 1427}, {234, 974}, {236, 453}, {456, 472}, {567, 974}}));
}

TEST_F(BestPossible, NoneForSixDaysOrWithoutCombinations) {
  // 35 runs make 5 combinations of six days, yet a single day off cannot be consecutive, so -1
  // stands for no figure rather than a best of 0.
  Run(6, 1, 1, {5, 5, 5, 5, 5, 5, 5});
  EXPECT_EQ(engine.Result.BestConsecutive, -1);
  EXPECT_EQ(engine.Result.TotalCombinations, 5);
  // All runs fall on one day: the cap drops from 10 / 5 = 2 to 0 / 4 = 0, so no combination forms
  // and the 10 runs end as extras.
  Run(5, 1, 1, {10, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(engine.Result.BestConsecutive, -1);
  EXPECT_EQ(engine.Result.TotalExtras, 10);
  Run(4, 0, 0, {0, 0, 0, 0, 0, 9, 9});
  EXPECT_EQ(engine.Result.BestConsecutive, -1);
}

// Line 7 of the statistics column: only while the tables' result falls short of the best.
TEST_F(BestPossible, StatisticsLineSevenOnlyWhenTheTablesFallShort) {
  const struct {
    int workweek, consecutive, strategy;
    std::array<int, 7> runs;
    const char* names7;
    const char* value7;
    const char* percent7;  // nullptr: the percentages have six lines only
  } cases[] = {
      {4, 1, 0, kBigFourDay, "Best possible", "3866", "90%"},
      {5, 1, 0, kBigFiveDay, "Best possible", "2326", "84%"},
      {4, 1, 1, kBigFourDay, "", "", nullptr},
      {4, 0, 0, kBigFourDay, "", "", nullptr},
      {4, 0, 1, kBigFourDay, "", "", nullptr},
      {5, 1, 0, {10, 10, 10, 10, 10, 4, 4}, "", "", nullptr},
      {6, 1, 0, kBigFourDay, "", "", nullptr},
      {5, 1, 0, {10, 0, 0, 0, 0, 0, 0}, "", "", nullptr},
  };
  // Splits at each CRLF and counts lines from 1. Text after the last separator is a line even when
  // empty, so a blank line gives "" while a line beyond the end gives "(none)"; the expectations
  // rely on that difference.
  auto line = [](const std::string& text, int n) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
      lines.push_back(text.substr(start, at - start));
    lines.push_back(text.substr(start));
    return n <= static_cast<int>(lines.size()) ? lines[static_cast<std::size_t>(n - 1)]
                                               : std::string("(none)");
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.workweek << "-day, consecutive " << c.consecutive
                                    << ", strategy " << c.strategy << ", Monday " << c.runs[0]);
    Run(c.workweek, c.consecutive, c.strategy, c.runs);
    const ResultTexts& t = boxes.shown;
    EXPECT_EQ(line(t.Label_Statistics1, 7), c.names7);
    EXPECT_EQ(line(t.Label_Statistics2, 7), c.value7);
    EXPECT_EQ(line(t.Label_Statistics1, 8), "Total extras");
    if (c.percent7)
      EXPECT_EQ(line(t.Label_Statistics3, 7), c.percent7);
    else
      EXPECT_EQ(line(t.Label_Statistics3, 7), "(none)");
  }
}

// ---- Agreement with CBC ------------------------------------------------------------------

struct Week {
  int workweek = 5;
  std::array<std::int32_t, 8> worked{};  // D[1..7]
};

// The integer program: one count per pattern, every day worked exactly D[d] times; the
// objective is the consecutive patterns' total, or one pattern's count with that total fixed.
std::string LpModel(const Week& week, int maximized, int consecutiveTotal) {
  std::ostringstream lp;
  const auto set = PatternSet(week.workweek);
  lp << "Maximize\n obj:";
  if (maximized != 0) {
    lp << " x" << maximized;
  } else {
    for (PatternCode c : set)
      if (IsConsecutive(c)) lp << " + x" << c;
  }
  lp << "\nSubject To\n";
  for (int d = 1; d <= 7; ++d) {
    lp << " day" << d << ":";
    // A pattern counts towards the days it does not have off: 123 appears in the rows of days 4 to
    // 7. The number of combinations needs no row, since each pattern works the same number of days
    // and the seven sums fix it.
    for (PatternCode c : set)
      if (!(DayMaskOf(c) >> d & 1u)) lp << " + x" << c;
    lp << " = " << week.worked[static_cast<std::size_t>(d)] << "\n";
  }
  if (maximized != 0) {
    lp << " consecutive:";
    for (PatternCode c : set)
      if (IsConsecutive(c)) lp << " + x" << c;
    lp << " = " << consecutiveTotal << "\n";
  }
  // Declares the counts as integers; otherwise the solver could answer with fractional
  // combinations and a higher optimum.
  lp << "General\n";
  for (PatternCode c : set) lp << " x" << c;
  lp << "\nEnd\n";
  return lp.str();
}

class Cbc {
 public:
  Cbc() {
    m_dir = fs::temp_directory_path() / ("quorvel_cbc_" + std::to_string(::getpid()));
    fs::create_directories(m_dir);
  }
  ~Cbc() {
    // The overload with an error code reports failure without throwing; an exception leaving a
    // destructor would end the program.
    std::error_code ec;
    fs::remove_all(m_dir, ec);
  }
  // The optimum, or -1 with the reason in `problem`.
  long long Maximum(const std::string& model, std::string& problem) {
    const fs::path lp = m_dir / "week.lp", solution = m_dir / "week.sol";
    // The temporary stream closes at the end of the statement, so the model is fully written
    // before the solver opens it.
    std::ofstream(lp) << model;
    // Drops the previous answer; if the solver exited normally without writing one, the old
    // optimum would otherwise be read as the new.
    fs::remove(solution);
    const std::string command = std::string(QUORVEL_CBC) + " " + lp.string() + " solve solu " +
                                solution.string() + " > /dev/null 2>&1";
    if (std::system(command.c_str()) != 0) {
      problem = "cbc failed: " + command;
      return -1;
    }
    // A missing or empty file leaves the string empty, which fails the prefix test below and is
    // reported like a status other than optimal.
    std::ifstream in(solution);
    std::string first;
    std::getline(in, first);
    const std::string head = "Optimal - objective value ";
    if (first.rfind(head, 0) != 0) {
      problem = "cbc says: " + first;
      return -1;
    }
    return std::llround(std::stod(first.substr(head.size())));
  }

 private:
  fs::path m_dir;
};

// Random weeks of several kinds: anything, near the top, small with ties, and with zeros.
std::array<int, 7> RandomRuns(std::mt19937& rng, int kind) {
  std::array<int, 7> runs{};
  for (int& r : runs) {
    switch (kind % 4) {
      case 0:
        r = std::uniform_int_distribution<int>(0, kMaxDailyRuns)(rng);
        break;
      case 1:
        r = std::uniform_int_distribution<int>(kMaxDailyRuns - 1500, kMaxDailyRuns)(rng);
        break;
      case 2:
        r = std::uniform_int_distribution<int>(0, 12)(rng);
        break;
      default:
        r = std::uniform_int_distribution<int>(0, 2)(rng) == 0
                ? 0
                : std::uniform_int_distribution<int>(50000, kMaxDailyRuns)(rng);
    }
  }
  return runs;
}

TEST_F(BestPossible, AgreesWithAnIndependentSolverAndTheGroupingReachesIt) {
  ASSERT_TRUE(fs::exists(QUORVEL_CBC))
      << "cbc (coinor-cbc) is missing: run scripts/install-deps.sh";
  Cbc cbc;
  std::mt19937 rng(13);
  constexpr int kWeeksPerLength = 300;
  constexpr int kRuleChecksPerLength = 40;
  for (int workweek : {4, 5}) {
    const auto set = PatternSet(workweek);
    std::vector<PatternCode> ranking(set.begin(), set.end());
    for (int i = 0; i < kWeeksPerLength; ++i) {
      std::array<int, 7> runs =
          i == 0 ? (workweek == 4 ? kBigFourDay : kBigFiveDay) : RandomRuns(rng, i);
      if (i == 1)
        runs = {kMaxDailyRuns, kMaxDailyRuns, kMaxDailyRuns, kMaxDailyRuns,
                kMaxDailyRuns, kMaxDailyRuns, kMaxDailyRuns};
      // A ranking of the site's own, different for every week.
      std::shuffle(ranking.begin(), ranking.end(), rng);
      // Must precede Run, as the builder takes patterns in this order. It can change the grouping
      // but not the worked days, so the optimum may not depend on it.
      if (workweek == 4)
        std::copy(ranking.begin(), ranking.end(), engine.PatternOrder4.begin());
      else
        std::copy(ranking.begin(), ranking.end(), engine.PatternOrder5.begin());
      SCOPED_TRACE(testing::Message() << workweek << "-day week " << i << ": " << runs[0] << ","
                                      << runs[1] << "," << runs[2] << "," << runs[3] << ","
                                      << runs[4] << "," << runs[5] << "," << runs[6]);

      Run(workweek, 1, 0, runs);
      // A copy, since the strategy 1 run below overwrites engine.Result.
      const ScheduleResult tables = engine.Result;
      if (tables.TotalCombinations == 0) {
        EXPECT_EQ(tables.BestConsecutive, -1);
        continue;
      }
      Week week{workweek, {}};
      // Worked days are rebuilt from the counts because Result.DailyRuns cannot serve: Recalculate
      // reads the boxes again before it ends, which puts the extras back in.
      for (PatternCode c : set)
        for (int d = 1; d <= 7; ++d)
          if (!(DayMaskOf(c) >> d & 1u)) week.worked[d] += tables.CombinationCount[c];
      std::string problem;
      const long long optimum = cbc.Maximum(LpModel(week, 0, 0), problem);
      ASSERT_GE(optimum, 0) << problem;
      EXPECT_EQ(tables.BestConsecutive, optimum);
      EXPECT_LE(tables.BreakdownCount1, tables.BestConsecutive);

      // Strategy 1: a grouping of the same week that reaches it.
      Run(workweek, 1, 1, runs);
      const ScheduleResult& best = engine.Result;
      EXPECT_EQ(best.ExtrasPerDay, tables.ExtrasPerDay);
      EXPECT_EQ(best.TotalCombinations, tables.TotalCombinations);
      EXPECT_EQ(best.BreakdownCount1, optimum);
      std::int64_t combinations = 0;
      std::array<std::int64_t, 8> worked{};
      // Goes through every code below the limit rather than the set, so a count stored under a
      // code of the wrong size is noticed, such as 12 in a four-day week.
      for (int c = 0; c < kPatternCodeLimit; ++c) {
        const std::int32_t n = best.CombinationCount[static_cast<std::size_t>(c)];
        if (n == 0) continue;
        ASSERT_GT(n, 0) << c;
        ASSERT_TRUE(IsPatternOfSize(c, 7 - workweek)) << c;
        combinations += n;
        for (int d = 1; d <= 7; ++d)
          if (!(DayMaskOf(c) >> d & 1u)) worked[d] += n;
      }
      EXPECT_EQ(combinations, best.TotalCombinations);
      for (int d = 1; d <= 7; ++d) EXPECT_EQ(worked[d], week.worked[d]) << "day " << d;

      // The rule: the site's first consecutive pattern gets the most any best grouping gives.
      if (i < kRuleChecksPerLength) {
        const PatternCode first = *std::find_if(ranking.begin(), ranking.end(),
                                                [](PatternCode c) { return IsConsecutive(c); });
        // Solves again with the consecutive total held at the best, so a high count for this
        // pattern cannot be bought with a lower total.
        const long long most = cbc.Maximum(LpModel(week, first, best.BreakdownCount1), problem);
        ASSERT_GE(most, 0) << problem;
        EXPECT_EQ(best.CombinationCount[first], most) << "pattern " << first;
      }
    }
  }
}

}  // namespace
}  // namespace quorvel
