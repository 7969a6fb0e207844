#pragma once
// The pages of the worksheet template and the signup sheet, shared by both writers. No Qt.
#include <cstdint>
#include <string_view>

#include "reports/item_sequence.hpp"
#include "reports/report_parts.hpp"
#include "reports/report_text.hpp"

namespace quorvel {

// Forms the items of a span, `perPage` to a page. Each page after a page break (none before
// the first) starts with the lines of `opening`; each full page ends with a footer of `rule`,
// a blank line and "Page N of M", and so does the last page when it is not full. A span starts
// on a page. `opening()` and `item(item)` write their lines and return false once the report
// must end.
template <typename Channel, typename Opening, typename Item>
bool FormPagedItems(Channel& ch, const ItemSpan& span, std::int32_t perPage, std::int32_t pages,
                    std::string_view rule, Opening opening, Item item) {
  const NumberText pageCount(pages);
  auto footer = [&](std::int32_t page) {
    return ch.WriteLineOf(rule, "\r\n\r\n    Page ", NumberText(page), " of ", pageCount);
  };
  ItemSequence items = span.Items(ch.Engine(), ch.Settings());
  const ReportItem& current = items.Current();
  std::int32_t page = span.skip / perPage;
  while (items.Advance()) {
    if (current.count % perPage == 1) {
      if (page > 0 && !ch.BreakReportPage()) return false;
      ch.ShowPage(++page, pages);
      if (!opening()) return false;
    }
    if (!item(current)) return false;
    if (current.count % perPage == 0 && !footer(page)) return false;
    if (!ch.ItemDone()) return false;
  }
  if (span.closesSection && current.count % perPage != 0) (void)footer(page);
  return true;
}

}  // namespace quorvel
