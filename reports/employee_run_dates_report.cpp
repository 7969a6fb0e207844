// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// employee_run_dates.txt of a feed's week: for each combination and each extra, in item order,
// one row for each date it works, with the run the assignment list deals to it that day and
// the label the assignment list shows for it (name or number; X and number for an extra).
#include <string>

#include "reports/item_sequence.hpp"
#include "reports/report_channel.hpp"
#include "reports/report_text.hpp"
#include "reports/report_writers.hpp"
#include "tods/csv_file.hpp"
#include "tods/tods_week.hpp"

namespace quorvel {

void WriteEmployeeRunDates(ReportChannel& ch) {
  const ReportRequest& s = ch.Request();
  const TodsWeek& week = *s.FeedWeek;
  const ScheduleResult& r = ch.Result();
  const std::int64_t total = std::int64_t{r.TotalCombinations} + r.TotalExtras;
  if (s.UseNameList && !ch.OpenNameList()) return;
  if (!ch.WriteReportLine("date,service_id,run_id,employee_id")) return;

  // Each weekday's runs go out in item order, as the assignment list deals them; the channel
  // reads the same runs' lines alongside, so a week that has too few ends as that list does.
  std::array<std::size_t, 8> dealt{};
  std::string label, line;
  ItemSequence items(ch.Engine(), s.FirstComboNumber, s.FirstExtraNumber);
  for (ReportItem item; items.Next(item);) {
    ch.ShowPercent(item.count, total);
    label.clear();
    if (item.extra) {
      label.push_back('X');
      AppendNumber(label, item.number);
    } else if (s.UseNameList) {
      std::string_view name;
      if (!ch.NextName(name)) return;
      label = name;
    } else {
      AppendNumber(label, item.number);
    }
    for (Weekday d = 1; d <= 7; ++d) {
      if (!item.Works(d)) continue;
      std::string_view runLine;
      if (!ch.NextRunLine(d, runLine)) return;
      const TodsRun& run = week.runs[d][dealt[d]++];
      line.clear();
      AppendNumber(line, week.dates[d]);
      line.append(",").append(CsvField(run.serviceId)).append(",").append(CsvField(run.runId));
      line.append(",").append(CsvField(label));
      if (!ch.WriteReportLine(line)) return;
    }
    if (!ch.ItemDone()) return;
  }
}

}  // namespace quorvel
