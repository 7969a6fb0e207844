// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The rotation solver. The roster is encoded as clauses: one variable per cell and shift, the
// daily requirement and the working days of a line as exact counts, block lengths as clauses
// over windows of cells (read round the cycle), forbidden successions as clauses over two or
// three cells. The solver's "unsatisfiable" is the proof that no roster exists. The
// preferences are then improved one step at a time under assumptions: a longest stretch
// without a free weekend of L lines is "every L + 1 lines in a row hold a free weekend".
#include "rotation/rotation_solver.hpp"

#include <algorithm>
#include <chrono>
#include <map>

#include "rotation/fixed_lines.hpp"
#include "rotation/sat_encoding.hpp"

namespace quorvel::rotation {

const char* StatusName(RotationStatus status) {
  switch (status) {
    case RotationStatus::Found:
      return "found";
    case RotationStatus::None:
      return "none";
    case RotationStatus::Undecided:
      break;
  }
  return "undecided";
}

namespace {

// Beyond this many fixed lines the general search's encoding is too large to be worth trying.
constexpr int kLargestFixedLinesSearch = 400;
// Beyond this many lines the encoding's counts alone would take gigabytes.
constexpr int kLargestGeneralSearch = 1000;

std::string Plural(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The days of one kind (off, or working) cut into blocks of `low` to `high` days: the fewest
// and the most blocks, or nothing when no number of blocks does it.
struct BlockRange {
  long long fewest, most;
};
std::optional<BlockRange> BlocksFor(long long days, long long low, long long high) {
  const long long fewest = (days + high - 1) / high, most = days / low;
  if (fewest > most) return std::nullopt;
  return BlockRange{fewest, most};
}

std::string BlockRule(const char* what, int low, int high) {
  if (low == high) return std::string("blocks of exactly ") + std::to_string(low);
  return std::string(what) + " blocks of " + std::to_string(low) + " to " + std::to_string(high) +
         " days";
}

}  // namespace

std::optional<std::string> CountingReason(const RotationProblem& p) {
  if (auto e = ProblemError(p)) return e;
  const long long cells = 7LL * p.lines;
  long long work = 0;
  for (int r : DailyWork(p)) work += r;
  const long long off = cells - work;
  if (p.workDaysPerLine && work != 1LL * *p.workDaysPerLine * p.lines)
    return "the requirement adds up to " + std::to_string(work) + " working days, but " +
           Plural(p.lines, "line", "lines") + " of " + std::to_string(*p.workDaysPerLine) +
           " working days make " + std::to_string(1LL * *p.workDaysPerLine * p.lines);
  if (!p.fixedLines.empty() && DailyCoverage(p.fixedLines) != DailyWork(p))
    return std::string("the requirement is not the daily coverage of the week's combinations");
  if (off == 0) {
    if (cells > p.maxWork)
      return "every day is a working day: one work block of " + std::to_string(cells) +
             " days, longer than the longest allowed (" + std::to_string(p.maxWork) + ")";
    return std::nullopt;
  }
  if (work == 0) return std::nullopt;  // all off: the block rules decide, below or in search
  const auto offBlocks = BlocksFor(off, p.minOff, p.maxOff);
  if (!offBlocks) {
    std::string why = std::to_string(off) + " days off";
    if (p.minOff == p.maxOff && p.minOff == 2)
      why += " is odd";
    else if (p.minOff == p.maxOff)
      why += " is not a multiple of " + std::to_string(p.minOff);
    else
      why += " do not divide into them";
    return "the days off cannot all be in " + BlockRule("days-off", p.minOff, p.maxOff) + ": " +
           why;
  }
  const auto workBlocks = BlocksFor(work, p.minWork, p.maxWork);
  if (!workBlocks)
    return "the working days cannot all be in " + BlockRule("work", p.minWork, p.maxWork) + ": " +
           std::to_string(work) + " working days do not divide into them";
  auto count = [](const BlockRange& r) {
    return r.fewest == r.most ? std::to_string(r.fewest)
                              : std::to_string(r.fewest) + " to " + std::to_string(r.most);
  };
  // Round the cycle, work blocks and days-off blocks alternate: as many of each.
  if (std::max(offBlocks->fewest, workBlocks->fewest) > std::min(offBlocks->most, workBlocks->most))
    return "work blocks and days-off blocks alternate, so there are as many of each; but the " +
           std::to_string(off) + " days off make " + count(*offBlocks) + " days-off blocks (" +
           BlockRule("days-off", p.minOff, p.maxOff) + ") and the " + std::to_string(work) +
           " working days make " + count(*workBlocks) + " work blocks (" +
           BlockRule("work", p.minWork, p.maxWork) + ")";
  if (p.weekendRule && p.weekendRule->atLeast > 0) {
    const WeekendRule& r = *p.weekendRule;
    // Every line is in `window` windows: window × free weekends >= atLeast × lines.
    const long long needed = (1LL * r.atLeast * p.lines + r.window - 1) / r.window;
    const int most = MostFreeWeekends(p);
    if (needed > most)
      return "the weekend rule (" + std::to_string(r.atLeast) + " in every " +
             std::to_string(r.window) + " lines) needs at least " + std::to_string(needed) +
             " free weekends, but at most " + std::to_string(most) +
             " lines can be off on both Saturday and Sunday";
  }
  return std::nullopt;
}

namespace {

class RosterEncoding {
 public:
  RosterEncoding(const RotationProblem& p, int seed)
      : p(p), S(int(p.shifts.size())), L(std::size_t(p.lines) * kDays) {
    sat.Seed(seed);
    x.resize(L * std::size_t(S));
    w.resize(L);
    for (std::size_t c = 0; c < L; ++c) {
      for (int s = 0; s < S; ++s) x[c * std::size_t(S) + std::size_t(s)] = sat.NewVar();
      if (S == 1) {
        w[c] = x[c];
        continue;
      }
      w[c] = sat.NewVar();
      std::vector<int> any = {-w[c]};
      for (int s = 0; s < S; ++s) {
        any.push_back(X(c, s));
        sat.Clause({-X(c, s), w[c]});
        for (int t = s + 1; t < S; ++t) sat.Clause({-X(c, s), -X(c, t)});
      }
      sat.Clause(any);
    }
    sat.DecideFirst();  // the cells, before the counts' own variables
    for (int s = 0; s < S; ++s)
      for (int d = 0; d < kDays; ++d) {
        std::vector<int> column;
        for (int line = 0; line < p.lines; ++line) column.push_back(X(Cell(line, d), s));
        sat.Exactly(column, p.requirement[std::size_t(s)][std::size_t(d)]);
      }
    const std::array<int, kDays> daily = DailyWork(p);
    if (S > 1)  // implied, and it helps the search: the day's working lines in all
      for (int d = 0; d < kDays; ++d) {
        std::vector<int> column;
        for (int line = 0; line < p.lines; ++line) column.push_back(w[Cell(line, d)]);
        sat.Exactly(column, daily[std::size_t(d)]);
      }
    Blocks([&](std::size_t c) { return w[c]; }, p.minWork, p.maxWork);
    Blocks([&](std::size_t c) { return -w[c]; }, p.minOff, p.maxOff);
    for (int s = 0; s < S; ++s)  // with one shift type, its cells are the working cells
      Blocks([&](std::size_t c) { return X(c, s); }, p.shifts[std::size_t(s)].minBlock,
             p.shifts[std::size_t(s)].maxBlock);
    for (const ForbiddenSuccession& f : p.forbidden)
      for (std::size_t c = 0; c < L; ++c) {
        if (f.dayOffBetween)
          sat.Clause({-X(c, f.first), w[(c + 1) % L], -X((c + 2) % L, f.second)});
        else
          sat.Clause({-X(c, f.first), -X((c + 1) % L, f.second)});
      }
    if (p.workDaysPerLine)
      for (int line = 0; line < p.lines; ++line) {
        std::vector<int> days;
        for (int d = 0; d < kDays; ++d) days.push_back(w[Cell(line, d)]);
        sat.Exactly(days, *p.workDaysPerLine);
      }
    if (!p.fixedLines.empty()) FixedLines();
    // Turning a roster by whole lines gives a roster: when some line has Sunday off, one of
    // them may be taken as the last line.
    if (daily[kDays - 1] < p.lines) sat.Clause({-w[L - 1]});
    fw.resize(std::size_t(p.lines));
    for (int line = 0; line < p.lines; ++line) {
      const int v = sat.NewVar(), sa = w[Cell(line, 5)], su = w[Cell(line, 6)];
      sat.Clause({-v, -sa});
      sat.Clause({-v, -su});
      sat.Clause({sa, su, v});
      fw[std::size_t(line)] = v;
    }
    if (p.weekendRule && p.weekendRule->atLeast > 0)
      for (int first = 0; first < p.lines; ++first) {
        std::vector<int> window;
        for (int k = 0; k < p.weekendRule->window; ++k)
          window.push_back(fw[std::size_t((first + k) % p.lines)]);
        sat.AtLeast(window, p.weekendRule->atLeast);
      }
  }

