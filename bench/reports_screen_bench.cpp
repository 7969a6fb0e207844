// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The biggest reports (99,999 runs every day, 5-day week) from the reports screen, with its
// progress label and window events after every item:
//  - the signup sheet to a file, beside quorvel-calc writing the same file (target: at most
//    2x quorvel-calc's time);
//  - the assignment list to the clipboard, beside the same report to a file (target: at most
//    3x the file's time, and peak memory added during the report under 3x the report's size).
//   reports_screen_bench [QUORVEL_CALC] [WORK_DIR]    (best of ROUNDS rounds, default 3)
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/beep.hpp"
#include "platform/clipboard.hpp"
#include "platform/message_protocol.hpp"
#include "platform/text_printer.hpp"
#include "platform/window_services.hpp"
#include "reports/report_settings.hpp"
#include "reportscreen/reports_screen.hpp"
#include "settings/settings_file.hpp"
#include "settings/shared_switches.hpp"
#include "tests/support/fake_services.hpp"

namespace {

using namespace quorvel;
namespace fs = std::filesystem;

double Seconds(const std::function<void()>& work) {
  const auto t0 = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

double Best(int rounds, const std::function<void()>& before, const std::function<void()>& work) {
  double best = 1e9;
  for (int r = 0; r < rounds; ++r) {
    before();
    best = std::min(best, Seconds(work));
  }
  return best;
}

// Kilobytes of a /proc/self/status line ("VmRSS", "VmHWM").
long StatusKb(const char* field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::string(field).size() + 1);
  return -1;
}

// Starts the peak-memory mark afresh at the present size, where the kernel allows it; where
// not, the figure below is the peak of the whole run, an upper bound.
void ResetPeak() {
  std::ofstream("/proc/self/clear_refs") << "5";
}

std::string Quoted(const std::string& s) {
  return "'" + s + "'";
}

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  const std::string calc = argc > 1 ? argv[1] : QUORVEL_CALC;
  const fs::path work = fs::absolute(
      argc > 2 ? fs::path(argv[2]) : fs::path(QUORVEL_BENCH_DIR) / "reports-screen-bench");
  const int rounds = std::getenv("ROUNDS") ? std::max(1, std::atoi(std::getenv("ROUNDS"))) : 3;
  fs::create_directories(work);
  const std::string settingsFile = QUORVEL_SOURCE_DIR "/QRVLWIN.INI";
  const std::string header = "Benchmark schedule";

  // One run information file for all seven days: 99,999 lines of 80 characters (cut to 66).
  const fs::path runs = work / "runs.txt";
  if (!fs::exists(runs) || fs::file_size(runs) == 0) {
    std::ofstream out(runs, std::ios::binary);
    char line[128];
    for (int i = 1; i <= 99999; ++i) {
      std::snprintf(line, sizeof line,
                    "Run %05d  report 05:%02d  relief 13:%02d  8:00 hours  pay 8:20  depot "
                    "North-East\r\n",
                    i, i % 60, (i * 7) % 60);
      out << line;
    }
  }

  const SettingsOutcome loaded = ReadSettingsFile(settingsFile);
  if (!loaded.ok) {
    std::fprintf(stderr, "%s\n", loaded.message.c_str());
    return 1;
  }
  ScheduleEngine engine;
  ApplySettings(loaded.data, engine);
  engine.WorkweekLength = 5;
  StoredRunBoxes boxes;
  boxes.SetRuns(std::array<int, 7>{99999, 99999, 99999, 99999, 99999, 99999, 99999});
  engine.SetDisplay(&boxes);
  engine.Recalculate();

  ReportSettings settings = MakeReportSettings(loaded.data);
  settings.ReportHeader = header;
  SharedSwitches switches;
  switches.SoundOn = 0;
  testing::RecordingMessages messages;
  messages.onShow = [&] { std::fprintf(stderr, "message: %s\n", messages.MessageText.c_str()); };
  testing::CountingBeeper beeper;
  testing::RecordingHelp help{switches};
  SystemTextPrinter printer;
  SystemClipboard clipboard;
  ReportsScreen screen({engine, settings, switches, messages, beeper, help, printer, clipboard},
                       {});
  screen.OpenScreen();
  for (int n = kMondayBox; n <= kEntryBoxCount; ++n)
    screen.EntryBox(n)->setText(QString::fromStdString(runs.string()));

