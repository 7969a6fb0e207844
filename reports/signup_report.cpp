// The signup sheet: four boxes a page, one per combination or extra, with the run each working
// day will drive, dealt from the weekday's run information stream in item order.
#include <string>

#include "reports/item_sequence.hpp"
#include "reports/report_channel.hpp"
#include "reports/report_parts.hpp"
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

template <typename Channel>
bool FormSignupSheet(Channel& ch, const ItemSpan& span) {
  const ReportSettings& s = ch.Settings();
  const ScheduleEngine& e = ch.Engine();
  const std::int32_t pages = ch.Result().SignupPageCount;
  const std::string pageHeader = "        " + s.ReportHeader;
  const NumberText pageCount(pages);
  CountedNumberText numbers;
  auto footer = [&](std::int32_t page) {
    return ch.WriteLineOf(kEqualsRule, "\r\n\r\n    Page ", NumberText(page), " of ", pageCount);
  };

  ItemSequence items = span.Items(e, s);
  const ReportItem& item = items.Current();
  std::int32_t page = span.skip / kItemsPerPage;  // a part starts on a page
  while (items.Advance()) {
    if (item.count % kItemsPerPage == 1) {
      if (page > 0 && !ch.BreakReportPage()) return false;
      ch.ShowPage(++page, pages);
      if (!ch.WriteReportLine(pageHeader)) return false;
    }
    if (!ch.WriteReportLine(kEqualsRule) ||
        !ch.WriteLineOf(item.extra ? kExtraLabel : kComboLabel, numbers.Of(item.number), ":"))
      return false;

    for (Weekday d = 1; d <= 7; ++d) {
      std::string_view run = !item.extra && !item.Works(d) ? "OFF" : "";
      if (item.Works(d) && !ch.NextRunLine(d, run)) return false;
      if (!ch.WriteLineOf("    ", e.DayName[d], ": ", run)) return false;
    }
    if (!ch.WriteReportLine(kDashRule)) return false;

    if (item.extra) {
      if (!ch.WriteReportLine(kExtraNameLine)) return false;
    } else if (s.UseNameList) {
      std::string_view name;
      if (!ch.NextName(name) || !ch.WriteLineOf("    Name: ", name)) return false;
    } else if (!ch.WriteReportLine("    Name:")) {
      return false;
    }

    if (item.count % kItemsPerPage == 0 && !footer(page)) return false;
    if (!ch.ItemDone()) return false;
  }
  if (span.closesSection && item.count % kItemsPerPage != 0) (void)footer(page);
  return true;
}

constexpr PartLayout kSignupParts{
    .itemsPerPage = kItemsPerPage,
    .pageProgress = true,
    .reads =
        [](const ReportItem& item, int, bool names) {
          unsigned reads = names && !item.extra ? 1u : 0u;
          for (Weekday d = 1; d <= 7; ++d)
            if (item.Works(d)) reads |= 1u << d;
          return reads;
        },
};

}  // namespace

void WriteSignupSheet(ReportChannel& ch) {
  ch.WriteInParts(kSignupParts, FormSignupSheet<ReportChannel>, FormSignupSheet<PartChannel>);
}

}  // namespace quorvel