  Grid Roster() {
    Grid g(L, 0);
    for (std::size_t c = 0; c < L; ++c)
      for (int s = 0; s < S; ++s)
        if (sat.Value(X(c, s))) g[c] = std::int8_t(s + 1);
    return g;
  }

  // A literal that, assumed, keeps the longest stretch without a free weekend to `stretch`.
  int StretchAtMost(int stretch) {
    const int a = sat.NewVar();
    for (int first = 0; first < p.lines; ++first) {
      std::vector<int> clause = {-a};
      for (int k = 0; k <= stretch; ++k) clause.push_back(fw[std::size_t((first + k) % p.lines)]);
      sat.Clause(clause);
    }
    return a;
  }

  // Outputs counting the work blocks at the longest length, up to `limit` + 1 of them.
  std::vector<int> MaxBlockCounter(int limit) {
    const int M = LongestWorkAllowed(p);
    std::vector<int> starts;
    if (std::size_t(M) >= L || M < p.minWork) return starts;
    for (std::size_t c = 0; c < L; ++c) {
      const int b = sat.NewVar();
      std::vector<int> clause = {w[(c + L - 1) % L], b};
      for (int k = 0; k < M; ++k) clause.push_back(-w[(c + std::size_t(k)) % L]);
      sat.Clause(clause);
      starts.push_back(b);
    }
    return sat.Counter(starts, limit);
  }

