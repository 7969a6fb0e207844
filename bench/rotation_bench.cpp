// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Rotation timings, printed as tables (one core, no threads):
//   rotation_bench classic DIR [SEED] Example1..20 of DIR, each timed to its exact answer and
//                                     to the end of the preferences (at most 10 s)
//   rotation_bench folder DIR [SECS [SEED]]  every *.txt instance of DIR: how many are decided
//                                     within SECS (default 10) and how fast
//   rotation_bench weeks [COUNT]      COUNT (default 50) realistic weeks of about 5,000
//                                     combinations (busy weekdays, lighter weekends), fixed
//                                     lines: time, and the longest stretch without a free
//                                     weekend against its lower bound
// SEED (default 0) is the SAT solver's random seed: the times vary with it, so take a few.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/schedule_engine.hpp"
#include "rotation/rotation_solver.hpp"
#include "rotation/week_lines.hpp"

namespace {

namespace fs = std::filesystem;
using namespace quorvel::rotation;
using Clock = std::chrono::steady_clock;

// Elapsed wall time, not processor time. The steady clock can't be set back, so the difference is
// never negative.
double Seconds(Clock::time_point from) {
  return std::chrono::duration<double>(Clock::now() - from).count();
}

// Returns an empty optional after printing the reason to stderr; each caller decides what a bad
// file means. A file that can't be opened gives empty text, which goes to the parser like any
// other.
std::optional<RotationProblem> Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  InstanceOutcome read = ReadRotationInstance(s.str());
  if (!read.problem) std::fprintf(stderr, "%s: %s\n", file.c_str(), read.error.c_str());
  return read.problem;
}

struct Timed {
  RotationAnswer answer;
  double seconds;
};

// Only the SolveRotation call lies between the two clock readings, so reading files and building
// the problem stay out of the figure. The preferences are left out unless asked for, which leaves
// the plain question of whether a rotation exists.
Timed Solve(const RotationProblem& p, double limit, bool preferences, int seed = 0) {
  const auto start = Clock::now();
  RotationAnswer a =
      SolveRotation(p, {.timeLimitSeconds = limit, .preferences = preferences, .seed = seed});
  return {std::move(a), Seconds(start)};
}

// The preferences are searched until proven or this limit.
constexpr double kPreferenceSeconds = 10;

int Classic(const fs::path& dir, int seed) {
  // With line buffering each finished row shows at once even when the output goes to a file or
  // pipe, since later instances may take a minute.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  std::printf("%-12s %5s %6s %10s %10s %8s %6s\n", "instance", "lines", "answer", "exact s",
              "prefs s", "stretch", "bound");
  double worst = 0;
  for (int n = 1; n <= 20; ++n) {
    const auto p = Read(dir / ("Example" + std::to_string(n) + ".txt"));
    // One unreadable instance ends the whole run with exit code 1, unlike Folder, which goes on to
    // the next file.
    if (!p) return 1;
    // Each instance is solved twice from scratch: first for the bare answer with up to 60 s, then
    // with the preferences. Only the first time counts towards the slowest figure.
    const Timed exact = Solve(*p, 60, false, seed);
    const Timed pref = Solve(*p, kPreferenceSeconds, true, seed);
    worst = std::max(worst, exact.seconds);
    std::printf("Example%-5d %5d %6s %10.3f %10.3f ", n, p->lines, StatusName(exact.answer.status),
                exact.seconds, pref.seconds);
    if (pref.answer.status == RotationStatus::Found)
      std::printf("%7d%s %6d\n", pref.answer.figures.longestWithoutFreeWeekend,
                  pref.answer.spreadProven ? "*" : " ", pref.answer.figures.stretchLowerBound);
    else
      std::printf("%7s  %6s\n", StatusName(pref.answer.status), "");
  }
  std::printf("slowest exact answer %.3f s (* the shortest stretch possible, proven)\n", worst);
  return 0;
}

