// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The best possible consecutive days off, exactly, by difference constraints.
//
// Why seven numbers are enough. A grouping is `total` sets of `daysOff` distinct days. Fix its
// consecutive combinations: y[i] whose days off start on day i, Y in all, covering day d c[d]
// times. The other K = total - Y combinations must take the off[d] - c[d] days off left on
// each day d, no day twice in one combination. That is possible exactly when
// 0 <= off[d] - c[d] <= K on every day: write the days left in a row, each day's copies side
// by side, and deal them out to the K combinations in turn; each gets daysOff of them and no
// day twice, since no day has more than K copies in a row. (The builder rests on the same
// fact: no day above the combinations still to place.) So some grouping has at least Y
// consecutive combinations iff some whole y >= 0 with sum Y meets, for every day d,
//     c[d] <= off[d]               (the days off are there to take)
//     Y - c[d] <= total - off[d]   (what is left of day d fits into the K others).
//
// Difference constraints. With the prefix sums S[0] = 0, S[k] = y[1] + ... + y[k], S[7] = Y,
// each c[d] is S[d] - S[d - daysOff], or S[d] - S[d - daysOff + 7] + Y where the days wrap
// past Sunday. For a fixed Y each constraint reads S[v] - S[u] <= w with a whole w (y[k] >= 0
// is S[k-1] - S[k] <= 0, and S[7] - S[0] = Y is two of them). Such a system is solvable iff
// the graph with an edge u -> v of weight w for each constraint has no negative cycle, and
// then the shortest distances from any node solve it, in whole numbers.
//
// The search over Y. The real y >= 0 that meet the constraints form a convex set holding
// y = 0, so the Y with a real solution are an interval [0, Ymax], and Ymax <= total (summing
// c[d] <= off[d] gives daysOff * Y <= daysOff * total). Each whole Y in it has a whole
// solution, as above, so bisection over Y with a negative-cycle test finds Ymax exactly.
//
// A grouping that reaches it. With Y = Ymax, the largest y[i] of any solution is the shortest
// distance from S[i-1] to S[i]; fixing y[i] to it leaves the system solvable. Fixing them one
// by one in the site's ranking gives the grouping that prefers higher-ranked consecutive
// patterns. No grouping of what is left can hold a consecutive combination: one more would
// beat Ymax.
//
// All sums stay below 8 * 2 * 7 * 99,999 in magnitude; 64-bit integers hold them with room.
#include "best_consecutive.hpp"

#include <algorithm>
#include <limits>

namespace quorvel {
namespace {

constexpr std::int64_t kUnbounded = std::numeric_limits<std::int64_t>::max() / 4;

struct Edge {
  int from = 0, to = 0;
  std::int64_t weight = 0;  // S[to] - S[from] <= weight
};

// The constraints for one Y; y[i] kept within [lower[i], upper[i]] (upper may be unbounded).
class DifferenceSystem {
 public:
  DifferenceSystem(const DaysOffDemand& demand, std::int64_t y,
                   const std::array<std::int64_t, 8>& lower,
                   const std::array<std::int64_t, 8>& upper) {
    const int m = demand.daysOff;
    for (int d = 1; d <= 7; ++d) {
      const std::int64_t off = demand.off[d], on = demand.total - demand.off[d];
      if (d > m) {  // c[d] = S[d] - S[d-m]
        Add(d - m, d, off);
        Add(d, d - m, on - y);
      } else {  // c[d] = S[d] - S[d-m+7] + Y
        Add(d - m + 7, d, off - y);
        Add(d, d - m + 7, on);
      }
    }
    for (int k = 1; k <= 7; ++k) {
      Add(k, k - 1, -lower[k]);
      if (upper[k] < kUnbounded) Add(k - 1, k, upper[k]);
    }
    Add(0, 7, y);
    Add(7, 0, -y);
  }

  // Bellman-Ford from a source joined to every node by a zero edge: a shortest path has at
  // most seven edges of the graph, so an eighth round that still shortens one finds a cycle.
  bool Solvable() const {
    std::array<std::int64_t, 8> dist{};
    for (int round = 0; round < 8; ++round) {
      if (!Relax(dist)) return true;
    }
    return false;
  }

  // The shortest distance from node `from` to node `to`; the system must be solvable.
  std::int64_t Distance(int from, int to) const {
    std::array<std::int64_t, 8> dist;
    dist.fill(kUnbounded);
    dist[static_cast<std::size_t>(from)] = 0;
    for (int round = 0; round < 7 && Relax(dist); ++round) {
    }
    return dist[static_cast<std::size_t>(to)];
  }

 private:
  std::array<Edge, 32> m_edges{};
  int m_count = 0;

  void Add(int from, int to, std::int64_t weight) {
    m_edges[static_cast<std::size_t>(m_count++)] = Edge{from, to, weight};
  }
  bool Relax(std::array<std::int64_t, 8>& dist) const {
    bool changed = false;
    for (int i = 0; i < m_count; ++i) {
      const Edge& e = m_edges[static_cast<std::size_t>(i)];
      const std::int64_t from = dist[static_cast<std::size_t>(e.from)];
      if (from == kUnbounded) continue;
      std::int64_t& to = dist[static_cast<std::size_t>(e.to)];
      if (from + e.weight < to) {
        to = from + e.weight;
        changed = true;
      }
    }
    return changed;
  }
};

std::array<std::int64_t, 8> NoLimits(std::int64_t value) {
  std::array<std::int64_t, 8> limits;
  limits.fill(value);
  return limits;
}

}  // namespace

PatternCode ConsecutiveFrom(int daysOff, int first) {
  unsigned mask = 0;
  for (int i = 0; i < daysOff; ++i) mask |= 1u << ((first - 1 + i) % 7 + 1);
  int code = 0;
  for (int d = 1; d <= 7; ++d)
    if (mask >> d & 1u) code = code * 10 + d;
  return static_cast<PatternCode>(code);
}

std::int32_t MostConsecutive(const DaysOffDemand& demand) {
  const auto lower = NoLimits(0), upper = NoLimits(kUnbounded);
  std::int32_t reachable = 0, beyond = demand.total + 1;  // Y = reachable is known to work
  while (beyond - reachable > 1) {
    const std::int32_t y = reachable + (beyond - reachable) / 2;
    if (DifferenceSystem(demand, y, lower, upper).Solvable())
      reachable = y;
    else
      beyond = y;
  }
  return reachable;
}

std::array<std::int32_t, 8> ConsecutiveCountsReaching(const DaysOffDemand& demand,
                                                      std::int32_t most,
                                                      std::span<const PatternCode> order) {
  auto lower = NoLimits(0), upper = NoLimits(kUnbounded);
  std::array<bool, 8> fixed{};
  auto fix = [&](int first) {
    if (fixed[static_cast<std::size_t>(first)]) return;
    const std::int64_t largest =
        DifferenceSystem(demand, most, lower, upper).Distance(first - 1, first);
    lower[static_cast<std::size_t>(first)] = upper[static_cast<std::size_t>(first)] = largest;
    fixed[static_cast<std::size_t>(first)] = true;
  };
  for (PatternCode code : order)
    for (int first = 1; first <= 7; ++first)
      if (ConsecutiveFrom(demand.daysOff, first) == code) fix(first);
  for (int first = 1; first <= 7; ++first) fix(first);  // any the ranking left out
  std::array<std::int32_t, 8> counts{};
  for (int first = 1; first <= 7; ++first)
    counts[static_cast<std::size_t>(first)] =
        static_cast<std::int32_t>(lower[static_cast<std::size_t>(first)]);
  return counts;
}

}  // namespace quorvel