  SatEncoding sat;

 private:
  int X(std::size_t c, int s) const { return x[c * std::size_t(S) + std::size_t(s)]; }
  std::size_t Cell(int line, int d) const { return std::size_t(line) * kDays + std::size_t(d); }

  // Blocks of cells where lit(c) holds are `low` to `high` long, round the cycle.
  template <typename Lit>
  void Blocks(Lit lit, int low, int high) {
    if (std::size_t(high) < L)
      for (std::size_t c = 0; c < L; ++c) {
        std::vector<int> clause;
        for (int k = 0; k <= high; ++k) clause.push_back(-lit((c + std::size_t(k)) % L));
        sat.Clause(clause);
      }
    for (std::size_t c = 0; c < L; ++c)
      for (int k = 1; k < low && std::size_t(k) < L; ++k)
        sat.Clause({lit((c + L - 1) % L), -lit(c), lit((c + std::size_t(k)) % L)});
  }

  // Every line takes one of the week's working-day masks, each as often as the week has it.
  void FixedLines() {
    std::map<std::uint8_t, int> counts;
    for (std::uint8_t m : p.fixedLines) ++counts[m];
    std::map<std::uint8_t, std::vector<int>> uses;
    for (int line = 0; line < p.lines; ++line) {
      std::vector<int> one;
      for (const auto& [mask, count] : counts) {
        const int y = sat.NewVar();
        for (int d = 0; d < kDays; ++d)
          sat.Clause({-y, ((mask >> d) & 1) ? w[Cell(line, d)] : -w[Cell(line, d)]});
        one.push_back(y);
        uses[mask].push_back(y);
      }
      sat.Clause(one);
      for (std::size_t i = 0; i < one.size(); ++i)
        for (std::size_t j = i + 1; j < one.size(); ++j) sat.Clause({-one[i], -one[j]});
    }
    for (const auto& [mask, count] : counts) sat.Exactly(uses[mask], count);
  }

