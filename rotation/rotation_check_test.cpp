// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The checker: a small roster that meets every rule, and one change per row that breaks
// exactly one rule, which the checker must name (and nothing else).
#include "rotation/rotation_check.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace quorvel::rotation {
namespace {

// "DD-NN--" then "DDD-NN-": D blocks 2 and 3, N blocks 2, work blocks 2-3, days off 1-2, and
// N, a day off, then D across the join of line 2 into line 1.
Grid Parse(const std::string& cells) {
  Grid g;
  for (char c : cells) g.push_back(c == 'D' ? 1 : c == 'N' ? 2 : 0);
  return g;
}

RotationProblem Base() {
  RotationProblem p;
  p.lines = 2;
  p.shifts = {{"D", 360, 480, 2, 3}, {"N", 1320, 480, 2, 2}};
  p.requirement = {{2, 2, 1, 0, 0, 0, 0}, {0, 0, 0, 1, 2, 1, 0}};
  p.minWork = 2;
  p.maxWork = 3;
  p.minOff = 1;
  p.maxOff = 2;
  p.forbidden = {{1, 0, false}};  // N then D
  return p;
}

const std::string kGrid = "DD-NN--DDD-NN-";

struct Case {
  const char* name;
  std::function<void(RotationProblem&, Grid&)> change;
  const char* complaint;
};

TEST(RotationCheck, NamesEachBrokenRuleOnce) {
  const Case cases[] = {
      {"requirement", [](auto& p, auto&) { p.requirement[0][0] = 1; },
       "Monday: 2 lines work D, the requirement is 1"},
      {"long work", [](auto& p, auto&) { p.maxWork = 2; }, "a work block of 3 days"},
      {"short work", [](auto& p, auto&) { p.minWork = 3; }, "a work block of 2 days"},
      {"long off", [](auto& p, auto&) { p.maxOff = 1; }, "a days-off block of 2 days"},
      {"short off", [](auto& p, auto&) { p.minOff = 2; }, "a days-off block of 1 day:"},
      {"long shift", [](auto& p, auto&) { p.shifts[0].maxBlock = 2; }, "a block of D of 3 days"},
      {"short shift", [](auto& p, auto&) { p.shifts[1].minBlock = 3; }, "a block of N of 2 days"},
      {"succession",
       [](auto& p, auto&) {
         p.forbidden.push_back({0, 0, false});
       },
       "line 1 Monday: D then D is forbidden"},
      {"succession over a day off, across the join",
       [](auto& p, auto&) {
         p.forbidden.push_back({1, 0, true});
       },
       "line 2 Saturday: N, a day off, then D is forbidden"},
      {"working days", [](auto& p, auto&) { p.workDaysPerLine = 4; }, "line 2 works 5 days, not 4"},
      {"fixed lines",
       [](auto& p, auto& g) {
         p.fixedLines = {LineMask(g, 0), LineMask(g, 0)};
       },
       "the lines' working days are not the week's combinations"},
      {"weekend rule",
       [](auto& p, auto&) {
         p.weekendRule = WeekendRule{2, 2};
       },
       "lines 1 to 2 have 1 free weekend, fewer than 2"},
      {"size", [](auto&, auto& g) { g.pop_back(); }, "the roster has 13 cells, not 14"},
      {"shift", [](auto&, auto& g) { g[3] = 3; }, "line 1 Thursday holds no shift"},
  };
  {
    const RotationProblem p = Base();
    EXPECT_TRUE(CheckRotation(p, Parse(kGrid)).empty());
  }
  for (const Case& c : cases) {
    RotationProblem p = Base();
    Grid g = Parse(kGrid);
    c.change(p, g);
    const auto broken = CheckRotation(p, g);
    ASSERT_EQ(broken.size(), 1u) << c.name << ": " << (broken.empty() ? "" : broken[0]);
    EXPECT_NE(broken[0].find(c.complaint), std::string::npos) << c.name << ": " << broken[0];
  }
}

TEST(RotationCheck, BlocksAndFreeWeekendsCountRoundTheCycle) {
  // Work from line 3's Thursday round to line 1's Tuesday: one block of 6.
  RotationProblem p;
  p.lines = 3;
  p.shifts = {{"work", 0, 0, 1, 7}};
  p.maxWork = 6;
  p.maxOff = 15;
  const Grid g = Parse(
      "DD-----"
      "-------"
      "---DDDD");
  p.requirement = {{1, 1, 0, 1, 1, 1, 1}};
  EXPECT_TRUE(CheckRotation(p, g).empty());
  const RotationFigures f = FiguresOf(p, g);
  EXPECT_EQ(f.longestWork, 6);
  EXPECT_EQ(f.longestOff, 5 + 7 + 3);
  EXPECT_EQ(f.blocksAtMaxWork, 1);
  EXPECT_EQ(f.freeWeekends, 2);
  EXPECT_EQ(f.longestWithoutFreeWeekend, 1);
  EXPECT_EQ(f.stretchLowerBound, 1);  // 2 lines can be off on both weekend days
  p.maxWork = 5;
  ASSERT_EQ(CheckRotation(p, g).size(), 1u);
}

TEST(RotationCheck, LongestStretchWithoutAFreeWeekend) {
  struct Row {
    std::vector<bool> free;
    int longest;
  };
  const Row rows[] = {
      {{true, false, false, true, false}, 2},
      {{false, true, false, false, false}, 4},  // round the join: lines 3, 4, 5, 1
      {{false, false}, 2},
      {{true, true}, 0},
  };
  for (const Row& r : rows) EXPECT_EQ(LongestWithoutFreeWeekend(r.free), r.longest);
  EXPECT_EQ(StretchLowerBound(10, 3), 3);  // 7 other lines in 3 gaps
  EXPECT_EQ(StretchLowerBound(9, 3), 2);
  EXPECT_EQ(StretchLowerBound(4, 0), 4);
}

}  // namespace
}  // namespace quorvel::rotation
