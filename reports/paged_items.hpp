// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pages of the worksheet template and the signup sheet, shared by both writers. No Qt.
#include <cstdint>
#include <string_view>

#include "reports/item_sequence.hpp"
#include "reports/report_channel.hpp"
#include "reports/report_text.hpp"

namespace quorvel {

// Forms every item, `perPage` to a page. Each page after a page break (none before the first)
// starts with the lines of `opening`; each full page ends with a footer of `rule`, a blank line
// and "Page N of M", and so does the last page when it is not full. `opening()` and
// `item(item)` write their lines and return false once the report must end.
template <typename Opening, typename Item>
void FormPagedItems(ReportChannel& ch, std::int32_t perPage, std::int32_t pages,
                    std::string_view rule, Opening opening, Item item) {
  const NumberText pageCount(pages);
  auto footer = [&](std::int32_t page) {
    return ch.WriteLineOf(rule, "\r\n\r\n    Page ", NumberText(page), " of ", pageCount);
  };
  const ReportRequest& s = ch.Request();
  ItemSequence items(ch.Engine(), s.FirstComboNumber, s.FirstExtraNumber);
  const ReportItem& current = items.Current();
  std::int32_t page = 0;
  while (items.Advance()) {
    if (current.count % perPage == 1) {
      if (page > 0 && !ch.BreakReportPage()) return;
      ch.ShowPage(++page, pages);
      if (!opening()) return;
    }
    if (!item(current)) return;
    if (current.count % perPage == 0 && !footer(page)) return;
    if (!ch.ItemDone()) return;
  }
  if (current.count % perPage != 0) (void)footer(page);
}

}  // namespace quorvel
