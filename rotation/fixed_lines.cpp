// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Fixed lines by the work blocks at the joins.
//
// For a line with days off, f is its first day off and l its last (Monday 0). Line a may
// precede line b exactly when (6 - l_a) + f_b <= M, that is f_b <= e_a with e_a = l_a + M - 6:
// the successor's first day off is bounded by the predecessor alone. Two counts are necessary:
//  - every line needs a predecessor of its own: for each day t, at least as many lines with
//    e >= t as lines with f >= t;
//  - the cycle must pass from the lines with f <= t to those with f > t: some line with f <= t
//    has e at least the smallest f above t.
// With M >= 6, e >= l >= f, so a line may always be followed by one whose first day off is no
// later. A free weekend line (Saturday and Sunday off) has e = M >= 6 and may be followed by
// any line; the line before it needs e >= its f. Lines in falling order of first day off always
// chain; what is left is to climb back up: from the lowest line, take each time the reachable
// line that reaches furthest. That climb fails only where the second count fails, so the two
// counts decide. The roster is dealt as segments, each a free weekend line and then its share
// of the others, falling and then climbing to the next free weekend line: the segments are
// dealt evenly, which spreads the free weekends.
#include "rotation/fixed_lines.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <numeric>

namespace quorvel::rotation {

namespace {

struct LineShape {
  std::uint8_t mask;
  int f, l;  // first and last day off
  int e;     // the latest first day off a successor may have
  bool freeWeekend;
};

// The longest run of working days inside a line, between two of its days off.
int InnerWork(std::uint8_t mask) {
  int longest = 0, run = 0;
  bool seenOff = false;
  for (int d = 0; d < kDays; ++d) {
    if ((mask >> d) & 1) {
      ++run;
    } else {
      if (seenOff) longest = std::max(longest, run);
      seenOff = true;
      run = 0;
    }
  }
  return longest;
}

}  // namespace

bool FixedLinesFastPathApplies(const RotationProblem& p) {
  if (p.fixedLines.empty() || p.shifts.size() != 1 || !p.forbidden.empty() || p.weekendRule)
    return false;
  if (std::max(p.minWork, p.shifts[0].minBlock) > 1 || p.minOff > 1) return false;
  // A line has a working day and a day off, so a days-off block spans at most two lines.
  if (p.maxOff < 12 || LongestWorkAllowed(p) < 6) return false;
  return std::all_of(p.fixedLines.begin(), p.fixedLines.end(), [](std::uint8_t m) {
    const int days = std::popcount(unsigned(m));
    return days >= 1 && days <= 6;
  });
}

std::optional<RotationAnswer> SolveFixedLines(const RotationProblem& p) {
  const int M = LongestWorkAllowed(p);
  RotationAnswer answer;
  answer.status = RotationStatus::None;
  if (auto reason = CountingReason(p)) {
    answer.reason = reason;
    return answer;
  }
  std::vector<LineShape> lines;
  for (std::uint8_t m : p.fixedLines) {
    const LineShape s{m, FirstDayOff(m), LastDayOff(m), LastDayOff(m) + M - 6, FreeWeekendMask(m)};
    if (p.workDaysPerLine && std::popcount(unsigned(m)) != *p.workDaysPerLine) {
      answer.reason = "a combination works " + std::to_string(std::popcount(unsigned(m))) +
                      " days, not " + std::to_string(*p.workDaysPerLine);
      return answer;
    }
    if (InnerWork(m) > M) {
      answer.reason = "a combination works " + std::to_string(InnerWork(m)) +
                      " days in a row, more than " + std::to_string(M);
      return answer;
    }
    lines.push_back(s);
  }
  const int n = int(lines.size());
  // The two counts.
  for (int t = 0; t < kDays; ++t) {
    int reach = 0, need = 0;
    for (const LineShape& s : lines) {
      reach += s.e >= t;
      need += s.f >= t;
    }
    if (reach < need) {
      answer.reason = std::to_string(need) + " lines have their first day off on " + kDayNames[t] +
                      " or later, but only " + std::to_string(reach) +
                      " lines can come before such a line without more than " + std::to_string(M) +
                      " working days in a row";
      return answer;
    }
  }
  for (int t = 0; t + 1 < kDays; ++t) {
    int above = kDays, reach = -1;
    bool below = false;
    for (const LineShape& s : lines) {
      if (s.f > t) above = std::min(above, s.f);
      if (s.f <= t) {
        below = true;
        reach = std::max(reach, s.e);
      }
    }
    if (!below || above == kDays || reach >= above) continue;
    int shortest = 1 << 20;
    for (const LineShape& s : lines)
      if (s.f <= t) shortest = std::min(shortest, 6 - s.l + above);
    answer.reason = std::string("no combination bridges the lines with a first day off on ") +
                    kDayNames[t] + (t == 0 ? "" : " or earlier") + " and those with it on " +
                    kDayNames[above] + " without " + std::to_string(shortest) +
                    " working days in a row (at most " + std::to_string(M) + ")";
    return answer;
  }

  // Dealing: free weekend lines head the segments; the others are dealt round them by
  // falling first day off, so that each segment gets a like mix, and each segment is ordered
  // to end on a line that can come before the next head. A segment that cannot is joined to
  // the next one; with no segment left that works, one order of all lines is made.
  auto byF = [&](int a, int b) { return lines[std::size_t(a)].f > lines[std::size_t(b)].f; };
  // The lines of `set` falling by first day off, then a climb from the lowest: each next line
  // the one reachable with the latest reach, until the reach is `target`. Empty when it cannot.
  auto climbOrder = [&](std::vector<int> set, int target) -> std::optional<std::vector<int>> {
    if (set.empty()) return set;
    std::sort(set.begin(), set.end(), byF);
    std::vector<int> chain = {set.back()};
    set.pop_back();
    int reach = lines[std::size_t(chain.back())].e;
    while (reach < target) {
      std::size_t best = set.size();
      for (std::size_t k = 0; k < set.size(); ++k) {
        const LineShape& y = lines[std::size_t(set[k])];
        if (y.f <= reach && (best == set.size() || y.e > lines[std::size_t(set[best])].e)) best = k;
      }
      if (best == set.size() || lines[std::size_t(set[best])].e <= reach) return std::nullopt;
      chain.push_back(set[best]);
      reach = lines[std::size_t(set[best])].e;
      set.erase(set.begin() + std::ptrdiff_t(best));
    }
    set.insert(set.end(), chain.begin(), chain.end());
    return set;
  };
  std::vector<int> heads, closers, others;
  int latestHead = 0;
  for (const LineShape& s : lines)
    if (s.freeWeekend) latestHead = std::max(latestHead, s.f);
  for (int i = 0; i < n; ++i) {
    const LineShape& s = lines[std::size_t(i)];
    (s.freeWeekend ? heads : s.e >= latestHead ? closers : others).push_back(i);
  }
  std::vector<int> order;
  order.reserve(std::size_t(n));
  bool dealt = false;
  const std::size_t h = heads.size(), segments = std::min(h, closers.size());
  if (segments > 0) {
    // The heads whose segments get lines are spread round the cycle, each segment closed by
    // a closer of its own (the spare closers go with the others). A segment's lines fall by
    // first day off and each can come before its closer, so every join holds. The others go,
    // those reaching least first, each to the smallest segment whose closer it can precede.
    std::sort(closers.begin(), closers.end(), byF);
    std::vector<int> closerOf(segments);
    // Alternate closers that follow anything with picky ones, so both spread round.
    for (std::size_t k = 0; k < segments; ++k)
      closerOf[k] = closers[(k % 2 == 0 ? k / 2 : closers.size() - 1 - k / 2)];
    std::vector<bool> used(std::size_t(n), false);
    for (int c : closerOf) used[std::size_t(c)] = true;
    for (int c : closers)
      if (!used[std::size_t(c)]) others.push_back(c);
    std::sort(others.begin(), others.end(),
              [&](int a, int b) { return lines[std::size_t(a)].e < lines[std::size_t(b)].e; });
    // Segments grouped by the first day off of their closer; within a group, smallest first.
    using Entry = std::pair<std::size_t, std::size_t>;  // (size, segment)
    std::array<std::vector<Entry>, kDays> groups;
    auto later = [](const Entry& a, const Entry& b) { return a > b; };
    for (std::size_t k = 0; k < segments; ++k)
      groups[std::size_t(lines[std::size_t(closerOf[k])].f)].push_back({0, k});
    for (auto& g : groups) std::make_heap(g.begin(), g.end(), later);
    std::vector<std::vector<int>> body(segments);
    bool placedAll = true;
    for (int x : others) {
      const int reach = std::min(lines[std::size_t(x)].e, kDays - 1);
      std::size_t bestGroup = kDays;
      for (int t = 0; t <= reach; ++t) {
        const auto& g = groups[std::size_t(t)];
        if (!g.empty() && (bestGroup == kDays || g.front().first < groups[bestGroup].front().first))
          bestGroup = std::size_t(t);
      }
      if (bestGroup == kDays) {
        placedAll = false;
        break;
      }
      auto& g = groups[bestGroup];
      std::pop_heap(g.begin(), g.end(), later);
      body[g.back().second].push_back(x);
      ++g.back().first;
      std::push_heap(g.begin(), g.end(), later);
    }
    if (placedAll) {
      std::vector<int> segmentAt(h, -1);
      for (std::size_t k = 0; k < segments; ++k) segmentAt[k * h / segments] = int(k);
      for (std::size_t k = 0; k < h; ++k) {
        order.push_back(heads[k]);
        if (segmentAt[k] < 0) continue;
        std::vector<int>& b = body[std::size_t(segmentAt[k])];
        std::sort(b.begin(), b.end(), byF);
        order.insert(order.end(), b.begin(), b.end());
        order.push_back(closerOf[std::size_t(segmentAt[k])]);
      }
      dealt = true;
    }
  }
  if (!dealt) {
    // One order of all lines: falling, then a climb back to the first.
    std::vector<int> all(static_cast<std::size_t>(n));
    std::iota(all.begin(), all.end(), 0);
    std::sort(all.begin(), all.end(), byF);
    auto o = climbOrder(all, lines[std::size_t(all.front())].f);
    if (!o) return std::nullopt;
    order = std::move(*o);
  }
  if (int(order.size()) != n) return std::nullopt;
  // Each join, by the rule above.
  for (int i = 0; i < n; ++i) {
    const LineShape& a = lines[std::size_t(order[std::size_t(i)])];
    const LineShape& b = lines[std::size_t(order[std::size_t((i + 1) % n)])];
    if (b.f > a.e) return std::nullopt;
  }
  answer.status = RotationStatus::Found;
  answer.grid.assign(std::size_t(n) * kDays, 0);
  for (int i = 0; i < n; ++i)
    for (int d = 0; d < kDays; ++d)
      if ((lines[std::size_t(order[std::size_t(i)])].mask >> d) & 1)
        answer.grid[std::size_t(i * kDays + d)] = 1;
  answer.figures = FiguresOf(p, answer.grid);
  answer.spreadProven =
      answer.figures.longestWithoutFreeWeekend <= answer.figures.stretchLowerBound;
  if (!CheckRotation(p, answer.grid).empty()) return std::nullopt;
  return answer;
}

}  // namespace quorvel::rotation
