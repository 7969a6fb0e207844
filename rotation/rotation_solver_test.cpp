// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The solver against the checker and against exhaustive search on small problems: the same
// answer (found or none), the same shortest stretch without a free weekend and the same fewest
// blocks at the longest length; the classic instances all found; reasons and the time limit.
#include "rotation/rotation_solver.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include "rotation/fixed_lines.hpp"

namespace quorvel::rotation {
namespace {

// Every roster of a small problem, line by line: each line one of the rows the rules on a
// single line allow, columns never over the requirement, and the checker on the whole.
class Exhaustive {
 public:
  // Tries the (S + 1)^7 possible weeks of one line, 128 with one shift and 2187 with two, and
  // keeps those that pass the rules on a single line. The problem is held by reference, so it must
  // outlive this object.
  explicit Exhaustive(const RotationProblem& p) : p(p), S(int(p.shifts.size())) {
    int total = 1;
    for (int d = 0; d < kDays; ++d) total *= S + 1;
    for (int code = 0; code < total; ++code) {
      std::array<std::int8_t, kDays> row{};
      int c = code;
      // The code is read as digits in base S + 1, Monday first: 0 is a day off and s + 1 is shift
      // s, as in a Grid cell. With two shifts, code 5 = 2 + 1·3 is the second shift on Monday, the
      // first on Tuesday and the rest off.
      for (int d = 0; d < kDays; ++d, c /= S + 1) row[std::size_t(d)] = std::int8_t(c % (S + 1));
      int days = 0;
      for (auto v : row) days += v != 0;
      if (p.workDaysPerLine && days != *p.workDaysPerLine) continue;
      std::uint8_t mask = 0;
      for (int d = 0; d < kDays; ++d)
        if (row[std::size_t(d)]) mask |= std::uint8_t(1u << d);
      // Here a row needs only the working days of some fixed line; how often they may be used is
      // counted by `left` during the search.
      if (!p.fixedLines.empty() &&
          std::find(p.fixedLines.begin(), p.fixedLines.end(), mask) == p.fixedLines.end())
        continue;
      // rows and masks grow together, so that one index serves both.
      rows.push_back(row);
      masks.push_back(mask);
    }
  }

  // Calls `each` with every roster that meets the rules.
  template <typename F>
  void ForEach(F each) {
    // The counts start afresh, so ForEach may be called again. A mask that occurs twice in the
    // week gets two uses.
    grid.assign(std::size_t(p.lines) * kDays, 0);
    used.assign(p.requirement.size(), {});
    left.clear();
    for (std::uint8_t m : p.fixedLines) ++left[m];
    Line(0, each);
  }

 private:
  // Tries the rows that fit at `line` and recurses. On entry `used` and `left` describe the lines
  // before this one, and both are put back before the next row is tried. The cells of `grid` are
  // simply overwritten, as PrefixFits reads no further than the current line.
  template <typename F>
  void Line(int line, F& each) {
    if (line == p.lines) {
      // The prefix checks treat the lines as a straight run, so blocks, successions and weekend
      // windows that pass from the last line to the first are judged here. `each` gets the working
      // grid itself and must copy it to keep it.
      if (CheckRotation(p, grid).empty()) each(grid);
      return;
    }
    // A later line adds at most one to a given shift and day, so a count may lag its requirement
    // by no more than the lines still to come. A need of 3 on three lines fails at once when the
    // first line is off, as 0 + 2 < 3. On the last line the two bounds meet and the count must be
    // exact.
    const int linesAfter = p.lines - line - 1;
    for (std::size_t r = 0; r < rows.size(); ++r) {
      const auto& row = rows[r];
      if (!p.fixedLines.empty() && left[masks[r]] == 0) continue;
      bool fits = true;
      for (int s = 0; s < S && fits; ++s)
        for (int d = 0; d < kDays && fits; ++d) {
          const int n = used[std::size_t(s)][std::size_t(d)] + (row[std::size_t(d)] == s + 1);
          const int need = p.requirement[std::size_t(s)][std::size_t(d)];
          fits = n <= need && n + linesAfter >= need;
        }
      if (!fits) continue;
      for (int d = 0; d < kDays; ++d) {
        grid[std::size_t(line * kDays + d)] = row[std::size_t(d)];
        if (row[std::size_t(d)]) ++used[std::size_t(row[std::size_t(d)] - 1)][std::size_t(d)];
      }
      --left[masks[r]];
      if (PrefixFits(line)) Line(line + 1, each);
      ++left[masks[r]];
      // Undoes the counting for this row; a count left behind would shut out rosters tried later.
      for (int d = 0; d < kDays; ++d)
        if (row[std::size_t(d)]) --used[std::size_t(row[std::size_t(d)] - 1)][std::size_t(d)];
    }
  }

