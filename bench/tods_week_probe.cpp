// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The reader's side of bench/tods_bench.sh: reads the week of a feed and prints the runs of
// each day, then the milliseconds the reading took (the start of the process left out), as
// the peers in bench/tods_feed.py do, then the kilobytes the process's peak resident memory
// grew by while reading (what the reader used, without the program's own start).
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "tods/tods_feed.hpp"

// A "VmRSS:" or "VmHWM:" line of /proc/self/status, in kilobytes.
long StatusKilobytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with(field)) return std::stol(line.substr(field.size()));
  return 0;
}

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: tods_week_probe FEED YYYY-MM-DD\n");
    return 2;
  }
  const std::array<std::string, 8> dayNames{"", "Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};
  const long before = StatusKilobytes("VmRSS:");
  const auto t0 = std::chrono::steady_clock::now();
  const quorvel::TodsOutcome outcome = quorvel::ReadTodsWeek({argv[1], argv[2], {}, {}}, dayNames);
  const auto t1 = std::chrono::steady_clock::now();
  if (!outcome.ok()) {
    std::fprintf(stderr, "tods_week_probe: %s\n", outcome.problem.c_str());
    return 1;
  }
  for (int d = 1; d <= 7; ++d) std::printf(d < 7 ? "%d " : "%d\n", outcome.week.RunTotal(d));
  std::printf("%.0f\n", std::chrono::duration<double, std::milli>(t1 - t0).count());
  std::printf("%ld\n", StatusKilobytes("VmHWM:") - before);
  return 0;
}
