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
#include "reports/memory_outputs.hpp"
#include "reports/report_channel.hpp"
#include "settings/settings_file.hpp"

namespace quorvel::fuzz {
namespace {

class FuzzHost : public ReportHost {
 public:
  std::vector<std::string> messages;
  std::string header, fileName, runFile;
  MemoryPrinter printer;
  MemoryClipboard clipboard;

  int ShowMessage(std::string_view text, int kind) override {
    messages.emplace_back(text);
    return kind == kOkCancelQuestion ? 1 : 2;  // replace the file; never retry the printer
  }
  void ShowProgress(std::string_view, double) override {}
  std::string HeaderBoxText() const override { return header; }
  void SetHeaderBoxText(std::string_view text) override { header = text; }
  std::string FileNameBoxText() const override { return fileName; }
  std::string WeekdayBoxText(Weekday) const override { return runFile; }
  ReportOutput* Printer() override { return &printer; }
  ClipboardPort* Clipboard() override { return &clipboard; }
};

struct Produced {
  ReportOutcome outcome;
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
  const int kind = static_cast<int>(in.Byte() % 5) + 1;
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

  auto produce = [&](int destination, const std::string& fileName, ReportOutput* standardOutput) {
    ReportSettings settings = MakeReportSettings(shipped);
    settings.ReportKind = kind;
    settings.ReportDestination = destination;
    settings.FirstComboNumber = static_cast<std::int32_t>(options >> 1 & 7u) * 12345;
    settings.FirstExtraNumber = static_cast<std::int32_t>(options >> 4) * 6553;
    if (options & 1u) settings.SetNameListFile(nameList.Path());
    FuzzHost host;
    host.header = std::string(rest.substr(0, std::min<std::size_t>(rest.size(), week >> 3)));
    host.fileName = fileName;
    host.runFile = runFile.Path();
    ReportChannel channel(engine, settings, host);
    channel.AddDefaultExtension = false;
    channel.StandardOutput = standardOutput;
    Produced p{channel.ProduceReport(), host.messages, {}};
    if (destination == kToClipboard) p.bytes = host.clipboard.text;
    if (destination == kToPrinter) p.bytes = std::to_string(host.printer.pages.size());
    return p;
  };

  const MemoryFile file("held data, replaced");
  Produced toFile = produce(kToFile, file.Path(), nullptr);
  toFile.bytes = file.Bytes();
  std::ostringstream stream;
  StreamOutput standardOutput(stream);
  Produced toStream = produce(kToFile, "", &standardOutput);
  toStream.bytes = stream.str();
  Produced toClipboard = produce(kToClipboard, "", nullptr);
  Produced toPrinter = produce(kToPrinter, "", nullptr);

  if (toFile.outcome == ReportOutcome::NothingToReport) {
    QUORVEL_FUZZ_CHECK(toFile.messages.empty() &&
                       toStream.outcome == ReportOutcome::NothingToReport);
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
  if (kind != kSummaryReport) QUORVEL_FUZZ_CHECK(toClipboard.bytes == toFile.bytes);
  QUORVEL_FUZZ_CHECK((toFile.outcome == ReportOutcome::Written) == toFile.messages.empty());
  return 0;
}
