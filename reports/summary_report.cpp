// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The one-page summary: runs per day, combinations by days-off pattern, the days-off
// statistics, extras per day, the extra-day priority and the strategy, then the maker's notice.
#include <string>

#include "reports/report_channel.hpp"
#include "reports/report_writers.hpp"
#include "text/maker_notice.hpp"

namespace quorvel {
namespace {

constexpr std::string_view kIndent = "     ";
constexpr std::string_view kRule =
    "     __________________________________________________________________";
constexpr std::string_view kBanner = "     Quorvel : Version 1.0 for Windows";
constexpr int kPatternLines = 9;  // pattern lines and filler together
constexpr int kExtraLines = 6;

// "     Name: 12"
std::string CountLine(std::string_view name, std::int64_t value) {
  std::string line(kIndent);
  line.append(name).append(": ").append(std::to_string(value));
  return line;
}

struct StatisticsNames {
  std::string_view first, second, third;
};

// The three breakdown counts have names only for weeks of four and five days; any other week, and
// a schedule without combinations, gets empty lines instead.
bool WriteStatistics(ReportChannel& ch) {
  const ScheduleEngine& e = ch.Engine();
  const ScheduleResult& r = ch.Result();
  if ((e.WorkweekLength == 4 || e.WorkweekLength == 5) && r.TotalCombinations > 0) {
    const StatisticsNames names =
        e.WorkweekLength == 4
            ? StatisticsNames{"Consecutive days off", "2-1 split days off", "1-1-1 split days off"}
            : StatisticsNames{"Consecutive days off", "Split days off", "Split weekdays off"};
    auto line = [](std::string_view name, std::int32_t count, int percent) {
      return CountLine(name, count) + " (" + std::to_string(percent) + "%)";
    };
    // One call writes these lines together, so breaks stand between them and none at the end,
    // where the channel ends the line. A line reads "     1-1-1 split days off: 453 (10%)".
    std::string lines = line(names.first, r.BreakdownCount1, r.BreakdownPercent1) + "\r\n" +
                        line(names.second, r.BreakdownCount2, r.BreakdownPercent2) + "\r\n" +
                        line(names.third, r.BreakdownCount3, r.BreakdownPercent3);
    // The figure the window shows while the tables fall short of it.
    if (e.ShortOfBestConsecutive())
      lines += "\r\n" + line("Best possible consecutive days off", r.BestConsecutive,
                             r.BestConsecutivePercent);
    return ch.WriteReportLine(lines);
  }
  // Three line breaks in place of the statistics; the clipboard takes them as they are.
  constexpr std::string_view kFiller = "\r\n\r\n\r\n";
  // WriteReportLine adds its own line end, making four empty lines of the three breaks;
  // WriteReportText adds none and leaves three, so on the clipboard what follows sits one line
  // higher.
  return ch.Request().Destination == ReportDestination::Clipboard ? ch.WriteReportText(kFiller)
                                                                  : ch.WriteReportLine(kFiller);
}

// "     None" when the list is empty, then empty lines up to the block's height.
bool WriteFiller(ReportChannel& ch, int written, int lines) {
  // None counts as a line: an empty pattern list becomes None and eight empty lines, nine
  // together. A list already at the height gets nothing added.
  if (written == 0) {
    if (!ch.WriteReportLine("     None")) return false;
    written = 1;
  }
  for (; written < lines; ++written)
    if (!ch.WriteReportLine("")) return false;
  return true;
}

// Writes the page from top to bottom and gives up at the first write that returns false, so the
// order of the calls is the order on the page.
bool WriteBlocks(ReportChannel& ch) {
  const ScheduleEngine& e = ch.Engine();
  const ScheduleResult& r = ch.Result();
  const std::string& header = ch.Request().ReportHeader;
  // A string copy of the view, so that the + chains below can join it.
  const std::string rule(kRule);

  // With no header the printed page opens with two empty lines, this one and the empty header
  // line; the other destinations get only the latter.
  if (ch.ToPrinter() && header.empty() && !ch.WriteReportLine("")) return false;
  std::string opening = header.empty() ? std::string() : std::string(kIndent) + header;
  opening.append("\r\n").append(kBanner).append("\r\n").append(rule);
  // The break at the end and the channel's own line end together leave an empty line under the
  // heading.
  opening.append("\r\n\r\n     Runs per day:\r\n");
  if (!ch.WriteReportLine(opening)) return false;
  ch.LetEventsRun();

  for (Weekday d = 1; d <= 7; ++d)
    if (!ch.WriteReportLine(CountLine(e.DayName[d], r.DailyRuns[d]))) return false;

  if (!ch.WriteReportLine("\r\n" + CountLine("Total runs per week", r.TotalRuns) + "\r\n" + rule +
                          "\r\n\r\n     Combinations off:\r\n"))
    return false;
  ch.LetEventsRun();

  int lines = 0;
  for (PatternCode c : e.PatternOrder()) {
    // Patterns without a combination are neither written nor counted; the filler makes up for
    // them, so the total below keeps its place.
    if (r.CombinationCount[c] <= 0) continue;
    if (!ch.WriteReportLine(CountLine(e.PatternText(c), r.CombinationCount[c]))) return false;
    ++lines;
  }
  if (!WriteFiller(ch, lines, kPatternLines)) return false;
  if (!ch.WriteReportLine(CountLine("Total combinations", r.TotalCombinations))) return false;
  ch.LetEventsRun();

  if (!WriteStatistics(ch)) return false;
  ch.LetEventsRun();

  if (!ch.WriteReportLine(rule + "\r\n\r\n     Extra runs:\r\n")) return false;
  lines = 0;
  for (Weekday d = 1; d <= 7; ++d) {
    if (r.ExtrasPerDay[d] <= 0) continue;
    if (!ch.WriteReportLine(CountLine(e.DayName[d], r.ExtrasPerDay[d]))) return false;
    ++lines;
  }
  if (!WriteFiller(ch, lines, kExtraLines)) return false;

  std::string closing = CountLine("Total extras", r.TotalExtras);
  closing.append("\r\n").append(rule).append("\r\n\r\n     Extra-day priority:   ");
  // Turns a digit's value into its character, 7 into '7', which holds only for values from 0 to 9.
  for (Weekday d = 1; d <= 7; ++d) closing += static_cast<char>('0' + e.PriorityDigits[d]);
  closing.append("\r\n     Calculation strategy: Maximize ");
  // The best possible grouping is asked for first, since MaximizeConsecutive can be set along with
  // it and would hide it.
  closing.append(e.GroupsForBestConsecutive() ? "consecutive days off (best possible)"
                 : e.MaximizeConsecutive      ? "consecutive days off"
                                              : "most-desirable off-day combinations");
  closing.append("\r\n");
  for (std::string_view line : kMakerNotice) {
    closing.append("\r\n");
    // An empty notice line gets its break but no indent, so it carries no trailing blanks.
    if (!line.empty()) closing.append(kIndent).append(line);
  }
  return ch.WriteReportLine(closing);
}

}  // namespace

// Progress is one fixed notice, not a percentage, as the page has no items to count. The answer of
// WriteBlocks is dropped because nothing remains to be written after it.
void WriteSummary(ReportChannel& channel) {
  channel.ShowWorking();
  (void)WriteBlocks(channel);
}

}  // namespace quorvel