int Folder(const fs::path& dir, double limit, int seed) {
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ".txt") files.push_back(e.path());
  // Directory iteration has no set order; sorting by path makes runs comparable.
  std::sort(files.begin(), files.end());
  int found = 0, none = 0, undecided = 0;
  std::vector<double> decided;
  for (const fs::path& f : files) {
    const auto p = Read(f);
    // A skipped file still counts in files.size(), so the three counts printed below can add up to
    // less than the number of instances.
    if (!p) continue;
    const Timed t = Solve(*p, limit, false, seed);
    switch (t.answer.status) {
      case RotationStatus::Found:
        ++found;
        // Only Found and None times are kept. An undecided time says little more than the limit
        // itself and would blur the mean and median.
        decided.push_back(t.seconds);
        break;
      case RotationStatus::None:
        ++none;
        decided.push_back(t.seconds);
        break;
      case RotationStatus::Undecided:
        ++undecided;
        break;
    }
  }
  std::sort(decided.begin(), decided.end());
  double sum = 0;
  for (double s : decided) sum += s;
  std::printf("%zu instances: %d found, %d none, %d undecided within %.1f s\n", files.size(), found,
              none, undecided, limit);
  // The test keeps the division and back() off an empty vector. The median of an even number is
  // the upper middle value: with 4 sorted times it is index 2, the third smallest.
  if (!decided.empty())
    std::printf("decided: mean %.3f s, median %.3f s, slowest %.3f s\n", sum / decided.size(),
                decided[decided.size() / 2], decided.back());
  return 0;
}

int Weeks(int count) {
  // The fixed seed draws the same weeks on each run with the same standard library, so timings can
  // be compared.
  std::mt19937 rng(26);
  std::normal_distribution<double> weekday(4150, 120), saturday(2700, 250), sunday(2100, 250);
  int within = 0, exactBound = 0, found = 0;
  double worst = 0, sum = 0;
  int combinations = 0;
  for (int w = 0; w < count; ++w) {
    // Index 0 is Monday here, 5 Saturday and 6 Sunday. On average a week has 5 * 4150 + 2700 +
    // 2100 = 25550 runs, and 25550 / 5 workdays gives about 5110 combinations.
    std::array<int, 7> runs{};
    for (int d = 0; d < 5; ++d) runs[std::size_t(d)] = int(weekday(rng));
    runs[5] = int(saturday(rng));
    runs[6] = int(sunday(rng));
    // A new engine for each week carries nothing over. Runs, display and options are all set
    // before Recalculate, and WeekRotationProblem then takes the calculated week from the engine.
    quorvel::ScheduleEngine engine;
    quorvel::StoredRunBoxes boxes;
    boxes.SetRuns(runs);
    engine.SetDisplay(&boxes);
    engine.WorkweekLength = 5;
    engine.MaximizeConsecutive = 1;
    engine.Recalculate();
    const RotationProblem p = WeekRotationProblem(engine, WeekLines::Fixed);
    combinations += p.lines;
    const Timed t = Solve(p, 60, true);
    worst = std::max(worst, t.seconds);
    sum += t.seconds;
    if (t.answer.status != RotationStatus::Found) {
      std::printf("week %d (%d lines): %s %s\n", w, p.lines, StatusName(t.answer.status),
                  t.answer.reason.value_or("").c_str());
      // Such a week is left out of the stretch counts, but its time is already in the mean and the
      // slowest figure.
      continue;
    }
    ++found;
    const RotationFigures& f = t.answer.figures;
    // The comparisons add 0 or 1. With a lower bound of 6, a stretch of 7 counts here but not in
    // the next line, and a stretch of 6 counts in both.
    within += f.longestWithoutFreeWeekend <= f.stretchLowerBound + 1;
    exactBound += f.longestWithoutFreeWeekend == f.stretchLowerBound;
  }
  std::printf(
      "%d weeks, %d combinations on average: %d found; longest stretch within 1 of its "
      "lower bound in %d, at it in %d; mean %.4f s, slowest %.4f s\n",
      count, combinations / std::max(count, 1), found, within, exactBound, sum / count, worst);
  return 0;
}

}  // namespace

// Exit code 2 means the arguments fit none of the modes. The numbers go through atoi and atof, so
// text that is no number reads as 0.
int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "classic" && (argc == 3 || argc == 4))
    return Classic(argv[2], argc == 4 ? std::atoi(argv[3]) : 0);
  if (mode == "folder" && argc >= 3 && argc <= 5)
    return Folder(argv[2], argc >= 4 ? std::atof(argv[3]) : 10.0,
                  argc == 5 ? std::atoi(argv[4]) : 0);
  if (mode == "weeks" && argc <= 3) return Weeks(argc == 3 ? std::atoi(argv[2]) : 50);
  std::fprintf(
      stderr,
      "usage: rotation_bench classic DIR [SEED] | folder DIR [SECONDS [SEED]] | weeks [COUNT]\n");
  return 2;
}
