// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The roster checker and figures: each rule read straight off the grid.
#include "rotation/rotation_check.hpp"

#include <algorithm>
#include <bit>
#include <map>

namespace quorvel::rotation {

namespace {

std::string CellName(std::size_t cell) {
  return "line " + std::to_string(cell / kDays + 1) + " " + kDayNames[cell % kDays];
}

// Shared by the work, days-off and shift block rules: inBlock picks the cells that count, and both
// low and high are allowed lengths.
template <typename Pred>
void CheckBlocks(std::vector<std::string>& out, std::size_t cells, const std::string& what, int low,
                 int high, Pred inBlock) {
  for (int length : CyclicBlocks(cells, inBlock)) {
    if (length < low || length > high) {
      out.push_back(what + " of " + std::to_string(length) + (length == 1 ? " day" : " days") +
                    ": blocks must be " + std::to_string(low) + " to " + std::to_string(high) +
                    " days");
      return;  // once per rule
    }
  }
}

}  // namespace

bool FreeWeekend(const Grid& grid, int line) {
  const std::size_t sat = static_cast<std::size_t>(line * kDays + 5);
  return !Works(grid, sat) && !Works(grid, sat + 1);
}

// An empty result means the roster keeps every rule checked here; SolveFixedLines drops its roster
// otherwise. A cell holds 0 for a day off or s + 1 for shift s. Past the two checks of the grid's
// form, a broken rule doesn't stop the later ones, so one call can report several.
std::vector<std::string> CheckRotation(const RotationProblem& p, const Grid& g) {
  std::vector<std::string> out;
  const std::size_t cells = static_cast<std::size_t>(p.lines) * kDays;
  const int shifts = static_cast<int>(p.shifts.size());
  // This must come first: the loops below index the grid by p.lines and would read past a shorter
  // one.
  if (g.size() != cells) {
    out.push_back("the roster has " + std::to_string(g.size()) + " cells, not " +
                  std::to_string(cells));
    return out;
  }
  for (std::size_t c = 0; c < cells; ++c)
    if (g[c] < 0 || g[c] > shifts) {
      out.push_back(CellName(c) + " holds no shift of the problem");
      return out;
    }
  for (int s = 0; s < shifts; ++s)
    for (int d = 0; d < kDays; ++d) {
      int count = 0;
      for (int line = 0; line < p.lines; ++line) count += g[std::size_t(line * kDays + d)] == s + 1;
      const int need = p.requirement[std::size_t(s)][std::size_t(d)];
      if (count != need)
        out.push_back(std::string(kDayNames[d]) + ": " + std::to_string(count) + " lines work " +
                      p.shifts[std::size_t(s)].name + ", the requirement is " +
                      std::to_string(need));
    }
  CheckBlocks(out, cells, "a work block", p.minWork, p.maxWork,
              [&](std::size_t c) { return Works(g, c); });
  CheckBlocks(out, cells, "a days-off block", p.minOff, p.maxOff,
              [&](std::size_t c) { return !Works(g, c); });
  for (int s = 0; s < shifts; ++s) {
    const ShiftType& t = p.shifts[std::size_t(s)];
    CheckBlocks(out, cells, "a block of " + t.name, t.minBlock, t.maxBlock,
                [&](std::size_t c) { return g[c] == s + 1; });
  }
  // The roster is a cycle, so the successor wraps to the first line. With 14 cells and a day off
  // between, cell 13 is compared with cell 1, and cell 0 must be off.
  for (const ForbiddenSuccession& f : p.forbidden) {
    const std::size_t step = f.dayOffBetween ? 2 : 1;
    for (std::size_t c = 0; c < cells; ++c) {
      const std::size_t next = (c + step) % cells;
      if (g[c] == f.first + 1 && g[next] == f.second + 1 &&
          (!f.dayOffBetween || !Works(g, (c + 1) % cells))) {
        out.push_back(CellName(c) + ": " + p.shifts[std::size_t(f.first)].name +
                      (f.dayOffBetween ? ", a day off, then " : " then ") +
                      p.shifts[std::size_t(f.second)].name + " is forbidden");
        // Leaves only the walk over the cells, so each forbidden succession is reported at most
        // once.
        break;
      }
    }
  }
  if (p.workDaysPerLine)
    for (int line = 0; line < p.lines; ++line) {
      const int days = std::popcount(LineMask(g, line));
      if (days != *p.workDaysPerLine) {
        out.push_back("line " + std::to_string(line + 1) + " works " + std::to_string(days) +
                      " days, not " + std::to_string(*p.workDaysPerLine));
        break;
      }
    }
  if (!p.fixedLines.empty()) {
    // Compares the combinations as multisets, whatever the order of the lines. Wanted A, A, B
    // against worked A, B, B leaves A at 1 and B at -1; a combination not wanted at all starts
    // from 0 and also ends below it.
    std::map<std::uint8_t, int> left;
    for (std::uint8_t m : p.fixedLines) ++left[m];
    for (int line = 0; line < p.lines; ++line) --left[LineMask(g, line)];
    if (std::any_of(left.begin(), left.end(), [](const auto& e) { return e.second != 0; }))
      out.push_back("the lines' working days are not the week's combinations");
  }
  if (p.weekendRule && p.weekendRule->window > 0) {
    const WeekendRule& r = *p.weekendRule;
    for (int first = 0; first < p.lines; ++first) {
      int free = 0;
      for (int k = 0; k < r.window; ++k) free += FreeWeekend(g, (first + k) % p.lines);
      if (free < r.atLeast) {
        out.push_back("lines " + std::to_string(first + 1) + " to " +
                      std::to_string((first + r.window - 1) % p.lines + 1) + " have " +
                      std::to_string(free) + (free == 1 ? " free weekend" : " free weekends") +
                      ", fewer than " + std::to_string(r.atLeast));
        break;
      }
    }
  }
  return out;
}

int LongestWithoutFreeWeekend(const std::vector<bool>& freeWeekend) {
  const std::size_t n = freeWeekend.size();
  const auto blocks = CyclicBlocks(n, [&](std::size_t i) { return !freeWeekend[i]; });
  // With no blocks there is no maximum to dereference, hence the 0.
  return blocks.empty() ? 0 : *std::max_element(blocks.begin(), blocks.end());
}

// Fixed lines settle the number exactly. Otherwise it is an upper bound: the busier weekend day
// alone takes that many lines, so 10 lines with 4 at work on Saturday and 6 on Sunday leave at
// most 4 free.
int MostFreeWeekends(const RotationProblem& p) {
  if (!p.fixedLines.empty())
    return static_cast<int>(
        std::count_if(p.fixedLines.begin(), p.fixedLines.end(), FreeWeekendMask));
  const std::array<int, kDays> work = DailyWork(p);
  return std::max(0, p.lines - std::max(work[5], work[6]));
}

// The division is the rounded-up share in one step: 10 lines with 4 free weekends leave 6 others,
// 6 / 4 rounds up to 2, and 9 / 4 is 2. With none free, the whole cycle is one stretch, and the
// division by zero is avoided.
int StretchLowerBound(int lines, int freeWeekends) {
  if (freeWeekends <= 0) return lines;
  // The other lines in `freeWeekends` stretches: lines - freeWeekends over them, rounded up.
  return (lines - 1) / freeWeekends;
}

// With a single shift type a work block is also a block of that shift, so the tighter limit holds.
// With several, a work block may mix shifts, and only maxWork bounds it.
int LongestWorkAllowed(const RotationProblem& p) {
  return p.shifts.size() == 1 ? std::min(p.maxWork, p.shifts[0].maxBlock) : p.maxWork;
}

int StretchLowerBoundOf(const RotationProblem& p) {
  const int most = MostFreeWeekends(p);
  int bound = StretchLowerBound(p.lines, most);
  if (p.fixedLines.empty() || most == 0) return bound;
  // A stretch without a free weekend ends on a line that can come before one: its working
  // days after its last day off and the free weekend line's before its first stay within the
  // longest work block. Each stretch ends on a line of its own.
  const int longest = LongestWorkAllowed(p);
  // Taking the earliest is the most lenient choice: it can only raise the number of closers, so
  // the result stays a true lower bound.
  int earliest = kDays;  // the earliest first day off of a free weekend line
  for (std::uint8_t m : p.fixedLines)
    if (FreeWeekendMask(m)) earliest = std::min(earliest, FirstDayOff(m));
  int closers = 0;
  // A line without a day off is skipped, having no last day off to count from. For example, a last
  // day off on Wednesday (2) leaves 4 working days, and an earliest of 2 makes a block of 6.
  for (std::uint8_t m : p.fixedLines)
    if (!FreeWeekendMask(m) && (m & 0x7F) != 0x7F)
      closers += (6 - LastDayOff(m)) + earliest <= longest;
  // Few closers can raise the bound: 12 lines with 4 free weekends give 11 / 4 = 2, but with 2
  // closers the 8 others share 2 stretches, giving 4.
  const int stretches = std::min(most, closers);
  const int others = p.lines - most;
  if (others > 0)
    bound = std::max(bound, stretches == 0 ? p.lines : (others + stretches - 1) / stretches);
  return bound;
}

// The stretch bound comes from the problem alone and the longest stretch from the grid;
// SolveFixedLines takes the spread as proven when the second doesn't exceed the first.
RotationFigures FiguresOf(const RotationProblem& p, const Grid& g) {
  RotationFigures f;
  const std::size_t cells = g.size();
  std::vector<bool> free(static_cast<std::size_t>(p.lines));
  for (int line = 0; line < p.lines; ++line) free[std::size_t(line)] = FreeWeekend(g, line);
  f.freeWeekends = static_cast<int>(std::count(free.begin(), free.end(), true));
  f.longestWithoutFreeWeekend = LongestWithoutFreeWeekend(free);
  f.stretchLowerBound = StretchLowerBoundOf(p);
  const auto work = CyclicBlocks(cells, [&](std::size_t c) { return Works(g, c); });
  const auto off = CyclicBlocks(cells, [&](std::size_t c) { return !Works(g, c); });
  if (!work.empty()) f.longestWork = *std::max_element(work.begin(), work.end());
  if (!off.empty()) f.longestOff = *std::max_element(off.begin(), off.end());
  // Counts blocks of exactly the effective limit, which for one shift type may be its maxBlock
  // rather than maxWork.
  f.blocksAtMaxWork = static_cast<int>(std::count(work.begin(), work.end(), LongestWorkAllowed(p)));
  return f;
}

}  // namespace quorvel::rotation
