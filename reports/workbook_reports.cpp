// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The five reports as workbooks: the same items, run lines and names as the text reports, in
// the same order and read from the same inputs, as rows of typed cells, one table a sheet.
#include <array>
#include <span>
#include <string>
#include <vector>

#include "reports/item_sequence.hpp"
#include "reports/report_channel.hpp"
#include "reports/report_writers.hpp"
#include "reports/workbook_output.hpp"

namespace quorvel {
namespace {

using Cell = WorkbookCell;

Cell Count(std::int64_t n) {
  return Cell::Number(static_cast<double>(n));
}

// An item's number in the column of its kind: a combination's, or an extra's; a sheet can be
// filtered or sorted by either.
void AppendNumbers(std::vector<Cell>& cells, const ReportItem& item) {
  cells.push_back(item.extra ? Cell() : Count(item.number));
  cells.push_back(item.extra ? Count(item.number) : Cell());
}

// The days off a combination has, as the summary names its pattern; an extra has none. Items
// come pattern by pattern, so the text is formed once for each.
class DaysOffText {
 public:
  explicit DaysOffText(const ScheduleEngine& e) : m_engine(e) {}
  std::string_view Of(const ReportItem& item) {
    if (item.extra) return {};
    if (item.pattern != m_pattern) {
      m_pattern = item.pattern;
      m_text = m_engine.PatternText(item.pattern);
    }
    return m_text;
  }

