// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Recalculate on a typical week and on a worst case (4-day, strategy on, large uneven totals),
// and each of 10,000 random weeks timed on its own, with the best possible consecutive days off.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <random>
#include <vector>

#include "engine/schedule_engine.hpp"

namespace {

using quorvel::ScheduleEngine;
using quorvel::StoredRunBoxes;

void RunRecalculate(benchmark::State& state, int workweek, int consecutive,
                    const std::array<int, 7>& runs) {
  ScheduleEngine engine;
  StoredRunBoxes boxes;
  boxes.SetRuns(runs);
  engine.SetDisplay(&boxes);
  engine.WorkweekLength = static_cast<std::int16_t>(workweek);
  engine.MaximizeConsecutive = static_cast<std::int16_t>(consecutive);
  for (auto _ : state) {
    engine.Recalculate();
    benchmark::DoNotOptimize(engine.Result.TotalCombinations);
  }
}

void BM_RecalculateTypicalWeek(benchmark::State& state) {
  RunRecalculate(state, 5, 0, {120, 118, 121, 119, 125, 64, 41});
}
void BM_RecalculateWorstCase(benchmark::State& state) {
  RunRecalculate(state, 4, 1, {99999, 73518, 99999, 12345, 88888, 99999, 5432});
}
// Totals that make the day-capping scan restart hundreds of times.
void BM_RecalculateWorstCaseCapping(benchmark::State& state) {
  RunRecalculate(state, 4, 1, {99999, 3, 99999, 61234, 7, 99999, 45678});
}

// 10,000 random weeks of both lengths with totals up to 99,999 (some near the top, some with
// zeros) and the two weeks where the exchange tables fall furthest short, Maximize
// consecutive on, with strategy state.range(0). Each week is timed alone, best of a few tries
// so that an interrupt does not count as the week's cost; the counters are the median and the
// slowest week, in microseconds.
void BM_RecalculateRandomWeeks(benchmark::State& state) {
  struct Week {
    int workweek;
    std::array<int, 7> runs;
  };
  std::vector<Week> weeks = {{4, {2873, 2873, 2873, 2873, 2873, 993, 1918}},
                             {5, {2243, 2209, 2401, 2341, 2264, 1651, 698}}};
  std::mt19937 rng(2026);
  std::uniform_int_distribution<int> any(0, 99999), high(95000, 99999), coin(0, 3);
  for (int i = 0; i < 10000; ++i) {
    Week w{i % 2 == 0 ? 4 : 5, {}};
    for (int& r : w.runs) r = i % 3 == 0 ? high(rng) : coin(rng) == 0 ? 0 : any(rng);
    weeks.push_back(w);
  }
  ScheduleEngine engine;
  StoredRunBoxes boxes;
  engine.SetDisplay(&boxes);
  engine.MaximizeConsecutive = 1;
  engine.ConsecutiveStrategy = static_cast<std::int16_t>(state.range(0));
  std::vector<double> micros(weeks.size());
  for (auto _ : state) {
    for (std::size_t i = 0; i < weeks.size(); ++i) {
      engine.WorkweekLength = static_cast<std::int16_t>(weeks[i].workweek);
      boxes.SetRuns(weeks[i].runs);
      double best = 1e9;
      for (int attempt = 0; attempt < 3; ++attempt) {
        const auto start = std::chrono::steady_clock::now();
        engine.Recalculate();
        const auto end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(engine.Result.BestConsecutive);
        best = std::min(best, std::chrono::duration<double, std::micro>(end - start).count());
      }
      micros[i] = best;
    }
  }
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["worst_us"] = micros.back();
  state.counters["weeks"] = static_cast<double>(micros.size());
}

BENCHMARK(BM_RecalculateRandomWeeks)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecalculateTypicalWeek)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_RecalculateWorstCase)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_RecalculateWorstCaseCapping)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
