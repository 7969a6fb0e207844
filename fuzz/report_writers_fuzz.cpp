// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the report writers over fuzzed run information and name list files: each report is
// produced to a disk file, to standard output and to the clipboard, which must receive the
// same bytes (but for one line end of the summary) with the same messages; a report to the printer
// must show them too.
//
// Input: the report kind, the workweek and strategy, seven run totals (0..15), whether the name
// list is used, the first numbers, two bytes splitting the rest into the run information file
// (every weekday reads it) and the name list.
#include <sstream>
#include <string>
#include <vector>

#include "engine/schedule_engine.hpp"
#include "fuzz/fuzz_support.hpp"
#include "reports/file_output.hpp"
#include "reports/report_channel.hpp"
#include "settings/settings_file.hpp"
#include "tests/support/memory_outputs.hpp"

namespace quorvel::fuzz {
namespace {

class FuzzDialogue : public ReportDialogue {
 public:
  std::vector<std::string> messages;
  testing::MemoryPrinter printer;
  testing::MemoryClipboard clipboard;

  // Replace the file; never retry the printer.
  Answer Ask(Question question, std::string_view text) override {
    messages.emplace_back(text);
    return question == Question::ReplaceFile ? Answer::Ok : Answer::Cancel;
  }
  void Tell(std::string_view text) override { messages.emplace_back(text); }
  void ShowProgress(std::string_view, double) override {}
  ReportOutput* Printer(ReportKind) override { return &printer; }
  ClipboardPort* Clipboard() override { return &clipboard; }
};

struct Produced {
  ReportEnding outcome;
  std::vector<std::string> messages;
  std::string bytes;
};

const SettingsData& ShippedSettings() {
  static const SettingsData data = [] {
    SettingsOutcome s = ReadSettingsFile(QUORVEL_SOURCE_DIR "/QRVLWIN.INI");
    QUORVEL_FUZZ_CHECK(s.ok);
    return s.data;
  }();
  return data;
}

}  // namespace
}  // namespace quorvel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorvel;
  using namespace quorvel::fuzz;
  InputBytes in(data, size);
  const ReportKind kind = kScreenReportKinds[in.Byte() % 5];
  const unsigned week = in.Byte();
  std::vector<int> runs;
  for (int d = 0; d < 7; ++d) runs.push_back(static_cast<int>(in.Byte() % 16));
  const unsigned options = in.Byte();
  const unsigned splitLow = in.Byte(), splitHigh = in.Byte();
  const std::string_view rest = in.Rest();
  const std::size_t split = std::min<std::size_t>(splitLow | splitHigh << 8, rest.size());
  const MemoryFile runFile(rest.substr(0, split)), nameList(rest.substr(split));

  const SettingsData& shipped = ShippedSettings();
  ScheduleEngine engine;
  ApplySettings(shipped, engine);
  engine.WorkweekLength = static_cast<std::int16_t>(4 + week % 3);
  engine.MaximizeConsecutive = static_cast<std::int16_t>(week >> 2 & 1u);
  engine.SetPriorityText("3241567");
  StoredRunBoxes boxes;
  boxes.SetRuns(runs);
  engine.SetDisplay(&boxes);
  engine.Recalculate();

  auto produce = [&](ReportDestination destination, const std::string& fileName,
                     ReportOutput* standardOutput) {
    ReportRequest request = MakeReportRequest(MakeReportSettings(shipped), kind);
    request.Destination = destination;
    request.FirstComboNumber = static_cast<std::int32_t>(options >> 1 & 7u) * 12345;
    request.FirstExtraNumber = static_cast<std::int32_t>(options >> 4) * 6553;
    if (options & 1u) request.SetNameListFile(nameList.Path());
    request.ReportHeader =
        std::string(rest.substr(0, std::min<std::size_t>(rest.size(), week >> 3)));
    request.FileName = fileName;
    request.RunInfoFiles.fill(runFile.Path());
    request.AddDefaultExtension = false;
    request.StandardOutput = standardOutput;
    FuzzDialogue dialogue;
    Produced p{ProduceReport(engine, request, dialogue).ending, dialogue.messages, {}};
    if (destination == ReportDestination::Clipboard) p.bytes = dialogue.clipboard.text;
    if (destination == ReportDestination::Printer)
      p.bytes = std::to_string(dialogue.printer.pages.size());
    return p;
  };

  const MemoryFile file("held data, replaced");
  Produced toFile = produce(ReportDestination::File, file.Path(), nullptr);
  toFile.bytes = file.Bytes();
  std::ostringstream stream;
  StreamOutput standardOutput(stream);
  Produced toStream = produce(ReportDestination::File, "", &standardOutput);
  toStream.bytes = stream.str();
  Produced toClipboard = produce(ReportDestination::Clipboard, "", nullptr);
  Produced toPrinter = produce(ReportDestination::Printer, "", nullptr);

  if (toFile.outcome == ReportEnding::NothingToReport) {
    QUORVEL_FUZZ_CHECK(toFile.messages.empty() &&
                       toStream.outcome == ReportEnding::NothingToReport);
    return 0;
  }
  // The file's replace question comes first, and only there.
  QUORVEL_FUZZ_CHECK(!toFile.messages.empty() && toFile.messages.front().rfind("Replace ", 0) == 0);
  toFile.messages.erase(toFile.messages.begin());
  for (Produced* p : {&toStream, &toClipboard, &toPrinter}) {
    QUORVEL_FUZZ_CHECK(p->outcome == toFile.outcome);
    QUORVEL_FUZZ_CHECK(p->messages == toFile.messages);
  }
  QUORVEL_FUZZ_CHECK(toStream.bytes == toFile.bytes);
  // (The summary without statistics gives the clipboard its filler without a line end.)
  if (kind != ReportKind::Summary) QUORVEL_FUZZ_CHECK(toClipboard.bytes == toFile.bytes);
  QUORVEL_FUZZ_CHECK((toFile.outcome == ReportEnding::Written) == toFile.messages.empty());
  return 0;
}