  // The lines so far break no rule that they alone decide: a block inside them of the wrong
  // length, one at either end already too long, a forbidden succession, a weekend window.
  bool PrefixFits(int line) const {
    const std::size_t n = std::size_t(line + 1) * kDays;
    // A run that touches cell 0 or the end of the filled lines may go on in the last or the next
    // line, so it is held to the maximum alone. With a minimum of 2, a lone day off on the first
    // Monday passes, while one on the first Tuesday fails.
    auto blocksFit = [&](auto in, int low, int high) {
      std::size_t c = 0;
      while (c < n) {
        if (!in(grid[c])) {
          ++c;
          continue;
        }
        const std::size_t from = c;
        while (c < n && in(grid[c])) ++c;
        const int length = int(c - from);
        if (length > high) return false;
        if (from > 0 && c < n && length < low) return false;
      }
      return true;
    };
    if (!blocksFit([](std::int8_t v) { return v != 0; }, p.minWork, p.maxWork)) return false;
    if (!blocksFit([](std::int8_t v) { return v == 0; }, p.minOff, p.maxOff)) return false;
    for (int s = 0; s < S; ++s)
      if (!blocksFit([s](std::int8_t v) { return v == s + 1; }, p.shifts[std::size_t(s)].minBlock,
                     p.shifts[std::size_t(s)].maxBlock))
        return false;
    // Shifts count from 0 in a succession and from 1 in the grid, hence the + 1. With a day off
    // between, the two shifts are two cells apart and the middle cell must be off.
    for (const ForbiddenSuccession& f : p.forbidden)
      for (std::size_t c = 0; c + (f.dayOffBetween ? 2 : 1) < n; ++c)
        if (grid[c] == f.first + 1 && grid[c + (f.dayOffBetween ? 2 : 1)] == f.second + 1 &&
            (!f.dayOffBetween || grid[c + 1] == 0))
          return false;
    // A window is judged once its last line is filled; those that run round from the last line to
    // the first are left to CheckRotation.
    if (p.weekendRule)
      for (int first = 0; first + p.weekendRule->window <= line + 1; ++first) {
        int free = 0;
        for (int k = 0; k < p.weekendRule->window; ++k) free += FreeWeekend(grid, first + k);
        if (free < p.weekendRule->atLeast) return false;
      }
    return true;
  }

