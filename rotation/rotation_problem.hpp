// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A rotating roster as a problem: N week-lines read as one cycle, the shifts, the daily
// requirement and the rules a roster must meet; and a roster as a grid of cells. Reads the
// instance text format. Solving and checking live beside it. No Qt.
#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::rotation {

inline constexpr int kDays = 7;  // Monday first
inline constexpr const char* kDayNames[kDays] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                 "Friday", "Saturday", "Sunday"};

struct ShiftType {
  std::string name;
  int start = 0;   // minutes after midnight
  int length = 0;  // minutes
  int minBlock = 1;
  int maxBlock = 7;
};

// Shift a directly followed by shift b; with `dayOffBetween`, a, exactly one day off, then b.
struct ForbiddenSuccession {
  int first = 0;
  int second = 0;
  bool dayOffBetween = false;
  bool operator==(const ForbiddenSuccession&) const = default;
};

// At least `atLeast` free weekends in every `window` consecutive lines (cyclically).
struct WeekendRule {
  int atLeast = 0;
  int window = 0;
};

struct RotationProblem {
  int lines = 0;
  std::vector<ShiftType> shifts;
  std::vector<std::array<int, kDays>> requirement;  // [shift][day]: lines working it
  int minOff = 1, maxOff = 7;
  int minWork = 1, maxWork = 7;
  std::vector<ForbiddenSuccession> forbidden;
  std::optional<int> workDaysPerLine;  // every line works exactly this many days
  std::optional<WeekendRule> weekendRule;
  // Fixed lines: every line's working days are one of these weekday masks (bit d set: works
  // weekday d), each mask used exactly as often as it appears here. Empty: lines are free.
  std::vector<std::uint8_t> fixedLines;
};

// A roster: lines × 7 cells, line by line; 0 is a day off, s + 1 is shift s.
using Grid = std::vector<std::int8_t>;

inline bool Works(const Grid& grid, std::size_t cell) {
  return grid[cell] != 0;
}

// The working days of line `line` as a weekday mask.
std::uint8_t LineMask(const Grid& grid, int line);

// Lines working on each weekday: the requirement summed over the shift types.
std::array<int, kDays> DailyWork(const RotationProblem& problem);
// Lines working on each weekday when each mask of `masks` is one line's working days.
std::array<int, kDays> DailyCoverage(const std::vector<std::uint8_t>& masks);

// Of a weekday mask: whether Saturday and Sunday are both off, and the first and the last day
// off (Monday 0; for a mask with a day off).
inline bool FreeWeekendMask(std::uint8_t mask) {
  return (mask & 0x60) == 0;
}
inline int FirstDayOff(std::uint8_t mask) {
  return std::countr_zero(~unsigned(mask) & 0x7F);
}
inline int LastDayOff(std::uint8_t mask) {
  return 31 - std::countl_zero(~unsigned(mask) & 0x7F);
}

// A line of the instance text format's problem, with what is wrong on it.
struct InstanceOutcome {
  std::optional<RotationProblem> problem;
  std::string error;  // empty when problem is set
};

// Reads an instance in the public benchmark text format (lines starting with '#' are headings).
InstanceOutcome ReadRotationInstance(std::string_view text);

// What is wrong with a problem's numbers before any search (negative counts, a requirement
// over the lines, a minimum over its maximum...), or nothing.
std::optional<std::string> ProblemError(const RotationProblem& problem);

}  // namespace quorvel::rotation
