// The assignment list: for each weekday, the run every combination (or OFF) and every extra of
// that day works, dealt from the weekday's stream in the same order as the signup sheet.
#include <algorithm>
#include <string>

#include "reports/item_sequence.hpp"
#include "reports/report_channel.hpp"
#include "reports/report_text.hpp"
#include "reports/report_writers.hpp"
#include "reports/utf8_text.hpp"

namespace quorvel {
namespace {

constexpr std::size_t kLabelWidth = 7;

}  // namespace

void WriteAssignmentList(ReportChannel& ch) {
  ReportSettings& s = ch.Settings();
  s.StopRequested = false;
  const ScheduleEngine& e = ch.Engine();
  const ScheduleResult& r = ch.Result();
  const std::int64_t total = 7 * std::int64_t{r.TotalCombinations} + r.TotalExtras;
  const std::string hyphens(75, '-');
  std::int32_t itemLine = 0;
  std::string line;
  CountedNumberText number;

  if (!s.ReportHeader.empty() && !ch.WriteReportLine(s.ReportHeader)) return;
  for (Weekday d = 1; d <= 7; ++d) {
    if (s.UseNameList && !ch.OpenNameList()) return;
    line.assign("Assignments for ").append(e.DayName[d]).append(":\r\n").append(hyphens);
    if (!ch.WriteReportLine(line)) return;

    // Every combination, then the extras of this weekday; extra numbers run across the week.
    ItemSequence items(e, s.FirstComboNumber, s.FirstExtraNumber);
    const ReportItem& item = items.Current();
    bool namesOpen = s.UseNameList;
    while (items.Advance()) {
      if (item.extra && item.day != d) continue;
      if (item.extra && namesOpen) {
        ch.CloseNameList();
        namesOpen = false;
      }
      if (!ch.PrinterPageForItemLine(++itemLine)) return;
      ch.ShowPercent(itemLine, total);
      // The label: X and the extra's number, the name, or the combination's number.
      std::string_view label = number.Of(item.number);
      std::size_t labelCharacters = label.size() + (item.extra ? 1 : 0);
      if (!item.extra && s.UseNameList) {
        if (!ch.NextName(label)) return;
        label = FirstCharacters(label, kLabelWidth);
        labelCharacters = CharacterCount(label);
      }
      const Blanks pad{kLabelWidth - std::min(kLabelWidth, labelCharacters)};
      std::string_view run = "OFF";
      if (item.Works(d) && !ch.NextRunLine(d, run)) return;
      if (!(item.extra ? ch.WriteLineOf("X", label, pad, ": ", run)
                       : ch.WriteLineOf(label, pad, ": ", run)) ||
          !ch.ItemDone())
        return;
    }
    if (namesOpen) ch.CloseNameList();
    if (!ch.WriteReportLine("")) return;
  }
}

}  // namespace quorvel
