// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The main window under the offscreen platform: a digit typed into Text_We until the seven
// result labels hold the new result (a full week, 4-day, strategy on, by the exchange tables
// and by the best possible for arguments 0 and 1), and start-up to the
// window shown against a bare Qt window, each started as its own process.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "mainscreen/main_window.hpp"
#include "platform/window_helpers.hpp"
#include "tests/support/fake_services.hpp"

extern char** environ;

namespace {

using namespace quorvel;

void BM_DigitIntoWednesday(benchmark::State& state) {
  SettingsData settings = ReadSettingsFile(QUORVEL_SOURCE_DIR "/QRVLWIN.INI").data;
  settings.WorkweekLength = 4;
  settings.MaximizeConsecutive = 1;
  settings.ConsecutiveStrategy = static_cast<std::int16_t>(state.range(0));
  ScheduleEngine engine;
  ApplySettings(settings, engine);
  SharedSwitches switches;
  testing::CountingBeeper beeper;
  testing::RecordingMessages messages;
  MainWindow window({engine, settings, switches, messages, beeper, nullptr, nullptr, {}});
  ShowActive(window);
  if (!QTest::qWaitForWindowActive(&window)) state.SkipWithError("window not active");
  const char* days[] = {"Text_Mo", "Text_Tu", "Text_We", "Text_Th",
                        "Text_Fr", "Text_Sa", "Text_Su"};
  const char* totals[] = {"1187", "1203", "1179", "1212", "1255", "643", "412"};
  for (int i = 0; i < 7; ++i) window.findChild<QLineEdit*>(days[i])->setText(totals[i]);
  auto* we = window.findChild<QLineEdit*>("Text_We");
  we->setFocus();
  auto* extras = window.findChild<QLabel*>("Label_Statistics2");

  std::vector<double> samples;
  int digit = 0;
  for (auto _ : state) {
    we->setCursorPosition(1);
    we->setSelection(1, 1);  // the digit replaces the second one: always a new total
    const char key = static_cast<char>('0' + (digit++ % 10));
    const auto start = std::chrono::steady_clock::now();
    QTest::keyClick(window.windowHandle(), key);
    const auto end = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(extras->text().size());
    const double seconds = std::chrono::duration<double>(end - start).count();
    state.SetIterationTime(seconds);
    samples.push_back(seconds);
  }
  std::sort(samples.begin(), samples.end());
  state.counters["median_ms"] = samples.empty() ? 0 : samples[samples.size() / 2] * 1e3;
}
BENCHMARK(BM_DigitIntoWednesday)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(5000);

double StartProcess(const char* mode) {
  const char* argv[] = {QUORVEL_STARTUP_PROBE, mode, QUORVEL_SOURCE_DIR "/QRVLWIN.INI", nullptr};
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
    return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  const auto end = std::chrono::steady_clock::now();
  return WIFEXITED(status) && WEXITSTATUS(status) == 0
             ? std::chrono::duration<double>(end - start).count()
             : -1;
}

// Both kinds of start-up alternate in one loop, so both see the same machine state.
void BM_StartUpSideBySide(benchmark::State& state) {
  std::vector<double> bare, mainWindow;
  for (auto _ : state) {
    bare.push_back(StartProcess("bare"));
    mainWindow.push_back(StartProcess("quorvel"));
    state.SetIterationTime(mainWindow.back());
    if (bare.back() < 0 || mainWindow.back() < 0) state.SkipWithError("a start-up failed");
  }
  std::sort(bare.begin(), bare.end());
  std::sort(mainWindow.begin(), mainWindow.end());
  const double b = bare[bare.size() / 2], m = mainWindow[mainWindow.size() / 2];
  state.counters["bare_median_ms"] = b * 1e3;
  state.counters["main_median_ms"] = m * 1e3;
  state.counters["ratio"] = m / b;
}
BENCHMARK(BM_StartUpSideBySide)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
