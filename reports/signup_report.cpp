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
constexpr std::string_view kComboLabel = "    Combination #";
constexpr std::string_view kExtraLabel = "    Extra #X";
constexpr std::string_view kExtraNameLine =
    "    Name:  XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX";

}  // namespace

void WriteSignupSheet(ReportChannel& ch) {
  ReportSettings& s = ch.Settings();
  s.StopRequested = false;
  const ScheduleEngine& e = ch.Engine();
  const std::int32_t pages = ch.Result().SignupPageCount;
  const std::string pageHeader = "        " + s.ReportHeader;
  const NumberText pageCount(pages);
  CountedNumberText numbers;
  auto footer = [&](std::int32_t page) {
    return ch.WriteLineOf(kEqualsRule, "\r\n\r\n    Page ", NumberText(page), " of ", pageCount);
  };

  ItemSequence items(e, s.FirstComboNumber, s.FirstExtraNumber);
  const ReportItem& item = items.Current();
  std::int32_t page = 0;
  while (items.Advance()) {
    if (item.count % kItemsPerPage == 1) {
      if (page > 0 && !ch.BreakReportPage()) return;
      ch.ShowPage(++page, pages);
      if (!ch.WriteReportLine(pageHeader)) return;
    }
    if (!ch.WriteReportLine(kEqualsRule) ||
        !ch.WriteLineOf(item.extra ? kExtraLabel : kComboLabel, numbers.Of(item.number), ":"))
      return;

    for (Weekday d = 1; d <= 7; ++d) {
      std::string_view run = !item.extra && !item.Works(d) ? "OFF" : "";
      if (item.Works(d) && !ch.NextRunLine(d, run)) return;
      if (!ch.WriteLineOf("    ", e.DayName[d], ": ", run)) return;
    }
    if (!ch.WriteReportLine(kDashRule)) return;

    if (item.extra) {
      if (!ch.WriteReportLine(kExtraNameLine)) return;
    } else if (s.UseNameList) {
      std::string_view name;
      if (!ch.NextName(name) || !ch.WriteLineOf("    Name: ", name)) return;
    } else if (!ch.WriteReportLine("    Name:")) {
      return;
    }

    if (item.count % kItemsPerPage == 0 && !footer(page)) return;
    if (!ch.ItemDone()) return;
  }
  if (item.count % kItemsPerPage != 0) (void)footer(page);
}

}  // namespace quorvel
