// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Days-off pattern codes, their classes, and the four exchange tables of the
// consecutive-days-off strategy. Owns no state; the tables are built once and shared read-only.
#include <array>
#include <cstdint>
#include <span>

namespace quorvel {

using PatternCode = std::int16_t;

inline constexpr int kPatternCodeLimit = 568;  // codes lie in 1..567

// The day-off digits of a code, ascending. Returns how many there are.
struct PatternDigits {
  std::array<int, 3> day{};
  int count = 0;
};
constexpr PatternDigits DigitsOf(int code) {
  PatternDigits d;
  if (code >= 100) {
    d.day = {code / 100, code / 10 - 10 * (code / 100), code % 10};
    d.count = 3;
  } else if (code >= 10) {
    d.day = {code / 10, code % 10, 0};
    d.count = 2;
  } else {
    d.day = {code, 0, 0};
    d.count = 1;
  }
  return d;
}

// Bit d set for each day off d (bit 0 unused).
constexpr unsigned DayMaskOf(int code) {
  PatternDigits d = DigitsOf(code);
  unsigned m = 0;
  for (int i = 0; i < d.count; ++i) m |= 1u << d.day[i];
  return m;
}

// The patterns of a workweek length (4: 35 three-day codes, 5: 21 two-day, 6: 7 single days),
// ascending.
std::span<const PatternCode> PatternSet(int workweekLength);

// Whether the code is a well-formed days-off pattern with the given number of days off.
bool IsPatternOfSize(int code, int daysOff);

// Adjacency is cyclic: Sunday touches Monday.
bool IsConsecutive(int code);
// Three-day patterns with exactly one adjacent pair.
bool Is21Split(int code);
// Three-day patterns with no adjacent pair.
bool Is111Split(int code);
// Two-day patterns not adjacent with both days Monday..Friday.
bool IsSplitWeekdays(int code);

struct ExchangeRule {
  std::array<PatternCode, 3> given{};  // unused third entry is 0 in pair rows
  std::array<PatternCode, 3> received{};
};

struct ExchangeTables {
  std::array<ExchangeRule, 203> PairExchangeTable4{};
  std::array<ExchangeRule, 7> TripleExchangeTable4{};
  std::array<ExchangeRule, 56> PairExchangeTable5{};
  std::array<ExchangeRule, 7> TripleExchangeTable5{};
  // What the rule produced, for checking the tables: rows found and ties it could not settle.
  std::size_t pairRowsFound4 = 0, pairRowsFound5 = 0;
  int unsettledTies = 0;
};

// Produced by their rule at compile time; constant for the whole run.
const ExchangeTables& GetExchangeTables();

}  // namespace quorvel
