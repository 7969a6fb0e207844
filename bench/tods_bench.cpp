// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a big TODS feed: 200,000 run events (20,000 runs of ten events under four services,
// some fields quoted), made at start under the build directory, read into a week's runs.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tods/tods_feed.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int kRuns = 20000, kEventsPerRun = 10;

// The feed is made on the first call and its path kept for later ones. The three streams are
// closed when the lambda returns, so the files are complete before a reader opens them.
const fs::path& FeedDirectory() {
  static const fs::path dir = [] {
    const fs::path d = fs::path(QUORVEL_BENCH_DIR) / "tods-bench-feed";
    fs::create_directories(d);
    std::ofstream calendar(d / "calendar.txt", std::ios::binary);
    calendar << "service_id,monday,tuesday,wednesday,thursday,friday,saturday,sunday,start_date,"
                "end_date\r\n"
                "WK,1,1,1,1,1,0,0,20260101,20261231\r\nSA,0,0,0,0,0,1,0,20260101,20261231\r\n"
                "SU,0,0,0,0,0,0,1,20260101,20261231\r\nXW,1,1,1,1,0,0,0,20260101,20261231\r\n";
    std::ofstream dates(d / "calendar_dates.txt", std::ios::binary);
    // In this format type 2 takes a service off a date and type 1 adds it. Both dates lie in the
    // Monday-to-Sunday week of 2026-03-04, so the benchmark also covers exceptions.
    dates << "service_id,date,exception_type\r\nWK,20260304,2\r\nXW,20260308,1\r\n";
    std::ofstream events(d / "run_events.txt", std::ios::binary);
    events << "service_id,run_id,event_sequence,event_type,job_type,start_location,end_location,"
              "start_time,end_time,block_id,trip_id\r\n";
    const char* services[] = {"WK", "SA", "SU", "XW"};
    for (int r = 0; r < kRuns; ++r) {
      // Spreads the starts from 04:00 to just before 18:00 without random numbers; run 1 starts at
      // 04:00:37.
      const int start = 4 * 3600 + (r * 37) % (14 * 3600);
      for (int e = 0; e < kEventsPerRun; ++e) {
        // Events of 45 minutes follow each other without a gap, 7.5 hours in all. Late runs pass
        // midnight with hours above 23: run 1362 starts at 17:59:54 and ends at 25:29:54.
        const int from = start + e * 2700, to = from + 2700;
        char times[40];
        std::snprintf(times, sizeof times, "%02d:%02d:%02d,%02d:%02d:%02d", from / 3600,
                      from / 60 % 60, from % 60, to / 3600, to / 60 % 60, to % 60);
        // The services take turns, so each gets 5,000 runs. The start location holds a comma and
        // must be quoted.
        events << services[r % 4] << ',' << 1000 + r << ',' << e + 1 << ','
               << (e == 0 ? "Sign-in" : "Operator") << ','
               << (r % 10 == 0 ? "Mechanic" : "Operator") << ",\"STOP " << e << ", NORTH\",STOP "
               << e + 1 << ',' << times << ",B" << r / 3 << ",T" << r * kEventsPerRun + e << "\r\n";
      }
    }
    return d;
  }();
  return dir;
}

// Days count from 1 for Monday, so entry 0 is only a filler.
const std::array<std::string, 8> kDayNames{"", "Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};

void BM_ReadTodsWeek200kEvents(benchmark::State& state) {
  // Calling FeedDirectory before the loop keeps the making of the files out of the timing.
  const quorvel::TodsRequest request{FeedDirectory().string(), "2026-03-04", std::nullopt, {}};
  for (auto _ : state) {
    const quorvel::TodsOutcome outcome = quorvel::ReadTodsWeek(request, kDayNames);
    if (!outcome.ok()) state.SkipWithError(outcome.problem.c_str());
    // Uses the result, so that the compiler can't drop the work as unneeded.
    benchmark::DoNotOptimize(outcome.week.RunTotal(1));
  }
  // Lets the library print a rate in events per second.
  state.SetItemsProcessed(state.iterations() * kRuns * kEventsPerRun);
}
BENCHMARK(BM_ReadTodsWeek200kEvents)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
