// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the settings file reader with whole files, and the recalculation over every file it
// takes: a file is either refused with a message or gives values within the model, and the
// engine then accounts for every run of every day in each workweek and strategy.
#include <algorithm>
#include <array>
#include <cstdint>
#include <set>

#include "engine/schedule_engine.hpp"
#include "fuzz/fuzz_support.hpp"
#include "settings/settings_file.hpp"

namespace quorvel::fuzz {
namespace {

template <std::size_t N>
bool IsRanking(const std::array<PatternCode, N>& order, int workweek) {
  const auto set = PatternSet(workweek);
  std::set<int> seen(order.begin(), order.end());
  return set.size() == N && seen.size() == N &&
         std::all_of(order.begin(), order.end(),
                     [&](PatternCode c) { return IsPatternOfSize(c, 7 - workweek); });
}

void CheckResult(const ScheduleEngine& e) {
  const ScheduleResult& r = e.Result;
  std::int32_t runs = 0, combos = 0, extras = 0;
  for (Weekday d = 1; d <= 7; ++d) {
    runs += r.DailyRuns[d];
    extras += r.ExtrasPerDay[d];
    QUORVEL_FUZZ_CHECK(r.ExtrasPerDay[d] >= 0);
    // The combinations that work a day and its extras are that day's runs.
    std::int32_t working = r.ExtrasPerDay[d];
    for (PatternCode c : PatternSet(e.WorkweekLength))
      if ((DayMaskOf(c) >> d & 1u) == 0) working += r.CombinationCount[c];
    QUORVEL_FUZZ_CHECK(working == r.DailyRuns[d]);
  }
  for (std::int32_t count : r.CombinationCount) {
    QUORVEL_FUZZ_CHECK(count >= 0);
    combos += count;
  }
  QUORVEL_FUZZ_CHECK(runs == r.TotalRuns);
  QUORVEL_FUZZ_CHECK(combos == r.TotalCombinations);
  QUORVEL_FUZZ_CHECK(extras == r.TotalExtras);
}

}  // namespace
}  // namespace quorvel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorvel;
  using namespace quorvel::fuzz;
  const MemoryFile file(std::string_view(reinterpret_cast<const char*>(data), size));
  const SettingsOutcome s = ReadSettingsFile(file.Path());
  if (!s.ok) {
    QUORVEL_FUZZ_CHECK(s.message.rfind("Cannot start.", 0) == 0);
    return 0;
  }
  const SettingsData& d = s.data;
  QUORVEL_FUZZ_CHECK(d.ReportDestination >= 1 && d.ReportDestination <= 3);
  QUORVEL_FUZZ_CHECK(d.WorkweekLength >= 4 && d.WorkweekLength <= 6);
  QUORVEL_FUZZ_CHECK(d.MaximizeConsecutive == 0 || d.MaximizeConsecutive == 1);
  QUORVEL_FUZZ_CHECK(d.SoundOn == 0 || d.SoundOn == 1);
  QUORVEL_FUZZ_CHECK(IsRanking(d.PatternOrder4, 4) && IsRanking(d.PatternOrder5, 5) &&
                     IsRanking(d.PatternOrder6, 6));

  ScheduleEngine engine;
  ApplySettings(d, engine);
  QUORVEL_FUZZ_CHECK(engine.PrioritiesValid == 1);
  // Run totals from the file's bytes, so that each file is calculated its own way.
  std::uint32_t hash = 2166136261u;
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619u;
  std::array<int, 7> runs{};
  for (int& r : runs) {
    r = static_cast<int>(hash % 41);
    hash = hash * 1103515245u + 12345u;
  }
  if (hash % 5 == 0) runs[hash % 7] = kMaxDailyRuns;
  StoredRunBoxes boxes;
  boxes.SetRuns(runs);
  engine.SetDisplay(&boxes);
  for (int workweek = 4; workweek <= 6; ++workweek) {
    // Without consecutive days off, and with them by either strategy.
    for (int consecutive = 0; consecutive <= 2; ++consecutive) {
      engine.WorkweekLength = static_cast<std::int16_t>(workweek);
      engine.MaximizeConsecutive = static_cast<std::int16_t>(consecutive > 0);
      engine.ConsecutiveStrategy = static_cast<std::int16_t>(consecutive == 2);
      engine.SetPriorityText(d.DefaultExtraDayPriority[static_cast<std::size_t>(workweek)]);
      engine.Recalculate();
      CheckResult(engine);
    }
  }
  return 0;
}