  auto fromScreen = [&](ReportKind kind, ReportDestination destination, const fs::path& file) {
    settings.Destination = destination;
    screen.EntryBox(kFileNameBox)->setText(QString::fromStdString(file.string()));
    screen.StartReport(kind);
  };

  // The signup sheet: the screen beside quorvel-calc, the same bytes.
  const fs::path calcSignup = work / "calc.SUS", screenSignup = work / "screen.SUS";
  std::string command = Quoted(calc) + " --settings " + Quoted(settingsFile) +
                        " --runs 99999,99999,99999,99999,99999,99999,99999 --workweek 5" +
                        " --header " + Quoted(header) + " --report signup --force --output " +
                        Quoted(calcSignup.string());
  for (int d = 1; d <= 7; ++d) command += " --run-file " + std::to_string(d) + "=" + Quoted(runs);
  double calcTime = 1e9, screenTime = 1e9;
  for (int r = 0; r < rounds; ++r) {
    fs::remove(calcSignup);
    fs::remove(screenSignup);
    calcTime = std::min(calcTime, Seconds([&] {
                          if (std::system(command.c_str()) != 0)
                            std::fprintf(stderr, "calc failed\n");
                        }));
    screenTime = std::min(screenTime, Seconds([&] {
                            fromScreen(ReportKind::Signup, ReportDestination::File, screenSignup);
                          }));
  }
  const bool same =
      fs::exists(calcSignup) && fs::exists(screenSignup) &&
      fs::file_size(calcSignup) == fs::file_size(screenSignup) &&
      std::system(("cmp -s " + Quoted(calcSignup) + " " + Quoted(screenSignup)).c_str()) == 0;

  // The assignment list: to a file, then to the clipboard, from the screen.
  const fs::path assignment = work / "screen.ASG";
  const double fileTime = Best(
      rounds, [&] { fs::remove(assignment); },
      [&] { fromScreen(ReportKind::Assignment, ReportDestination::File, assignment); });
  const auto bytes = static_cast<double>(fs::file_size(assignment));
  double clipTime = 1e9, peakAdded = 0;
  for (int r = 0; r < rounds; ++r) {
    clipboard.Empty();
    ResetPeak();
    const long base = StatusKb("VmRSS");
    clipTime = std::min(clipTime, Seconds([&] {
                          fromScreen(ReportKind::Assignment, ReportDestination::Clipboard, {});
                        }));
    peakAdded = std::max(peakAdded, static_cast<double>(StatusKb("VmHWM") - base) * 1024.0);
  }
  const QByteArray copied = QGuiApplication::clipboard()->mimeData()->data("text/plain");
  std::string fileBytes;
  {
    std::ifstream in(assignment, std::ios::binary);
    fileBytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  const bool sameCopy = fileBytes == std::string_view(copied.constData(), copied.size());

  std::printf("%-34s %12s %9s %9s %7s %7s\n", "report", "bytes", "base_s", "screen_s", "ratio",
              "target");
  std::printf("%-34s %12.0f %9.3f %9.3f %7.2f %7s %s\n", "signup sheet: calc | screen file",
              static_cast<double>(fs::exists(screenSignup) ? fs::file_size(screenSignup) : 0),
              calcTime, screenTime, screenTime / calcTime, "<=2", same ? "same bytes" : "DIFFER");
  std::printf("%-34s %12.0f %9.3f %9.3f %7.2f %7s %s\n", "assignment: screen file | clipboard",
              bytes, fileTime, clipTime, clipTime / fileTime, "<=3",
              sameCopy ? "same bytes" : "DIFFER");
  std::printf("%-34s %12.0f %9s %9.1f %7.2f %7s\n", "assignment clipboard peak memory MB", bytes,
              "", peakAdded / 1048576.0, peakAdded / bytes, "<3");
  std::printf("messages shown: %zu\n", messages.shown.size());
  return 0;
}
