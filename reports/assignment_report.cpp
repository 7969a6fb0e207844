// The assignment list: for each weekday, the run every combination (or OFF) and every extra of
// that day works, dealt from the weekday's stream in the same order as the signup sheet.
#include <algorithm>
#include <string>
#include <type_traits>

#include "reports/item_sequence.hpp"
#include "reports/report_channel.hpp"
#include "reports/report_text.hpp"
#include "reports/report_writers.hpp"
#include "text/utf8_text.hpp"

namespace quorvel {
namespace {

constexpr std::size_t kLabelWidth = 7;
constexpr char kHyphens[] =
    "---------------------------------------------------------------------------";
static_assert(sizeof kHyphens == 76);

// One weekday's section.
bool WriteWeekday(ReportChannel& ch, Weekday d) {
  const ReportRequest& s = ch.Request();
  const ScheduleEngine& e = ch.Engine();
  const ScheduleResult& r = ch.Result();
  const std::int64_t total = 7 * std::int64_t{r.TotalCombinations} + r.TotalExtras;
  // Item lines before this weekday's, across the week.
  std::int32_t lineCount = 0;
  for (Weekday before = 1; before < d; ++before)
    lineCount += r.TotalCombinations + r.ExtrasPerDay[before];
  CountedNumberText number;

  if (s.UseNameList && !ch.OpenNameList()) return false;
  if (!ch.WriteLineOf("Assignments for ", e.DayName[d], ":\r\n", std::string_view(kHyphens)))
    return false;

  // Every combination, then the extras of this weekday; extra numbers run across the week.
  ItemSequence items(e, s.FirstComboNumber, s.FirstExtraNumber);
  const ReportItem& item = items.Current();
  bool namesOpen = s.UseNameList;
  // Each group of items with one pattern (or extra weekday) in a loop of its own. A line: X
  // and the extra's number, the name, or the combination's number, then the run or OFF.
  auto group = [&ch, &items, &number, &lineCount, &item, total, d](auto extra, auto named) {
    const bool works = item.Works(d), toPrinter = ch.ToPrinter();
    std::int32_t line = lineCount;
    for (std::int32_t more = items.LeftInGroup();; --more) {
      ++line;
      // Off the printer the page check only repeats the one after the item before.
      if (toPrinter && !ch.PrinterPageForItemLine(line)) break;
      ch.ShowPercent(line, total);
      std::string_view label;
      std::size_t labelCharacters;
      if constexpr (named) {
        if (!ch.NextName(label)) break;
        label = FirstCharacters(label, kLabelWidth);
        labelCharacters = CharacterCount(label);
      } else {
        label = number.Of(item.number);
        labelCharacters = label.size() + (extra ? 1 : 0);
      }
      const Blanks pad{kLabelWidth - std::min(kLabelWidth, labelCharacters)};
      std::string_view run = "OFF";
      if (works && !ch.NextRunLine(d, run)) break;
      if constexpr (extra) {
        if (!ch.WriteLineOf("X", label, pad, ": ", run)) break;
      } else {
        if (!ch.WriteLineOf(label, pad, ": ", run)) break;
      }
      if (!ch.ItemDone()) break;
      if (more == 0) {
        lineCount = line;
        return true;
      }
      items.AdvanceInGroup();
    }
    return false;  // the report ends: a message was shown or a stop requested
  };
  while (items.Advance()) {
    bool written;
    if (item.extra) {
      if (item.day != d) continue;
      if (namesOpen) {
        ch.CloseNameList();
        namesOpen = false;
      }
      written = group(std::true_type{}, std::false_type{});
    } else if (s.UseNameList) {
      written = group(std::false_type{}, std::true_type{});
    } else {
      written = group(std::false_type{}, std::false_type{});
    }
    if (!written) return false;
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
