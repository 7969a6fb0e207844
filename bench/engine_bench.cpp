// Recalculate on a typical week and on a worst case (4-day, strategy on, large uneven totals).
#include <benchmark/benchmark.h>

#include <array>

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

BENCHMARK(BM_RecalculateTypicalWeek)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_RecalculateWorstCase)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_RecalculateWorstCaseCapping)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
