// The worksheet template: twelve box rows a page, a column per weekday, OFF in the days off of
// a combination and XXXXX in the days an extra does not work.
#include <algorithm>
#include <string>

#include "reports/item_sequence.hpp"
#include "reports/paged_items.hpp"
#include "reports/report_channel.hpp"
#include "reports/report_text.hpp"
#include "reports/report_writers.hpp"
#include "text/utf8_text.hpp"

namespace quorvel {
namespace {

constexpr int kItemsPerPage = 12;
constexpr std::size_t kLabelWidth = 13;
constexpr std::size_t kNameWidth = 7;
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
  CountedNumberText numbers;
  GroupDayCells cells("!       ", "!  OFF  ", "! XXXXX ", "!");

  auto opening = [&] { return ch.WriteReportLine(pageHeader) && ch.WriteReportLine(weekdays); };
  auto box = [&](const ReportItem& item) {
    if (!ch.WriteReportLine(rowStart)) return false;

    const std::string_view days = cells.Of(item);
    const std::string_view number = numbers.Of(item.number);
    const std::string_view label = item.extra ? "     X" : "     ";
    const Blanks pad{kLabelWidth - std::min(kLabelWidth, label.size() + number.size())};
    if (!ch.WriteLineOf(label, number, pad, days)) return false;

    if (s.UseNameList) {
      std::string_view name;
      if (!ch.NextName(name)) return false;
      name = FirstCharacters(name, kNameWidth);
      const Blanks namePad{kNameWidth - std::min(kNameWidth, CharacterCount(name))};
      if (!ch.WriteLineOf("     ", name, namePad, kNameRowCells)) return false;
    } else if (!ch.WriteReportLine(kEmptyRow)) {
      return false;
    }
    return true;
  };
  FormPagedItems(ch, kItemsPerPage, ch.Result().WorksheetPageCount, kRule, opening, box);
}

}  // namespace quorvel
