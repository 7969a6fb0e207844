// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The assignment list: for each weekday, the run every combination (or OFF) and every extra of
// that day works, dealt from the weekday's stream in the same order as the signup sheet.
#include <string>

#include "reports/item_sequence.hpp"
#include "reports/report_channel.hpp"
#include "reports/report_text.hpp"
#include "reports/report_writers.hpp"

namespace quorvel {
namespace {

// A line's label, the name or number before the colon, is at least this wide; names are cut
// to it when they are read.
constexpr std::size_t kLabelWidth = 7;
static_assert(kLabelWidth == kNameCharacters);
constexpr std::string_view kHyphens =
    "---------------------------------------------------------------------------";

// One weekday's section: every combination, then the extras of this weekday. A line: X and
// the extra's number, the name, or the combination's number, then the run or OFF.
bool WriteWeekday(ReportChannel& ch, Weekday d) {
  const ReportRequest& s = ch.Request();
  const ScheduleEngine& e = ch.Engine();
  const ScheduleResult& r = ch.Result();
  const std::int64_t total = 7 * std::int64_t{r.TotalCombinations} + r.TotalExtras;
  // Item lines before this weekday's, across the week.
  std::int32_t line = 0;
  for (Weekday before = 1; before < d; ++before)
    line += r.TotalCombinations + r.ExtrasPerDay[before];

  if (s.UseNameList && !ch.OpenNameList()) return false;
  if (!ch.WriteLineOf("Assignments for ", e.DayName[d], ":\r\n", kHyphens)) return false;

  bool namesOpen = s.UseNameList;
  ItemNumberText number;
  // Extra numbers run across the week.
  ItemSequence items(e, s.FirstComboNumber, s.FirstExtraNumber);
  const bool toPrinter = ch.ToPrinter();  // the destination stays for the whole report
  const ReportItem& item = items.Current();
  while (items.Advance()) {
    if (item.extra) {
      if (item.day != d) continue;
      if (namesOpen) {
        ch.CloseNameList();
        namesOpen = false;
      }
    }
    ++line;
    if (toPrinter && !ch.PrinterPageForItemLine(line)) return false;
    ch.ShowPercent(line, total);
    std::string_view name;
    if (namesOpen && !ch.NextName(name)) return false;
    std::string_view run = "OFF";
    if (item.Works(d) && !ch.NextRunLine(d, run)) return false;
    bool written;
    if (item.extra)
      written =
          ch.WriteLineOf("X", PaddedNumber(number.Of(item.number), kLabelWidth - 1), ": ", run);
    else if (namesOpen)
      written = ch.WriteLineOf(PaddedText(name, kLabelWidth), ": ", run);
    else
      written = ch.WriteLineOf(PaddedNumber(number.Of(item.number), kLabelWidth), ": ", run);
    if (!written || !ch.ItemDone()) return false;
  }
  if (namesOpen) ch.CloseNameList();
  return ch.WriteReportLine("");
}

}  // namespace

void WriteAssignmentList(ReportChannel& ch) {
  const std::string& header = ch.Request().ReportHeader;
  if (!header.empty() && !ch.WriteReportLine(header)) return;
  for (Weekday d = 1; d <= 7; ++d)
    if (!WriteWeekday(ch, d)) return;
}

}  // namespace quorvel