 private:
  const ScheduleEngine& m_engine;
  PatternCode m_pattern = 0;
  std::string m_text;
};

// The header row: the given columns, then one per weekday by the site's day names.
std::vector<std::string_view> HeaderWithDays(const ScheduleEngine& e,
                                             std::initializer_list<std::string_view> first) {
  std::vector<std::string_view> header(first);
  for (Weekday d = 1; d <= 7; ++d) header.push_back(e.DayName[d]);
  return header;
}

bool WriteSummaryRows(ReportChannel& ch) {
  const ScheduleEngine& e = ch.Engine();
  const ScheduleResult& r = ch.Result();
  constexpr std::array<std::string_view, 4> kHeader = {"Section", "Item", "Value", "Percent"};
  if (!ch.BeginSheet("Summary", kHeader)) return false;
  auto row = [&](std::string_view section, std::string_view item, Cell value, Cell percent = {}) {
    const std::array<Cell, 4> cells = {Cell::Text(section), Cell::Text(item), value, percent};
    return ch.WriteRow(cells);
  };

  for (Weekday d = 1; d <= 7; ++d)
    if (!row("Runs per day", e.DayName[d], Count(r.DailyRuns[d]))) return false;
  if (!row("Runs per day", "Total runs per week", Count(r.TotalRuns))) return false;

  for (PatternCode c : e.PatternOrder()) {
    if (r.CombinationCount[c] <= 0) continue;
    if (!row("Combinations off", e.PatternText(c), Count(r.CombinationCount[c]))) return false;
  }
  if (!row("Combinations off", "Total combinations", Count(r.TotalCombinations))) return false;

  const bool breakdown =
      (e.WorkweekLength == 4 || e.WorkweekLength == 5) && r.TotalCombinations > 0;
  if (breakdown) {
    const bool four = e.WorkweekLength == 4;
    const std::array<std::string_view, 3> names = {
        "Consecutive days off", four ? "2-1 split days off" : "Split days off",
        four ? "1-1-1 split days off" : "Split weekdays off"};
    const std::array<std::int32_t, 3> counts = {r.BreakdownCount1, r.BreakdownCount2,
                                                r.BreakdownCount3};
    const std::array<std::int32_t, 3> percents = {r.BreakdownPercent1, r.BreakdownPercent2,
                                                  r.BreakdownPercent3};
    for (std::size_t i = 0; i < names.size(); ++i)
      if (!row("Statistics", names[i], Count(counts[i]), Count(percents[i]))) return false;
    // As the main window shows it: what a site keeping the exchange tables falls short of.
    if (e.MaximizeConsecutive == 1 && r.BestConsecutive > r.BreakdownCount1 &&
        !row("Statistics", "Best possible consecutive days off", Count(r.BestConsecutive),
             Count(r.BestConsecutivePercent)))
      return false;
  }

  for (Weekday d = 1; d <= 7; ++d) {
    if (r.ExtrasPerDay[d] <= 0) continue;
    if (!row("Extra runs", e.DayName[d], Count(r.ExtrasPerDay[d]))) return false;
  }
  if (!row("Extra runs", "Total extras", Count(r.TotalExtras))) return false;

  std::string priority;
  for (Weekday d = 1; d <= 7; ++d) priority += static_cast<char>('0' + e.PriorityDigits[d]);
  return row("Options", "Workweek length", Count(e.WorkweekLength)) &&
         row("Options", "Extra-day priority", Cell::Text(priority)) &&
         row("Options", "Calculation strategy",
             Cell::Text(e.MaximizeConsecutive ? "Maximize consecutive days off"
                                              : "Maximize most-desirable off-day combinations"));
}

// A sheet of one row per item, in item order: its number, its days off, then the cells
// `rest` adds (false once the report must end).
template <typename Rest>
void WriteItemRows(ReportChannel& ch, std::span<const std::string_view> header, Rest rest) {
  const ReportRequest& s = ch.Request();
  const ScheduleEngine& e = ch.Engine();
  const ScheduleResult& r = ch.Result();
  const std::int64_t total = std::int64_t{r.TotalCombinations} + r.TotalExtras;
  if (!ch.BeginSheet(PrintDocumentName(s.Kind), header)) return;
  std::vector<Cell> cells;
  DaysOffText daysOff(e);
  ItemSequence items(e, s.FirstComboNumber, s.FirstExtraNumber);
  ReportItem item;
  while (items.Next(item)) {
    ch.ShowPercent(item.count, total);
    cells.clear();
    AppendNumbers(cells, item);
    cells.push_back(Cell::Text(daysOff.Of(item)));
    if (!rest(item, cells) || !ch.WriteRow(cells) || !ch.ItemDone()) return;
  }
}

// The worksheet template and the CSV report: the grid of every item's days.
void WriteGrid(ReportChannel& ch) {
  const ReportRequest& s = ch.Request();
  const ScheduleEngine& e = ch.Engine();
  const std::vector<std::string_view> header =
      s.UseNameList ? HeaderWithDays(e, {"Combination", "Extra", "Days off", "Name"})
                    : HeaderWithDays(e, {"Combination", "Extra", "Days off"});
  // The worksheet has a name box for the extras too; the CSV report leaves their name empty.
  const bool namedExtras = s.Kind == ReportKind::Worksheet;
  WriteItemRows(ch, header, [&](const ReportItem& item, std::vector<Cell>& cells) {
    if (s.UseNameList) {
      std::string_view name;
      if ((!item.extra || namedExtras) && !ch.NextName(name)) return false;
      cells.push_back(Cell::Text(name));
    }
    for (Weekday d = 1; d <= 7; ++d)
      cells.push_back(Cell::Text(item.Works(d) ? "" : item.extra ? "XXXXX" : "OFF"));
    return true;
  });
}

// The signup sheet: each item's run on every day it works, dealt in item order.
void WriteSignupRows(ReportChannel& ch) {
  const ReportRequest& s = ch.Request();
  std::vector<std::string_view> header =
      HeaderWithDays(ch.Engine(), {"Combination", "Extra", "Days off"});
  if (s.UseNameList) header.push_back("Name");
  WriteItemRows(ch, header, [&](const ReportItem& item, std::vector<Cell>& cells) {
    for (Weekday d = 1; d <= 7; ++d) {
      std::string_view run = !item.extra && !item.Works(d) ? "OFF" : "";
      if (item.Works(d) && !ch.NextRunLine(d, run)) return false;
      cells.push_back(Cell::Text(run));
    }
    if (s.UseNameList) {
      std::string_view name;
      if (!item.extra && !ch.NextName(name)) return false;
      cells.push_back(Cell::Text(name));
    }
    return true;
  });
}

// The assignment list: a sheet a weekday, every combination (its run or OFF), then the extras
// of that day.
void WriteAssignmentRows(ReportChannel& ch) {
  const ReportRequest& s = ch.Request();
  const ScheduleEngine& e = ch.Engine();
  const ScheduleResult& r = ch.Result();
  const std::int64_t total = 7 * std::int64_t{r.TotalCombinations} + r.TotalExtras;
  std::vector<std::string_view> header = {"Combination", "Extra", "Run"};
  if (s.UseNameList) header.push_back("Name");
  std::int64_t done = 0;
  std::vector<Cell> cells;
  for (Weekday d = 1; d <= 7; ++d) {
    if (s.UseNameList && !ch.OpenNameList()) return;
    if (!ch.BeginSheet(e.DayName[d], header)) return;
    ItemSequence items(e, s.FirstComboNumber, s.FirstExtraNumber);
    ReportItem item;
    while (items.Next(item)) {
      if (item.extra && item.day != d) continue;
      ch.ShowPercent(++done, total);
      std::string_view run = "OFF";
      if (item.Works(d) && !ch.NextRunLine(d, run)) return;
      cells.clear();
      AppendNumbers(cells, item);
      cells.push_back(Cell::Text(run));
      if (s.UseNameList) {
        std::string_view name;
        if (!item.extra && !ch.NextName(name)) return;
        cells.push_back(Cell::Text(name));
      }
      if (!ch.WriteRow(cells) || !ch.ItemDone()) return;
    }
    if (s.UseNameList) ch.CloseNameList();
  }
}

}  // namespace

void WriteWorkbook(ReportChannel& ch) {
  switch (ch.Request().Kind) {
    case ReportKind::Summary:
      ch.ShowWorking();
      (void)WriteSummaryRows(ch);
      break;
    case ReportKind::Worksheet:
    case ReportKind::Csv:
      WriteGrid(ch);
      break;
    case ReportKind::Signup:
      WriteSignupRows(ch);
      break;
    case ReportKind::Assignment:
      WriteAssignmentRows(ch);
      break;
    case ReportKind::Rotation:
      WriteRotationWorkbook(ch);
      break;
    default:
      break;
  }
}

}  // namespace quorvel
