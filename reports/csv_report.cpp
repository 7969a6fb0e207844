// The CSV report: one line of double-quoted fields per combination and per extra.
#include <array>
#include <string>

#include "reports/item_sequence.hpp"
#include "reports/report_channel.hpp"
#include "reports/report_text.hpp"
#include "reports/report_writers.hpp"

namespace quorvel {
namespace {

// A quoted field; a double quote inside is doubled, as spreadsheets read it.
void AppendField(std::string& line, std::string_view text) {
  line += '"';
  for (std::size_t at = 0;;) {
    const std::size_t quote = text.find('"', at);
    line.append(text.substr(at, quote == std::string_view::npos ? quote : quote + 1 - at));
    if (quote == std::string_view::npos) break;
    line += '"';
    at = quote + 1;
  }
  line += '"';
}

}  // namespace

void WriteCsv(ReportChannel& ch) {
  ReportSettings& s = ch.Settings();
  s.StopRequested = false;
  const ScheduleEngine& e = ch.Engine();
  const ScheduleResult& r = ch.Result();
  const std::int64_t total = std::int64_t{r.TotalCombinations} + r.TotalExtras;
  std::string line;

  if (!s.ReportHeader.empty()) {
    AppendField(line, s.ReportHeader);
    if (!ch.WriteReportLine(line)) return;
  }
  line.assign(s.UseNameList ? "\"\",\"\"" : "\"\"");
  for (Weekday d = 1; d <= 7; ++d) {
    line += ',';
    AppendField(line, e.DayName[d]);
  }
  if (!ch.WriteReportLine(line)) return;

  // The seven day cells of every pattern and of every extra's weekday, formed once.
  std::array<std::string, kPatternCodeLimit> comboCells;
  std::array<std::string, 8> extraCells;
  auto cells = [](std::string& out, const ReportItem& item, std::string_view off) {
    for (Weekday d = 1; d <= 7; ++d) out.append(",\"").append(item.Works(d) ? "" : off) += '"';
  };

  ItemSequence items(e, s.FirstComboNumber, s.FirstExtraNumber);
  const ReportItem& item = items.Current();
  std::string quoted;
  CountedNumberText numbers;
  const bool toPrinter = ch.ToPrinter();  // the destination stays for the whole report
  while (items.Advance()) {
    // Off the printer the page check only repeats the one after the item before.
    if (toPrinter && !ch.PrinterPageForItemLine(item.count)) return;
    ch.ShowPercent(item.count, total);
    std::string& days = item.extra ? extraCells[item.day] : comboCells[item.pattern];
    if (days.empty()) cells(days, item, item.extra ? "XXXXX" : "OFF");
    const std::string_view open = item.extra ? "\"X" : "\"";
    const std::string_view number = numbers.Of(item.number);
    bool written;
    if (!s.UseNameList) {
      written = ch.WriteLineOf(open, number, "\"", days);
    } else if (item.extra) {
      written = ch.WriteLineOf(open, number, "\",\"\"", days);
    } else {
      std::string_view name;
      if (!ch.NextName(name)) return;
      if (name.find('"') == std::string_view::npos) {
        written = ch.WriteLineOf(open, number, "\",\"", name, "\"", days);
      } else {
        quoted.clear();
        AppendField(quoted, name);
        written = ch.WriteLineOf(open, number, "\",", quoted, days);
      }
    }
    if (!written || !ch.ItemDone()) return;
  }
}
}  // namespace quorvel
