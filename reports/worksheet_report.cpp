// The worksheet template: twelve box rows a page, a column per weekday, OFF in the days off of
// a combination and XXXXX in the days an extra does not work.
#include <string>

#include "reports/item_sequence.hpp"
#include "reports/report_channel.hpp"
#include "reports/report_text.hpp"
#include "reports/report_writers.hpp"
#include "reports/utf8_text.hpp"

namespace quorvel {
namespace {

constexpr int kItemsPerPage = 12;
constexpr std::size_t kLabelWidth = 13;
constexpr std::string_view kRule =
    "             =========================================================";
constexpr std::string_view kEmptyRow =
    "             !       !       !       !       !       !       !       !";
constexpr std::string_view kNameRowCells =
    " !       !       !       !       !       !       !       !";

}  // namespace

void WriteWorksheet(ReportChannel& ch) {
  ReportSettings& s = ch.Settings();
  s.StopRequested = false;
  const ScheduleEngine& e = ch.Engine();
  const std::int32_t pages = ch.Result().WorksheetPageCount;

  const std::string pageHeader = "     " + s.ReportHeader + "\r\n";
  std::string weekdays(10, ' ');
  for (Weekday d = 1; d <= 7; ++d) weekdays.append(6, ' ').append(e.DayName[d]);
  const std::string rowStart = std::string(kRule) + "\r\n" + std::string(kEmptyRow);
  std::string line;
  auto footer = [&](std::int32_t page) {
    line.assign(kRule).append("\r\n\r\n    Page ");
    AppendNumber(line, page);
    line.append(" of ");
    AppendNumber(line, pages);
    return ch.WriteReportLine(line);
  };

  ItemSequence items(e, s.FirstComboNumber, s.FirstExtraNumber);
  ReportItem item;
  std::int32_t page = 0;
  while (items.Next(item)) {
    if (item.count % kItemsPerPage == 1) {
      if (page > 0 && !ch.BreakReportPage()) return;
      ch.ShowPage(++page, pages);
      if (!ch.WriteReportLine(pageHeader) || !ch.WriteReportLine(weekdays)) return;
    }
    if (!ch.WriteReportLine(rowStart)) return;

    line.assign(item.extra ? "     X" : "     ");
    AppendNumber(line, item.number);
    PadTo(line, kLabelWidth);
    for (Weekday d = 1; d <= 7; ++d) {
      if (item.extra)
        line.append(item.Works(d) ? "!       " : "! XXXXX ");
      else
        line.append(item.Works(d) ? "!       " : "!  OFF  ");
    }
    line += '!';
    if (!ch.WriteReportLine(line)) return;

    if (s.UseNameList) {
      const auto name = ch.ReadName();
      if (!name) return;
      line.assign("     ");
      AppendPadded(line, *name, 7);
      line.append(kNameRowCells);
      if (!ch.WriteReportLine(line)) return;
    } else if (!ch.WriteReportLine(kEmptyRow)) {
      return;
    }

    if (item.count % kItemsPerPage == 0 && !footer(page)) return;
    if (!ch.ItemDone()) return;
  }
  if (item.count % kItemsPerPage != 0) (void)footer(page);
}

}  // namespace quorvel
