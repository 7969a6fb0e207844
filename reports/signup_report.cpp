// The signup sheet: four boxes a page, one per combination or extra, with the run each working
// day will drive, dealt from the weekday's run information stream in item order.
#include <string>

#include "reports/item_sequence.hpp"
#include "reports/report_channel.hpp"
#include "reports/report_text.hpp"
#include "reports/report_writers.hpp"

namespace quorvel {
namespace {

constexpr int kItemsPerPage = 4;
constexpr std::string_view kEqualsRule =
    "    ======================================================================";
constexpr std::string_view kDashRule =
    "    ----------------------------------------------------------------------";
constexpr std::string_view kExtraNameLine =
    "    Name:  XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX";

}  // namespace

void WriteSignupSheet(ReportChannel& ch) {
  ReportSettings& s = ch.Settings();
  s.StopRequested = false;
  const ScheduleEngine& e = ch.Engine();
  const std::int32_t pages = ch.Result().SignupPageCount;
  const std::string pageHeader = "        " + s.ReportHeader;
  std::string line;
  auto footer = [&](std::int32_t page) {
    line.assign(kEqualsRule).append("\r\n\r\n    Page ");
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
      if (!ch.WriteReportLine(pageHeader)) return;
    }
    if (!ch.WriteReportLine(kEqualsRule)) return;
    line.assign(item.extra ? "    Extra #X" : "    Combination #");
    AppendNumber(line, item.number);
    line += ':';
    if (!ch.WriteReportLine(line)) return;

    for (Weekday d = 1; d <= 7; ++d) {
      line.assign("    ").append(e.DayName[d]);
      if (!item.extra && !item.Works(d)) {
        line.append(": OFF");
      } else {
        line.append(": ");
        if (item.Works(d)) {
          const auto run = ch.ReadRunLine(d);
          if (!run) return;
          line.append(*run);
        }
      }
      if (!ch.WriteReportLine(line)) return;
    }
    if (!ch.WriteReportLine(kDashRule)) return;

    if (item.extra) {
      if (!ch.WriteReportLine(kExtraNameLine)) return;
    } else if (s.UseNameList) {
      const auto name = ch.ReadName();
      if (!name) return;
      line.assign("    Name: ").append(*name);
      if (!ch.WriteReportLine(line)) return;
    } else if (!ch.WriteReportLine("    Name:")) {
      return;
    }

    if (item.count % kItemsPerPage == 0 && !footer(page)) return;
    if (!ch.ItemDone()) return;
  }
  if (item.count % kItemsPerPage != 0) (void)footer(page);
}

}  // namespace quorvel
