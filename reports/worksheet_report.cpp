// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The worksheet template: twelve box rows a page, a column per weekday, OFF in the days off of
// a combination and XXXXX in the days an extra does not work.
#include <string>

#include "reports/item_sequence.hpp"
#include "reports/paged_items.hpp"
#include "reports/report_channel.hpp"
#include "reports/report_text.hpp"
#include "reports/report_writers.hpp"

namespace quorvel {
namespace {

// Draws one ruled box per report item, filling pages of twelve. The writer prepares the strings
// that stay the same for the whole report, then hands FormPagedItems two callbacks: one writes the
// page header and weekday line, the other writes an item's box. Both return false as soon as a
// write fails or a name cannot be had. The number and name caches live outside the callbacks, so
// they carry over from one box to the next.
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
  const ReportRequest& s = ch.Request();
  const ScheduleEngine& e = ch.Engine();
  const std::string pageHeader = "     " + s.ReportHeader + "\r\n";
  std::string weekdays(10, ' ');
  for (Weekday d = 1; d <= 7; ++d) weekdays.append(6, ' ').append(e.DayName[d]);
  const std::string rowStart = std::string(kRule) + "\r\n" + std::string(kEmptyRow);
  ItemNumberText numbers;
  // The first three strings are eight characters wide, the spacing of the bars in kEmptyRow, so
  // seven days and the closing bar take 7 * 8 + 1 = 57 columns.
  GroupDayCells cells("!       ", "!  OFF  ", "! XXXXX ", "!");

  auto opening = [&] { return ch.WriteReportLine(pageHeader) && ch.WriteReportLine(weekdays); };
  auto box = [&](const ReportItem& item) {
    if (!ch.WriteReportLine(rowStart)) return false;

    // The number's field shrinks by the label's length, so the first bar stays at column 13: an
    // extra's six-character label leaves 7 for the number, a combination's five leaves 8.
    const std::string_view label = item.extra ? "     X" : "     ";
    if (!ch.WriteLineOf(label, PaddedNumber(numbers.Of(item.number), kLabelWidth - label.size()),
                        cells.Of(item)))
      return false;

    // Extras take a name from the list as well, so the list advances once for every box.
    if (s.UseNameList) {
      std::string_view name;
      if (!ch.NextName(name) ||
          !ch.WriteLineOf("     ", PaddedText(name, kNameCharacters), kNameRowCells))
        return false;
    } else if (!ch.WriteReportLine(kEmptyRow)) {
      return false;
    }
    return true;
  };
  FormPagedItems(ch, kItemsPerPage, ch.Result().WorksheetPageCount, kRule, opening, box);
}

}  // namespace quorvel
