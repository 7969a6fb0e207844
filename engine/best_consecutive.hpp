// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The most combinations with consecutive days off that a week allows, found exactly in integer
// arithmetic, and the consecutive counts of a grouping that reaches it. Knows nothing of the
// engine's state or the screen; the engine's steps call it.
#include <array>
#include <cstdint>
#include <span>

#include "pattern_tables.hpp"

namespace quorvel {

// What every grouping of a week must keep: `total` combinations, each with `daysOff` days off
// (3 for a 4-day workweek, 2 for a 5-day one), and day d (1..7) off in exactly off[d] of them.
// Needs 0 <= off[d] <= total and the off[d] summing to daysOff * total.
struct DaysOffDemand {
  int daysOff = 2;
  std::int32_t total = 0;
  std::array<std::int32_t, 8> off{};
};

// The consecutive pattern whose days off start on day `first` (1..7) and run on cyclically:
// 67 and 17 for first = 6 and 7 with two days off, 167 and 127 with three.
PatternCode ConsecutiveFrom(int daysOff, int first);

// The greatest number of combinations with consecutive days off over all groupings.
std::int32_t MostConsecutive(const DaysOffDemand& demand);

// How many combinations each consecutive pattern gets, indexed by its first day off (1..7),
// in a grouping with `most` (= MostConsecutive) consecutive combinations: the consecutive
// patterns are served in `order` (the site's ranking; other codes are passed over), each
// getting as many combinations as still leave `most` reachable. The rest of the demand can
// then be grouped in any way, and no way of grouping it has consecutive days off.
std::array<std::int32_t, 8> ConsecutiveCountsReaching(const DaysOffDemand& demand,
                                                      std::int32_t most,
                                                      std::span<const PatternCode> order);

}  // namespace quorvel
