/*
 * Runs real reports against a scripted host and keeps what they show, print, copy or write for a
 * test to check. The fixture loads the engine and settings before each test, Calculate fills the
 * schedule, and Produce forms one report through a new channel. Engine, settings and host are
 * shared by the reports of one test, so records and changed settings carry over from one report to
 * the next unless the test resets them.
 */
#pragma once
// Test support for the report channel: a host that records what it is asked and told, and a
// fixture with an engine loaded from the shipped settings file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "reports/memory_outputs.hpp"
#include "reports/report_channel.hpp"
#include "reports/utf8_text.hpp"
#include "settings/settings_file.hpp"
#include "tests/test_files.hpp"

namespace quorvel::testing {

struct Message {
  std::string text;
  int kind;
};

// Box texts are plain members that a test sets before a report and the channel reads through the
// overrides.
class RecordingHost : public ReportHost {
 public:
  std::vector<Message> messages;
  std::vector<int> answers;  // given in turn; 1 when they run out
  std::vector<std::string> progress;
  std::function<void()> onEvents;
  int eventsRun = 0, busyEntered = 0, busyLeft = 0, refocused = 0, beeps = 0;
  std::string header, fileName;
  std::array<std::string, 8> weekdayBox;
  MemoryPrinter printer;
  MemoryClipboard clipboard;

  int ShowMessage(std::string_view text, int kind) override {
    messages.push_back({std::string(text), kind});
    if (answers.empty()) return 1;
    // Answers are used up from the front: with {2, 3} queued, three messages are answered 2, 3 and
    // then 1.
    const int a = answers.front();
    answers.erase(answers.begin());
    return a;
  }
  void ShowProgress(std::string_view text, double) override { progress.emplace_back(text); }
  void LetEventsRun() override {
    // Counted before the callback runs, so onEvents can act on a given turn, such as the third, by
    // looking at eventsRun.
    ++eventsRun;
    if (onEvents) onEvents();
  }
  void EnterBusyState() override { ++busyEntered; }
  void LeaveBusyState() override { ++busyLeft; }
  void RefocusEntryBox() override { ++refocused; }
  void WarningBeep() override { ++beeps; }
  std::string HeaderBoxText() const override { return header; }
  void SetHeaderBoxText(std::string_view text) override { header = text; }
  std::string FileNameBoxText() const override { return fileName; }
  // Indexed by weekday 1 to 7 without a check; element 0 is not a day.
  std::string WeekdayBoxText(Weekday d) const override { return weekdayBox[d]; }
  // The printer and clipboard belong to this host, so the pointers are good only while it lives.
  ReportOutput* Printer() override { return &printer; }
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
  ReportSettings settings;
  RecordingHost host;
  std::filesystem::path dir;
  std::size_t clipboardCapacity = kClipboardCapacity;

  void SetUp() override {
    const SettingsOutcome loaded = ReadSettingsFile(QUORVEL_SOURCE_DIR "/QRVLWIN.INI");
    // A failed load ends SetUp here, before the engine or the scratch directory is set up.
    ASSERT_TRUE(loaded.ok) << loaded.message;
    ApplySettings(loaded.data, engine);
    settings = MakeReportSettings(loaded.data);
    // Tests start with an empty header instead of the settings file's default.
    settings.ReportHeader.clear();
    dir = testing::FreshScratchDirectory("quorvel_reports");
    host.fileName = (dir / "OUT.TXT").string();
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  void Calculate(std::vector<int> runs, int workweek = 5) {
    engine.WorkweekLength = static_cast<std::int16_t>(workweek);
    engine.SetPriorityText("3241567");
    boxes.SetRuns(runs);
    // The engine is given the boxes, already holding the runs, before it recalculates.
    engine.SetDisplay(&boxes);
    engine.Recalculate();
  }

  std::filesystem::path File(const std::string& name) const { return dir / name; }

  std::vector<std::string> Messages() const {
    std::vector<std::string> m;
    for (const auto& x : host.messages) m.push_back(x.text);
    return m;
  }

  ReportOutcome Produce(int kind, int destination = kToFile) {
    settings.ReportKind = kind;
    settings.ReportDestination = destination;
    ReportChannel channel(engine, settings, host);
    // The capacity must be set before ProduceReport; a test changes clipboardCapacity to make a
    // report run out of room.
    channel.ClipboardCapacity = clipboardCapacity;
    return channel.ProduceReport();
  }

  // Produces the report to OUT.TXT and returns its bytes.
  std::string ProduceFile(int kind) {
    // The old file goes first, so bytes of an earlier report cannot pass for this one's. The
    // result is read from OUT.TXT, so host.fileName must still name it.
    std::filesystem::remove(dir / "OUT.TXT");
    Produce(kind);
    return ReadAll(dir / "OUT.TXT");
  }
};

}  // namespace quorvel::testing