  const RotationProblem& p;
  int S;
  std::vector<std::array<std::int8_t, kDays>> rows;
  std::vector<std::uint8_t> masks;
  std::map<std::uint8_t, int> left;  // fixed lines: uses left of each mask
  Grid grid;
  // used[s][d] is how many of the lines so far work shift s on day d.
  std::vector<std::array<int, kDays>> used;
};

// The huge starting values lose to the first roster's figures, and mean nothing while `any` is
// false.
struct Best {
  bool any = false;
  int stretch = 1 << 30;
  int blocks = 1 << 30;  // fewest at the maximum, among rosters with the shortest stretch
};

Best ExhaustiveBest(const RotationProblem& p) {
  Best best;
  Exhaustive(p).ForEach([&](const Grid& g) {
    const RotationFigures f = FiguresOf(p, g);
    best.any = true;
    if (f.longestWithoutFreeWeekend < best.stretch) {
      // A shorter stretch wins whatever its blocks, so the block count is replaced, not minimised:
      // stretch 3 with 1 block followed by stretch 2 with 4 blocks leaves 2 and 4.
      best.stretch = f.longestWithoutFreeWeekend;
      best.blocks = f.blocksAtMaxWork;
    } else if (f.longestWithoutFreeWeekend == best.stretch) {
      best.blocks = std::min(best.blocks, f.blocksAtMaxWork);
    }
  });
  return best;
}

// A random small problem: a requirement from a random roster (so that many have one), then
// rules drawn so that some do not.
RotationProblem RandomProblem(std::mt19937& rng, int lines, int shifts, bool workWeek) {
  auto pick = [&](int low, int high) { return std::uniform_int_distribution(low, high)(rng); };
  RotationProblem p;
  p.lines = lines;
  // The names come from a three-letter string, so `shifts` may be at most 3.
  for (int s = 0; s < shifts; ++s)
    p.shifts.push_back({std::string(1, "DAN"[s]), 0, 0, pick(1, 2), pick(2, 5)});
  p.requirement.assign(std::size_t(shifts), {});
  const int week = pick(4, 6);
  for (int line = 0; line < lines; ++line) {
    std::vector<int> days = {0, 1, 2, 3, 4, 5, 6};
    std::shuffle(days.begin(), days.end(), rng);
    // Without a common work week the limit is drawn anew at each step: the first three steps
    // always pass and the seventh never does, which gives 3 to 6 different days.
    for (int k = 0; k < (workWeek ? week : pick(3, 6)); ++k)
      ++p.requirement[std::size_t(pick(0, shifts - 1))][std::size_t(days[std::size_t(k)])];
  }
  // Each line worked `week` days above, so the requirement adds up to week × lines, as
  // CountingReason demands.
  if (workWeek) p.workDaysPerLine = week;
  p.minWork = pick(1, 3);
  // The lower end of the draw is never below the minimum, so the shortest block cannot exceed the
  // longest.
  p.maxWork = pick(std::max(p.minWork, 4), 7);
  p.minOff = pick(1, 2);
  p.maxOff = pick(std::max(p.minOff, 2), 4);
  if (shifts > 1 && pick(0, 1)) p.forbidden.push_back({1, 0, pick(0, 1) == 1});
  return p;
}

// A failed ASSERT leaves this function alone; the caller's loop goes on with its next case.
void ExpectSameAsExhaustive(const RotationProblem& p, const std::string& what) {
  const Best best = ExhaustiveBest(p);
  const RotationAnswer a = SolveRotation(p, {.timeLimitSeconds = 60});
  // Undecided is ruled out first, because the comparison below would take it for a rightful "none"
  // when no roster exists.
  ASSERT_NE(a.status, RotationStatus::Undecided) << what;
  ASSERT_EQ(a.status == RotationStatus::Found, best.any) << what;
  if (!best.any) return;
  EXPECT_TRUE(CheckRotation(p, a.grid).empty()) << what;
  // The figures must equal the exhaustive ones only when both preferences are proven, so a
  // preference search cut short by its time limit fails here.
  ASSERT_TRUE(a.spreadProven && a.maxBlocksProven) << what;
  EXPECT_EQ(a.figures.longestWithoutFreeWeekend, best.stretch) << what;
  EXPECT_EQ(a.figures.blocksAtMaxWork, best.blocks) << what;
}

TEST(RotationSolver, AgreesWithExhaustiveSearchOnSmallProblems) {
  // The seed fixes the generator's numbers, but the standard leaves the distributions and the
  // shuffle to the library, so the cases can differ between standard libraries.
  std::mt19937 rng(26);
  int found = 0, none = 0;
  struct Size {
    int lines, shifts;
    bool workWeek;
    int count;
  };
  // The exhaustive search bounds these sizes. Two shifts give 2187 rows to try per line, so three
  // lines; a work week of 5 days leaves 21 of the 128 one-shift rows, which puts eight lines
  // within reach.
  for (const Size size :
       {Size{3, 2, false, 25}, Size{4, 1, false, 25}, Size{6, 1, true, 25}, Size{8, 1, true, 15}}) {
    for (int i = 0; i < size.count; ++i) {
      const RotationProblem p = RandomProblem(rng, size.lines, size.shifts, size.workWeek);
      const std::string what = std::to_string(size.lines) + " lines, case " + std::to_string(i);
      ExpectSameAsExhaustive(p, what);
      (ExhaustiveBest(p).any ? found : none) += 1;
    }
  }
  // The draw gives both answers plenty of times.
  EXPECT_GT(found, 10);
  EXPECT_GT(none, 10);
}

TEST(RotationSolver, MeetsTheWeekendRuleOrProvesItImpossible) {
  std::mt19937 rng(2626);
  int met = 0, impossible = 0;
  for (int i = 0; i < 40; ++i) {
    RotationProblem p = RandomProblem(rng, 6, 1, true);
    p.minWork = p.minOff = p.shifts[0].minBlock = 1;
    p.maxWork = p.shifts[0].maxBlock = 6;
    p.maxOff = 4;
    // At least 1 or 2 free weekends in a window of 2 to 4 lines: the rule never asks for more than
    // the window holds, and the window never exceeds the six lines.
    p.weekendRule = WeekendRule{std::uniform_int_distribution(1, 2)(rng),
                                std::uniform_int_distribution(2, 4)(rng)};
    const std::string what = "case " + std::to_string(i);
    ExpectSameAsExhaustive(p, what);
    (ExhaustiveBest(p).any ? met : impossible) += 1;
  }
  EXPECT_GT(met, 3) << impossible;
  EXPECT_GT(impossible, 3) << met;
}

TEST(RotationSolver, FixedLinesKeepTheWeeksCombinations) {
  std::mt19937 rng(1926);
  for (int i = 0; i < 30; ++i) {
    RotationProblem p;
    p.lines = std::uniform_int_distribution(2, 8)(rng);
    p.shifts = {{"work", 0, 0, 1, 7}};
    p.requirement.assign(1, {});
    p.workDaysPerLine = 5;
    p.maxWork = std::uniform_int_distribution(5, 7)(rng);
    for (int line = 0; line < p.lines; ++line) {
      // Two different days off: b is drawn from six values and moved up past a. With a = 2, a
      // drawn 2 becomes 3 and a drawn 1 stays.
      int a = std::uniform_int_distribution(0, 6)(rng),
          b = std::uniform_int_distribution(0, 5)(rng);
      if (b >= a) ++b;
      // Bit d is day d, Monday being bit 0. With a = 5 and b = 6, 0x7F loses 0x20 and 0x40,
      // leaving 0x1F, Monday to Friday.
      const auto mask = std::uint8_t(0x7F & ~(1u << a) & ~(1u << b));
      p.fixedLines.push_back(mask);
      // The requirement must be the masks' own daily coverage, or CountingReason would answer that
      // no roster exists.
      for (int d = 0; d < kDays; ++d) p.requirement[0][std::size_t(d)] += (mask >> d) & 1;
    }
    const std::string what = "case " + std::to_string(i);
    ExpectSameAsExhaustive(p, what);
    const RotationAnswer a = SolveRotation(p);
    if (a.status != RotationStatus::Found) continue;
    // The solver may put the lines in another order, so both lists are sorted; equal lists then
    // mean that each combination is used as often as the week has it.
    std::vector<std::uint8_t> kept, week = p.fixedLines;
    for (int line = 0; line < p.lines; ++line) kept.push_back(LineMask(a.grid, line));
    std::sort(kept.begin(), kept.end());
    std::sort(week.begin(), week.end());
    EXPECT_EQ(kept, week) << what;
  }
}

// Random weeks of 5-day combinations, as the week's lines are.
RotationProblem RandomWeek(std::mt19937& rng, int lines, int maxWork) {
  RotationProblem p;
  p.lines = lines;
  // No block can outgrow the cycle's 7 × lines cells, so the shift's maximum and the days-off
  // maximum never bind; maxWork is the upper limit that can.
  p.shifts = {{"work", 0, 0, 1, 7 * lines}};
  p.requirement.assign(1, {});
  p.workDaysPerLine = 5;
  p.maxWork = maxWork;
  p.maxOff = 7 * lines;
  for (int line = 0; line < lines; ++line) {
    // Saturday and Sunday off most often, as in a week with lighter weekends.
    int a = 5, b = 6;
    // One line in three keeps the weekend off outright; the others draw one of 21 pairs, which may
    // be the weekend again.
    if (std::uniform_int_distribution(0, 2)(rng) > 0) {
      a = std::uniform_int_distribution(0, 6)(rng);
      b = std::uniform_int_distribution(0, 5)(rng);
      if (b >= a) ++b;
    }
    const auto mask = std::uint8_t(0x7F & ~(1u << a) & ~(1u << b));
    p.fixedLines.push_back(mask);
    for (int d = 0; d < kDays; ++d) p.requirement[0][std::size_t(d)] += (mask >> d) & 1;
  }
  return p;
}

TEST(RotationSolver, FixedLinesByTheJoinsAgreeWithExhaustiveSearch) {
  std::mt19937 rng(5000);
  int decided = 0, found = 0, none = 0;
  for (int i = 0; i < 120; ++i) {
    // 2 to 8 lines with a longest work block of 6 or 7 days; as 7 and 2 share no factor, the 120
    // cases meet each of the 14 combinations at least 8 times.
    const RotationProblem p = RandomWeek(rng, 2 + i % 7, 6 + i % 2);
    ASSERT_TRUE(FixedLinesFastPathApplies(p));
    const std::optional<RotationAnswer> fast = SolveFixedLines(p);
    const Best best = ExhaustiveBest(p);
    const std::string what = "case " + std::to_string(i);
    if (!fast) continue;  // left to the general solver
    ++decided;
    ASSERT_EQ(fast->status == RotationStatus::Found, best.any) << what;
    if (!best.any) {
      ++none;
      EXPECT_TRUE(fast->reason) << what;
      continue;
    }
    ++found;
    EXPECT_TRUE(CheckRotation(p, fast->grid).empty()) << what;
    // The joins method may settle for a longer stretch than the shortest, but a shorter one would
    // mean wrong figures; equality is due only when it claims a proof.
    EXPECT_GE(fast->figures.longestWithoutFreeWeekend, best.stretch) << what;
    if (fast->spreadProven) {
      EXPECT_EQ(fast->figures.longestWithoutFreeWeekend, best.stretch) << what;
    }
  }
  EXPECT_GT(found, 30);
  EXPECT_GT(none, 10);
  // Cases skipped above for want of an answer are caught here: the joins method must decide the
  // whole set.
  EXPECT_EQ(decided, 120);
}

TEST(RotationSolver, FixedLinesByTheJoinsAgreeWithTheGeneralSearchOnLargerWeeks) {
  std::mt19937 rng(5001);
  for (int i = 0; i < 20; ++i) {
    // With 10 to 29 lines there are too many rosters to enumerate, so the general search, with the
    // joins method switched off, serves as the reference.
    const RotationProblem p = RandomWeek(rng, 10 + i, 6);
    const RotationAnswer fast = SolveRotation(p);
    const RotationAnswer general = SolveRotation(p, {.joinsMethod = false});
    const std::string what = "case " + std::to_string(i);
    ASSERT_NE(general.status, RotationStatus::Undecided) << what;
    ASSERT_EQ(fast.status, general.status) << what;
    if (fast.status != RotationStatus::Found) continue;
    EXPECT_TRUE(CheckRotation(p, fast.grid).empty()) << what;
    // The general search proves the shortest stretch; the joins method's lower bound holds.
    ASSERT_TRUE(general.spreadProven) << what;
    EXPECT_GE(general.figures.longestWithoutFreeWeekend, fast.figures.stretchLowerBound) << what;
    EXPECT_GE(fast.figures.longestWithoutFreeWeekend, general.figures.longestWithoutFreeWeekend)
        << what;
  }
}

// A file that cannot be opened yields an empty text and no error here; the tests notice when they
// assert that a problem was read.
std::string Classic(int n) {
  std::ifstream in(std::string(QUORVEL_SOURCE_DIR) + "/tests/data/rotation/Example" +
                   std::to_string(n) + ".txt");
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The limit only keeps a fault from hanging the run; the largest takes tens of seconds under
// the sanitizers.
TEST(RotationSolver, FindsEveryClassicRoster) {
  for (int n = 1; n <= 20; ++n) {
    const InstanceOutcome read = ReadRotationInstance(Classic(n));
    ASSERT_TRUE(read.problem) << n << ": " << read.error;
    // Without preferences the answer is the first roster found, so the test checks the rules and
    // not the figures.
    const RotationAnswer a =
        SolveRotation(*read.problem, {.timeLimitSeconds = 600, .preferences = false});
    ASSERT_EQ(a.status, RotationStatus::Found) << "Example" << n;
    EXPECT_TRUE(CheckRotation(*read.problem, a.grid).empty()) << "Example" << n;
  }
}

TEST(RotationSolver, CountingGivesReasonsASchedulerCanActOn) {
  const InstanceOutcome read = ReadRotationInstance(Classic(1));
  ASSERT_TRUE(read.problem);
  struct Row {
    const char* name;
    // Applied to a fresh copy of Example1, so the rows do not affect one another. The lambdas must
    // capture nothing to convert to a plain function pointer.
    void (*change)(RotationProblem&);
    const char* reason;
  };
  const Row rows[] = {
      // Example1 works 14 + 17 + 14 = 45 of its 63 days: 18 days off.
      {"odd days off",
       [](RotationProblem& p) {
         p.minOff = p.maxOff = 2;
         // Example1 asks for 3 here; 2 leaves 44 working days and 19 days off.
         p.requirement[1][3] = 2;
       },
       "the days off cannot all be in blocks of exactly 2: 19 days off is odd"},
      {"blocks do not alternate",
       [](RotationProblem& p) {
         // The 45 working days make (45 + 6) / 7 = 7 to 45 / 4 = 11 blocks, which cannot match 18
         // days-off blocks.
         p.minOff = 1;
         p.maxOff = 1;  // 18 blocks of one day off, but 45 days in work blocks of 4 to 7
       },
       "work blocks and days-off blocks alternate"},
      {"working days per line", [](RotationProblem& p) { p.workDaysPerLine = 4; },
       "the requirement adds up to 45 working days, but 9 lines of 4 working days make 36"},
      {"weekend rule",
       [](RotationProblem& p) {
         // One free weekend in every 2 of the 9 lines needs (1 · 9 + 2 - 1) / 2 = 5.
         p.weekendRule = WeekendRule{1, 2};
       },
       "needs at least 5 free weekends, but at most 2 lines can be off on both Saturday and "
       "Sunday"},
  };
  for (const Row& r : rows) {
    RotationProblem p = *read.problem;
    r.change(p);
    const RotationAnswer a = SolveRotation(p);
    EXPECT_EQ(a.status, RotationStatus::None) << r.name;
    ASSERT_TRUE(a.reason) << r.name;
    EXPECT_NE(a.reason->find(r.reason), std::string::npos) << r.name << ": " << *a.reason;
  }
}

TEST(RotationSolver, ATimeOutIsUndecidedNeverNone) {
  const InstanceOutcome read = ReadRotationInstance(Classic(20));
  ASSERT_TRUE(read.problem);
  // The deadline has passed by the time the search starts. The instance must get through
  // CountingReason, which answers None whatever the time limit.
  const RotationAnswer a = SolveRotation(*read.problem, {.timeLimitSeconds = 0});
  EXPECT_EQ(a.status, RotationStatus::Undecided);
  EXPECT_TRUE(a.grid.empty());
}

// A report may go to standard output (a JSON object, CSV rows), so the search says nothing
// there. A line that must work all seven days in blocks of at most six makes clauses that fail
// at once, which the SAT library would otherwise remark on.
TEST(RotationSolver, WritesNothingToStandardOutput) {
  // The longest work block is 7, so CountingReason lets the seven working days through; it is the
  // shift's own limit of 6 that the search finds broken.
  const InstanceOutcome read =
      ReadRotationInstance("7\n1\n1\n1 1 1 1 1 1 1\nD 360 480 1 6\n1 7\n1 7\n0 0\n");
  ASSERT_TRUE(read.problem) << read.error;
  // Nothing may return between the two capture calls, or standard output stays captured for the
  // tests that follow.
  testing::internal::CaptureStdout();
  const RotationAnswer a = SolveRotation(*read.problem);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(a.status, RotationStatus::None);
  EXPECT_EQ(out, "");
}

TEST(RotationInstance, ReadsTheBenchmarkFormatAndNamesWhatIsWrong) {
  const InstanceOutcome ok = ReadRotationInstance(Classic(1));
  ASSERT_TRUE(ok.problem) << ok.error;
  const RotationProblem& p = *ok.problem;
  EXPECT_EQ(p.lines, 9);
  ASSERT_EQ(p.shifts.size(), 3u);
  EXPECT_EQ(p.shifts[2].name, "N");
  EXPECT_EQ(p.shifts[2].maxBlock, 4);
  EXPECT_EQ(p.requirement[1][3], 3);
  EXPECT_EQ(p.minOff, 2);
  EXPECT_EQ(p.maxWork, 7);
  ASSERT_EQ(p.forbidden.size(), 3u);
  EXPECT_EQ(p.forbidden[2], (ForbiddenSuccession{1, 0, false}));  // A then D

  const std::string good = "7\n2\n1\n1 1 1 1 1 0 0\nW 0 480 1 5\n1 4\n1 5\n0 1\nW - W\n";
  const InstanceOutcome three = ReadRotationInstance(good);
  ASSERT_TRUE(three.problem) << three.error;
  EXPECT_EQ(three.problem->forbidden[0], (ForbiddenSuccession{0, 0, true}));
  struct Row {
    std::string text;
    const char* error;
  };
  const Row rows[] = {
      {"8\n", "the length of the schedule on line 1 must be 7 to 7, not 8"},
      {"7\n2\n1\n1 1 x", "a requirement on line 4 is not a whole number: \"x\""},
      {"7\n2\n1\n1 1 1 1 1 3 0\n", "a requirement on line 4 must be 0 to 2, not 3"},
      {"7\n2\n1\n1 1 1 1 1 0 0\nW 0 480 1 5\n1 4\n1 5\n0 1\nW W W\n",
       "must have \"-\" in the middle"},
      {"7\n2\n1\n1 1 1 1 1 0 0\nW 0 480 1 5\n1 4\n1 5\n1 0\nW X\n", "names no shift"},
      {"7\n2\n1\n1 1 1 1 1 0 0\nW 0 480 1 5\n1 4\n", "the file ends where"},
      {good + "9\n", "unexpected text on line 10"},
      {"7\n2\n1\n1 1 1 1 1 0 0\nW 0 480 1 5\n3 2\n1 5\n0 0\n",
       "the shortest days-off block (3) is longer than the longest (2)"},
  };
  for (const Row& r : rows) {
    const InstanceOutcome bad = ReadRotationInstance(r.text);
    EXPECT_FALSE(bad.problem) << r.text;
    EXPECT_NE(bad.error.find(r.error), std::string::npos) << bad.error;
  }
}

}  // namespace
}  // namespace quorvel::rotation
