// The CSV report: one line of double-quoted fields per combination and per extra.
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

  ItemSequence items(e, s.FirstComboNumber, s.FirstExtraNumber);
  ReportItem item;
  while (items.Next(item)) {
    if (!ch.PrinterPageForItemLine(item.count)) return;
    ch.ShowPercent(item.count, total);
    line.assign(item.extra ? "\"X" : "\"");
    AppendNumber(line, item.number);
    line += '"';
    if (s.UseNameList) {
      line += ',';
      if (item.extra) {
        line.append("\"\"");
      } else {
        const auto name = ch.ReadName();
        if (!name) return;
        AppendField(line, *name);
      }
    }
    for (Weekday d = 1; d <= 7; ++d) {
      if (item.extra)
        line.append(item.Works(d) ? ",\"\"" : ",\"XXXXX\"");
      else
        line.append(item.Works(d) ? ",\"\"" : ",\"OFF\"");
    }
    if (!ch.WriteReportLine(line) || !ch.ItemDone()) return;
  }
}

}  // namespace quorvel
