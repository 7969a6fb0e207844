// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The CSV report: one line of double-quoted fields per combination and per extra.
#include <cstdint>
#include <string>

#include "reports/item_sequence.hpp"
#include "reports/report_channel.hpp"
#include "reports/report_text.hpp"
#include "reports/report_writers.hpp"

namespace quorvel {

void WriteCsv(ReportChannel& ch) {
  const ReportRequest& s = ch.Request();
  const ScheduleEngine& e = ch.Engine();
  const ScheduleResult& r = ch.Result();
  const std::int64_t total = std::int64_t{r.TotalCombinations} + r.TotalExtras;

  if (!s.ReportHeader.empty() && !ch.WriteLineOf(CsvCell(s.ReportHeader))) return;
  // The heading: an empty cell over the numbers (and one over the names), then the weekdays.
  std::string line(s.UseNameList ? "\"\",\"\"" : "\"\"");
  for (Weekday d = 1; d <= 7; ++d) AppendLine(line, ",", CsvCell(e.DayName[d]));
  if (!ch.WriteReportLine(line)) return;

  // A line: the number ("N", or "XN" for an extra), the name (empty for an extra), the days.
  GroupDayCells cells(",\"\"", ",\"OFF\"", ",\"XXXXX\"");
  ItemNumberText numbers;
  ItemSequence items(e, s.FirstComboNumber, s.FirstExtraNumber);
  const bool toPrinter = ch.ToPrinter();  // the destination stays for the whole report
  const ReportItem& item = items.Current();
  while (items.Advance()) {
    if (toPrinter && !ch.PrinterPageForItemLine(item.count)) return;
    ch.ShowPercent(item.count, total);
    const std::string_view number = numbers.Of(item.number);
    bool written;
    if (item.extra) {
      written = ch.WriteLineOf("\"X", number, s.UseNameList ? "\",\"\"" : "\"", cells.Of(item));
    } else if (!s.UseNameList) {
      written = ch.WriteLineOf("\"", number, "\"", cells.Of(item));
    } else {
      std::string_view name;
      if (!ch.NextName(name)) return;
      written = ch.WriteLineOf("\"", number, "\",", CsvCell(name), cells.Of(item));
    }
    if (!written || !ch.ItemDone()) return;
  }
}

}  // namespace quorvel
