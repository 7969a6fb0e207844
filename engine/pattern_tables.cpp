// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Pattern sets and classes, and the exchange tables built by their rule.
#include "pattern_tables.hpp"

#include <algorithm>
#include <bit>

namespace quorvel {
namespace {

// Holds the valid days-off codes and derives the pair exchange tables from them at compile time.
// Codes become day masks, and the classes follow from counting days and cyclic neighbours in a
// mask. BuildPairTable tries the ways to share out the days of two patterns, keeps the one with
// the most consecutive patterns and asks a tie list when several are equal; MakeTables adds the
// fixed triple rows. Row order is part of the result, because the engine applies the rows in
// sequence.
constexpr std::array<PatternCode, 35> kSet4 = {
    123, 124, 125, 126, 127, 134, 135, 136, 137, 145, 146, 147, 156, 157, 167, 234, 235, 236,
    237, 245, 246, 247, 256, 257, 267, 345, 346, 347, 356, 357, 367, 456, 457, 467, 567};
constexpr std::array<PatternCode, 21> kSet5 = {12, 13, 14, 15, 16, 17, 23, 24, 25, 26, 27,
                                               34, 35, 36, 37, 45, 46, 47, 56, 57, 67};
constexpr std::array<PatternCode, 7> kSet6 = {1, 2, 3, 4, 5, 6, 7};

// Number of cyclically adjacent pairs among the days of a mask.
constexpr int AdjacentPairs(unsigned mask) {
  int pairs = 0;
  for (int d = 1; d <= 7; ++d) {
    int next = d == 7 ? 1 : d + 1;
    if ((mask >> d & 1u) && (mask >> next & 1u)) ++pairs;
  }
  return pairs;
}

// Bits are read from Monday up, so digits come out ascending as in the sets: the run from Sunday
// to Tuesday becomes 127.
constexpr int CodeOfMask(unsigned mask) {
  int code = 0;
  for (int d = 1; d <= 7; ++d)
    if (mask >> d & 1u) code = code * 10 + d;
  return code;
}

// Days in one run have one adjacent pair fewer than days: 127 has 2 pairs for 3 days, 125 only 1.
// A single day is excluded explicitly, since its 0 pairs would match.
constexpr bool ConsecutiveMask(unsigned mask) {
  const int days = std::popcount(mask);
  return days >= 2 && AdjacentPairs(mask) == days - 1;
}

constexpr bool ConsecutiveCode(int code) {
  return ConsecutiveMask(DayMaskOf(code));
}

// Whether each set of days (bit d for day d) is consecutive, worked out once: the pair tables
// look it up for every division they try, which keeps their compile-time evaluation within
// what every compiler allows by default.
constexpr std::array<bool, 256> kConsecutiveByMask = [] {
  std::array<bool, 256> table{};
  for (unsigned mask = 0; mask < table.size(); ++mask) table[mask] = ConsecutiveMask(mask);
  return table;
}();

// Where two divisions of a pair's days tie for the most consecutive patterns, the chosen one.
struct Tie {
  PatternCode p1, p2, p3, p4;
};
constexpr Tie kTies4[] = {
    {124, 137, 127, 134}, {124, 235, 123, 245}, {124, 236, 123, 246}, {125, 137, 127, 135},
    {125, 237, 127, 235}, {126, 147, 124, 167}, {126, 157, 125, 167}, {126, 237, 127, 236},
    {134, 236, 123, 346}, {134, 237, 123, 347}, {134, 245, 124, 345}, {137, 267, 167, 237},
    {145, 346, 134, 456}, {145, 356, 135, 456}, {147, 267, 167, 247}, {156, 267, 126, 567},
    {156, 367, 136, 567}, {156, 457, 145, 567}, {157, 367, 137, 567}, {157, 467, 147, 567},
    {235, 346, 236, 345}, {235, 347, 237, 345}, {245, 347, 247, 345}, {245, 356, 235, 456},
    {256, 457, 245, 567}, {256, 467, 246, 567}, {346, 457, 347, 456}, {356, 467, 346, 567},
};
constexpr Tie kTies5[] = {
    {13, 25, 12, 35}, {13, 26, 12, 36}, {14, 27, 17, 24}, {14, 35, 13, 45}, {15, 27, 17, 25},
    {15, 46, 14, 56}, {16, 37, 13, 67}, {16, 47, 14, 67}, {24, 36, 26, 34}, {24, 37, 27, 34},
    {25, 46, 24, 56}, {26, 57, 25, 67}, {35, 47, 37, 45}, {36, 57, 35, 67},
};

template <std::size_t N, std::size_t T>
constexpr std::size_t BuildPairTable(std::span<const PatternCode> set, const Tie (&ties)[T],
                                     std::array<ExchangeRule, N>& table, int& unsettledTies) {
  std::size_t row = 0;
  for (std::size_t i = 0; i < set.size(); ++i) {
    for (std::size_t j = i + 1; j < set.size(); ++j) {
      const PatternCode p1 = set[i], p2 = set[j];
      const unsigned m1 = DayMaskOf(p1), m2 = DayMaskOf(p2);
      const unsigned both = m1 & m2, either = m1 | m2, once = either & ~both;
      const int days = std::popcount(m1);
      const int had = kConsecutiveByMask[m1] + kConsecutiveByMask[m2];
      // Days off twice go to both new patterns; the days off once are shared out (the second
      // pattern then has as many days as the first).
      int best = had;
      // Three-day patterns without a common day give the most divisions, 20, and each occurs twice
      // with sides swapped, so at most 10 distinct pairs are stored.
      std::array<std::pair<int, int>, 16> winners{};
      std::size_t winnerCount = 0;
      // Walks all subsets of the days off once, downwards. The end test comes after the body so
      // that the empty set is tried too; going on from 0 would wrap around to the full set.
      for (unsigned sub = once;; sub = (sub - 1) & once) {
        const unsigned a = both | sub, b = both | (once & ~sub);
        const int gain = kConsecutiveByMask[a] + kConsecutiveByMask[b];
        // Demanding a strict gain lets the engine repeat the rows until none applies: each move
        // raises the number of consecutive patterns, so the repetition ends.
        if (gain > had && gain >= best && std::popcount(a) == days) {
          int p3 = CodeOfMask(a), p4 = CodeOfMask(b);
          if (p3 > p4) std::swap(p3, p4);
          if (gain > best) {
            best = gain;
            winnerCount = 0;
          }
          const auto end = winners.begin() + static_cast<std::ptrdiff_t>(winnerCount);
          // Each division turns up again with its sides swapped; having been sorted, it is
          // recognised here and does not pass for a tie.
          if (std::find(winners.begin(), end, std::pair{p3, p4}) == end)
            winners[winnerCount++] = {p3, p4};
        }
        if (sub == 0) break;
      }
      if (winnerCount == 0) continue;
      std::pair<int, int> chosen = winners[0];
      if (winnerCount > 1) {
        // 124+137 can become 123+147 or 127+134, each with one consecutive pattern; the list picks
        // the second. Without an entry the first winner found stays and the tie is counted.
        const Tie* tie = std::find_if(std::begin(ties), std::end(ties),
                                      [&](const Tie& t) { return t.p1 == p1 && t.p2 == p2; });
        if (tie == std::end(ties))
          ++unsettledTies;
        else
          chosen = {tie->p3, tie->p4};
      }
      // Rows beyond the array are counted but not stored, so the returned number shows when the
      // size does not fit.
      if (row < N) {
        table[row].given = {p1, p2, 0};
        table[row].received = {static_cast<PatternCode>(chosen.first),
                               static_cast<PatternCode>(chosen.second), 0};
      }
      ++row;
    }
  }
  return row;
}

constexpr ExchangeTables MakeTables() {
  ExchangeTables t;
  t.pairRowsFound4 = BuildPairTable(kSet4, kTies4, t.PairExchangeTable4, t.unsettledTies);
  t.pairRowsFound5 = BuildPairTable(kSet5, kTies5, t.PairExchangeTable5, t.unsettledTies);
  // In the first row no two of 125, 167 and 234 gain by trading, but all three together become
  // 123, 127 and 456: three consecutive patterns instead of two.
  t.TripleExchangeTable4 = {{
      {{125, 167, 234}, {123, 127, 456}},
      {{127, 236, 345}, {123, 234, 567}},
      {{123, 347, 456}, {167, 234, 345}},
      {{145, 234, 567}, {127, 345, 456}},
      {{167, 256, 345}, {123, 456, 567}},
      {{127, 456, 367}, {167, 234, 567}},
      {{123, 147, 567}, {127, 167, 345}},
  }};
  t.TripleExchangeTable5 = {{
      {{16, 23, 45}, {12, 34, 56}},
      {{12, 34, 57}, {17, 23, 45}},
      {{17, 23, 46}, {12, 34, 67}},
      {{12, 35, 67}, {17, 23, 56}},
      {{17, 24, 56}, {12, 45, 67}},
      {{13, 45, 67}, {17, 34, 56}},
      {{27, 34, 56}, {23, 45, 67}},
  }};
  return t;
}

}  // namespace

// An unsupported length yields an empty span, so loops over it do nothing.
std::span<const PatternCode> PatternSet(int workweekLength) {
  switch (workweekLength) {
    case 4:
      return kSet4;
    case 5:
      return kSet5;
    case 6:
      return kSet6;
    default:
      return {};
  }
}

// Searching the set also rejects digits out of order or repeated, such as 576 or 11.
bool IsPatternOfSize(int code, int daysOff) {
  const auto set = PatternSet(7 - daysOff);
  return std::find(set.begin(), set.end(), code) != set.end();
}

bool IsConsecutive(int code) {
  return ConsecutiveCode(code);
}

bool Is21Split(int code) {
  return std::popcount(DayMaskOf(code)) == 3 && AdjacentPairs(DayMaskOf(code)) == 1;
}

bool Is111Split(int code) {
  return std::popcount(DayMaskOf(code)) == 3 && AdjacentPairs(DayMaskOf(code)) == 0;
}

// 0xC0 covers bits 6 and 7, Saturday and Sunday: 15 qualifies, 16 does not.
bool IsSplitWeekdays(int code) {
  const unsigned mask = DayMaskOf(code);
  return std::popcount(mask) == 2 && AdjacentPairs(mask) == 0 && (mask & 0xC0u) == 0;
}

// Produced by the rule while compiling: nothing to build at start-up.
constexpr ExchangeTables kExchangeTables = MakeTables();

const ExchangeTables& GetExchangeTables() {
  return kExchangeTables;
}

}  // namespace quorvel
