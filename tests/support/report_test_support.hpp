// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Test support for the report channel: a dialogue that records what the user is shown, and a
// fixture with an engine loaded from the shipped settings file and a request to a file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "reports/report_channel.hpp"
#include "settings/settings_file.hpp"
#include "tests/support/memory_outputs.hpp"
#include "tests/support/test_files.hpp"
#include "tests/support/week_support.hpp"
#include "text/utf8_text.hpp"

namespace quorvel {

// A report kind in a test's failure message, as its number.
inline std::ostream& operator<<(std::ostream& out, ReportKind kind) {
  return out << "report kind " << static_cast<int>(kind);
}

}  // namespace quorvel

namespace quorvel::testing {

// A message as the user sees it: its text and the dialog's kind (its buttons).
struct Message {
  std::string text;
  int kind;
};

// Records what the user is shown and answers questions in turn (OK or Retry when the answers
// run out); the Stop button is `stop`, which the channel forgets when a writer starts.
class RecordingDialogue : public ReportDialogue {
 public:
  std::vector<Message> messages;
  std::vector<Answer> answers;
  std::vector<std::string> progress;
  std::function<void()> onEvents;
  int eventsRun = 0;
  bool stop = false;
  MemoryPrinter printer;
  std::vector<ReportKind> printerKinds;  // the report kind of every document begun
  MemoryClipboard clipboard;

  Answer Ask(Question question, std::string_view text) override {
    messages.push_back({std::string(text), MessageKindOf(question)});
    if (answers.empty()) return question == Question::ReplaceFile ? Answer::Ok : Answer::Retry;
    const Answer a = answers.front();
    answers.erase(answers.begin());
    return a;
  }
  void Tell(std::string_view text) override { messages.push_back({std::string(text), kMessageOk}); }
  void ShowProgress(std::string_view text, double) override { progress.emplace_back(text); }
  void LetEventsRun() override {
    ++eventsRun;
    if (onEvents) onEvents();
  }
  bool StopRequested() const override { return stop; }
  void ForgetStopRequest() override { stop = false; }
  ReportOutput* Printer(ReportKind kind) override {
    printerKinds.push_back(kind);
    return &printer;
  }
  ClipboardPort* Clipboard() override { return &clipboard; }
};

// Splits a report into its lines at CR LF (a final CR LF ends the last line).
inline std::vector<std::string> Lines(const std::string& text) {
  return SplitCrLfLines(text);
}

class ReportTest : public ::testing::Test {
 protected:
  ScheduleEngine engine;
  StoredRunBoxes boxes;
  ReportRequest request;  // the settings file's first values, to OUT.TXT, no header
  RecordingDialogue dialogue;
  ReportOutcome outcome;  // of the last report
  std::filesystem::path dir;

  void SetUp() override {
    const SettingsOutcome loaded = ReadSettingsFile(QUORVEL_SOURCE_DIR "/QRVLWIN.INI");
    ASSERT_TRUE(loaded.ok) << loaded.message;
    ApplySettings(loaded.data, engine);
    request = MakeReportRequest(MakeReportSettings(loaded.data), ReportKind::Summary);
    request.ReportHeader.clear();
    dir = testing::FreshScratchDirectory("quorvel_reports");
    request.FileName = (dir / "OUT.TXT").string();
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  void Calculate(std::vector<int> runs, int workweek = 5) {
    CalculateWeek(engine, boxes, std::move(runs), workweek);
  }

  std::filesystem::path File(const std::string& name) const { return dir / name; }

  std::vector<std::string> Messages() const {
    std::vector<std::string> m;
    for (const auto& x : dialogue.messages) m.push_back(x.text);
    return m;
  }

  ReportEnding Produce(ReportKind kind, ReportDestination destination = ReportDestination::File) {
    request.Kind = kind;
    request.Destination = destination;
    outcome = ProduceReport(engine, request, dialogue);
    return outcome.ending;
  }

  // Produces the report to OUT.TXT and returns its bytes.
  std::string ProduceFile(ReportKind kind) {
    std::filesystem::remove(dir / "OUT.TXT");
    Produce(kind);
    return ReadAll(dir / "OUT.TXT");
  }
};

}  // namespace quorvel::testing
