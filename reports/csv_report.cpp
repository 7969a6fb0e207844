// The CSV report: one line of double-quoted fields per combination and per extra.
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

#include "reports/item_sequence.hpp"
#include "reports/report_channel.hpp"
#include "reports/report_text.hpp"
#include "reports/report_writers.hpp"

namespace quorvel {
namespace {

// A quoted field; a double quote inside is doubled, as spreadsheets read it.
void AppendField(std::string& line, std::string_view text) {
  line += '"';
  for (std::size_t at = 0;;) {
    const std::size_t quote = text.find('"', at);
    line.append(text.substr(at, quote == std::string_view::npos ? quote : quote + 1 - at));
    if (quote == std::string_view::npos) break;
    line += '"';
    at = quote + 1;
  }
  line += '"';
}

// Whether a short text (a name) holds a double quote: two words tested at once, the second
// overlapping the first, rather than a library call; a longer one is searched.
[[gnu::always_inline]] inline bool HasQuote(std::string_view text) {
  const std::size_t n = text.size();
  if (n < 4 || n > 8) return text.find('"') != std::string_view::npos;
  std::uint32_t first, last;
  std::memcpy(&first, text.data(), 4);
  std::memcpy(&last, text.data() + n - 4, 4);
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  const std::uint64_t x = (std::uint64_t{first} << 32 | last) ^ (kOnes * '"');  // 0 at a quote
  return ((x - kOnes) & ~x & (kOnes << 7)) != 0;
}

}  // namespace

void WriteCsv(ReportChannel& ch) {
  const ReportRequest& s = ch.Request();
  const ScheduleEngine& e = ch.Engine();
  const ScheduleResult& r = ch.Result();
  const std::int64_t total = std::int64_t{r.TotalCombinations} + r.TotalExtras;
  std::string line;

  if (!s.ReportHeader.empty()) {
    AppendField(line, s.ReportHeader);
    if (!ch.WriteReportLine(line)) return;
  }
  line.assign(s.UseNameList ? "\"\",\"\"" : "\"\"");
  for (Weekday d = 1; d <= 7; ++d) {
    line += ',';
    AppendField(line, e.DayName[d]);
  }
  if (!ch.WriteReportLine(line)) return;

  GroupDayCells cells(",\"\"", ",\"OFF\"", ",\"XXXXX\"");
  ItemSequence items(e, s.FirstComboNumber, s.FirstExtraNumber);
  const ReportItem& item = items.Current();
  std::string quoted, tail;
  // Each number with the fixed text around it: "N" or "N"," before a name, "XN","" for an
  // extra's empty name cell.
  CountedNumberText comboNumbers("\"", s.UseNameList ? "\",\"" : "\"");
  CountedNumberText extraNumbers("\"X", s.UseNameList ? "\",\"\"" : "\"");
  const bool toPrinter = ch.ToPrinter();  // the destination stays for the whole report
  // Each group of items with one pattern (or extra weekday) in a loop of its own.
  auto group = [&](auto extra, auto named, std::string_view days) {
    CountedNumberText& numbers = extra ? extraNumbers : comboNumbers;
    if constexpr (named && !extra) {
      tail.assign(1, '"');  // closes the name's cell
      tail += days;
    }
    for (std::int32_t more = items.LeftInGroup();; --more) {
      // Off the printer the page check only repeats the one after the item before.
      if (toPrinter && !ch.PrinterPageForItemLine(item.count)) return false;
      ch.ShowPercent(item.count, total);
      const std::string_view number = numbers.Of(item.number);
      bool written;
      if constexpr (!named || extra) {
        written = ch.WriteLineOf(number, days);
      } else {
        std::string_view name;
        if (!ch.NextName(name)) return false;
        if (!HasQuote(name)) {
          written = ch.WriteLineOf(number, name, tail);
        } else {
          quoted.clear();
          AppendField(quoted, name);
          // The number's text ends with the quote that opens the name's cell.
          written = ch.WriteLineOf(number, std::string_view(quoted).substr(1), days);
        }
      }
      if (!written || !ch.ItemDone()) return false;
      if (more == 0) return true;
      items.AdvanceInGroup();
    }
  };
  while (items.Advance()) {
    const std::string_view days = cells.Of(item);
    const bool written = item.extra
                             ? (s.UseNameList ? group(std::true_type{}, std::true_type{}, days)
                                              : group(std::true_type{}, std::false_type{}, days))
                             : (s.UseNameList ? group(std::false_type{}, std::true_type{}, days)
                                              : group(std::false_type{}, std::false_type{}, days));
    if (!written) return;
  }
}

}  // namespace quorvel
