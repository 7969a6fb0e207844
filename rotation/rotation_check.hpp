// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plain checker of a roster against every rule of its problem, and the figures a roster is
// judged by (free weekends, the longest stretch of lines without one, blocks at the longest
// work length). Written for reading, not speed: every solver answer goes through it. No Qt.
#include <string>
#include <vector>

#include "rotation/rotation_problem.hpp"

namespace quorvel::rotation {

// Every rule the grid breaks, each said once in words; empty when it meets them all.
std::vector<std::string> CheckRotation(const RotationProblem& problem, const Grid& grid);

// Maximal blocks of cells for which `inBlock` holds, read cyclically over the whole grid: the
// length of each. A grid that is one block all round gives that one length.
template <typename Pred>
std::vector<int> CyclicBlocks(std::size_t cells, Pred inBlock) {
  std::vector<int> blocks;
  std::size_t start = cells;
  for (std::size_t i = 0; i < cells; ++i)
    if (!inBlock(i)) {
      start = i;
      break;
    }
  if (start == cells) {
    if (cells > 0) blocks.push_back(static_cast<int>(cells));
    return blocks;
  }
  int run = 0;
  for (std::size_t k = 1; k <= cells; ++k) {
    if (inBlock((start + k) % cells)) {
      ++run;
    } else if (run > 0) {
      blocks.push_back(run);
      run = 0;
    }
  }
  return blocks;
}

// A line has a free weekend when its Saturday and Sunday are both off.
bool FreeWeekend(const Grid& grid, int line);

struct RotationFigures {
  int freeWeekends = 0;
  int longestWithoutFreeWeekend = 0;  // lines in a row, cyclically; all lines when none is free
  int stretchLowerBound = 0;          // the least that longest stretch can be for the problem
  int longestWork = 0, longestOff = 0;
  int blocksAtMaxWork = 0;  // work blocks as long as the problem's longest allowed
};

// The longest stretch of lines without a free weekend, cyclically (all lines when none is).
int LongestWithoutFreeWeekend(const std::vector<bool>& freeWeekend);

// The most free weekends the problem allows: lines off on both Saturday and Sunday.
int MostFreeWeekends(const RotationProblem& problem);

// The shortest longest stretch that `freeWeekends` free weekends over `lines` lines allow.
int StretchLowerBound(int lines, int freeWeekends);

// The longest work block the rules allow: with one shift type its own longest block counts too.
int LongestWorkAllowed(const RotationProblem& problem);

// The least the longest stretch can be for the problem: by the free weekends it allows and,
// for fixed lines, by the lines that can come before a free weekend.
int StretchLowerBoundOf(const RotationProblem& problem);

RotationFigures FiguresOf(const RotationProblem& problem, const Grid& grid);

}  // namespace quorvel::rotation
