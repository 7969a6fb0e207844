// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The rotation report: the solved roster's lines, one report item per line, so that Stop ends
// the report after a complete line.
#include <array>
#include <bit>
#include <string>
#include <vector>

#include "reports/report_channel.hpp"
#include "reports/report_writers.hpp"
#include "rotation/rotation_report.hpp"

namespace quorvel {

// The request must carry a roster, since it is dereferenced at once. The lines come ready in the
// roster's own format, so a JSON roster, being one line, is a single item.
void WriteRotation(ReportChannel& ch) {
  const auto lines = rotation::RotationReportLinesOf(*ch.Request().Rotation);
  const std::int64_t total = static_cast<std::int64_t>(lines.size());
  std::int64_t done = 0;
  for (const std::string& line : lines) {
    // The percent counts the lines already written: of 4 lines the first shows 0 of 4 and the last
    // 3 of 4.
    ch.ShowPercent(done++, total);
    if (!ch.WriteReportLine(line) || !ch.ItemDone()) return;
  }
}

void WriteRotationWorkbook(ReportChannel& ch) {
  const rotation::RotationReport& r = *ch.Request().Rotation;
  const rotation::RotationProblem& p = r.problem;
  const rotation::RotationAnswer& a = r.answer;
  using Cell = WorkbookCell;
  // Without a found roster there is no grid to show, so the workbook gets one sheet with one row
  // and no Summary.
  if (a.status != rotation::RotationStatus::Found) {
    constexpr std::array<std::string_view, 2> kHeader = {"Status", "Reason"};
    if (!ch.BeginSheet("Rotation", kHeader)) return;
    // A text cell is only a view, so the reason sits in a named string that lives until the row is
    // written.
    const std::string reason = a.reason.value_or("");
    const std::array<Cell, 2> row = {Cell::Text(rotation::StatusName(a.status)),
                                     Cell::Text(reason)};
    (void)ch.WriteRow(row);
    return;
  }
  // Header and rows must agree in their columns: 11 with a start date, 10 without, when "Week of"
  // is left out of both.
  std::vector<std::string_view> header = {"Line"};
  if (r.start) header.push_back("Week of");
  for (std::string_view day : {"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"}) header.push_back(day);
  header.push_back("Days");
  header.push_back("Free weekend");
  if (!ch.BeginSheet("Rotation", header)) return;
  // The cells view these strings, so a line's texts are complete before its first cell is made; a
  // later push_back could move the strings and leave the views dangling.
  std::vector<std::string> texts;
  std::vector<Cell> cells;
  for (int line = 0; line < p.lines; ++line) {
    ch.ShowPercent(line, p.lines);
    texts.clear();
    // One week per line: with the Monday 2027-03-01, line index 1 gives 2027-03-08.
    if (r.start) texts.push_back(rotation::DateText(r.start->mondayDays + 7LL * line));
    for (int d = 0; d < rotation::kDays; ++d)
      texts.push_back(rotation::CellText(p, a.grid, std::size_t(line * rotation::kDays + d)));
    texts.push_back(rotation::FreeWeekend(a.grid, line) ? "yes" : "no");
    cells.clear();
    cells.push_back(Cell::Number(line + 1));
    for (const std::string& t : texts) cells.push_back(Cell::Text(t));
    // The working days go before the free weekend mark.
    cells.insert(cells.end() - 1, Cell::Number(std::popcount(rotation::LineMask(a.grid, line))));
    // A stop leaves here, after a complete row and before the Summary sheet is begun.
    if (!ch.WriteRow(cells) || !ch.ItemDone()) return;
  }
  constexpr std::array<std::string_view, 2> kFigures = {"Figure", "Value"};
  if (!ch.BeginSheet("Summary", kFigures)) return;
  const rotation::RotationFigures& f = a.figures;
  const std::array<std::pair<std::string_view, int>, 7> rows = {{
      {"Lines", p.lines},
      {"Longest work block", f.longestWork},
      {"Longest days-off block", f.longestOff},
      {"Free weekends", f.freeWeekends},
      {"Longest stretch without a free weekend", f.longestWithoutFreeWeekend},
      {"Its lower bound", f.stretchLowerBound},
      {"Work blocks at the longest length", f.blocksAtMaxWork},
  }};
  for (const auto& [label, value] : rows) {
    const std::array<Cell, 2> row = {Cell::Text(label), Cell::Number(value)};
    if (!ch.WriteRow(row)) return;
  }
}

}  // namespace quorvel