  const RotationProblem& p;
  int S;
  std::size_t L;
  std::vector<int> x, w, fw;
};

}  // namespace

RotationAnswer SolveRotation(const RotationProblem& p, const SolveOptions& options) {
  using Clock = std::chrono::steady_clock;
  auto secondsFromNow = [](double seconds) {
    return Clock::now() + std::chrono::duration_cast<Clock::duration>(
                              std::chrono::duration<double>(std::max(0.0, seconds)));
  };
  const auto deadline = secondsFromNow(options.timeLimitSeconds);
  RotationAnswer answer;
  if (auto reason = CountingReason(p)) {
    answer.status = RotationStatus::None;
    answer.reason = reason;
    return answer;
  }
  if (options.joinsMethod && FixedLinesFastPathApplies(p)) {
    if (auto fast = SolveFixedLines(p)) return *fast;
    if (p.lines > kLargestFixedLinesSearch) {
      answer.reason =
          "the lines could not be dealt between the free weekends, and the week is too large "
          "for the general search";
      return answer;
    }
  }
  if (p.lines > kLargestGeneralSearch) {
    answer.reason = "the problem is too large for the general search (more than " +
                    std::to_string(kLargestGeneralSearch) + " lines)";
    return answer;
  }
  RosterEncoding enc(p, options.seed);
  const int first = enc.sat.Solve(deadline, {});
  const auto preferenceDeadline = std::min(deadline, secondsFromNow(options.preferenceSeconds));
  if (first == 20) {
    answer.status = RotationStatus::None;
    return answer;
  }
  if (first != 10) {
    answer.reason = "the time limit ended the search";
    return answer;
  }
  answer.status = RotationStatus::Found;
  auto takeRoster = [&] {
    answer.grid = enc.Roster();
    answer.figures = FiguresOf(p, answer.grid);
  };
  takeRoster();
  if (options.preferences) {
    // The spread: try the lower bound first, then halve the gap to the best found.
    const int bound = answer.figures.stretchLowerBound;
    std::vector<int> keep;
    int low = bound, high = answer.figures.longestWithoutFreeWeekend;
    bool stopped = false;
    while (low < high && !stopped) {
      const int mid = low == bound ? low : low + (high - low) / 2;
      const int a = enc.StretchAtMost(mid);
      const int result = enc.sat.Solve(preferenceDeadline, {a});
      if (result == 10) {
        takeRoster();
        high = answer.figures.longestWithoutFreeWeekend;
      } else if (result == 20) {
        low = mid + 1;
      } else {
        stopped = true;
      }
    }
    answer.spreadProven = !stopped;
    if (!stopped) {
      if (high < p.lines) enc.sat.Clause({enc.StretchAtMost(high)});
      const int count = answer.figures.blocksAtMaxWork;
      const auto counter = enc.MaxBlockCounter(count);
      int best = count;
      while (best > 0 && !stopped && !counter.empty()) {
        const int result = enc.sat.Solve(preferenceDeadline, {-counter[std::size_t(best - 1)]});
        if (result == 10) {
          takeRoster();
          best = answer.figures.blocksAtMaxWork;
        } else {
          stopped = result != 20;
          break;
        }
      }
      answer.maxBlocksProven = !stopped;
    }
  }
  if (auto broken = CheckRotation(p, answer.grid); !broken.empty()) {
    // Never hand out a roster that breaks a rule.
    answer.status = RotationStatus::Undecided;
    answer.reason = "the roster found breaks a rule (" + broken.front() + ")";
    answer.grid.clear();
  }
  return answer;
}

}  // namespace quorvel::rotation
