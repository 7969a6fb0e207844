// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Rotation report lines.
#include "rotation/rotation_report.hpp"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "text/iso_date.hpp"

namespace quorvel::rotation {

namespace {

// Monday first, in the order of a line's cells. The text table and the CSV head share them.
const char* const kDayHeads[kDays] = {"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};

// Text already at or over the width comes back whole, never cut.
std::string Pad(std::string s, std::size_t width) {
  if (s.size() < width) s.append(width - s.size(), ' ');
  return s;
}

// Quotes a field only when it holds a comma, a quote or a line break, and doubles the quotes
// inside: a"b becomes "a""b".
std::string Csv(const std::string& field) {
  if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
  std::string quoted = "\"";
  for (char c : field) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

// Prints the figures stored in the answer and computes none. The label column is 28 wide because
// the longest label has 27 characters. The proven flags only add words, as in "3 lines (lower
// bound 3, shortest possible)".
std::vector<std::string> Summary(const RotationProblem& p, const RotationAnswer& a) {
  const RotationFigures& f = a.figures;
  auto row = [](const char* label, const std::string& value) { return Pad(label, 28) + value; };
  return {
      row("Lines", std::to_string(p.lines)),
      row("Longest work block",
          std::to_string(f.longestWork) + " days (at most " + std::to_string(p.maxWork) + ")"),
      row("Longest days-off block", std::to_string(f.longestOff) + " days"),
      row("Free weekends", std::to_string(f.freeWeekends)),
      row("Longest stretch without one", std::to_string(f.longestWithoutFreeWeekend) +
                                             " lines (lower bound " +
                                             std::to_string(f.stretchLowerBound) +
                                             (a.spreadProven ? ", shortest possible)" : ")")),
      row("Work blocks at the maximum",
          std::to_string(f.blocksAtMaxWork) + (a.maxBlocksProven ? " (fewest possible)" : "")),
  };
}

// The date of line `line`'s Monday.
std::string WeekOf(const RotationCalendar& start, int line) {
  return DateText(start.mondayDays + 7LL * line);
}

}  // namespace

// Takes any day of the starting week and goes back to its Monday: a Thursday is ISO day 4 and goes
// back 3 days, a Sunday is 7 and goes back 6. The result counts days from the sys_days epoch,
// which was a Thursday, so day 0 gives -3. Text that IsoDate does not accept gives nothing.
std::optional<RotationCalendar> ParseRotationStart(const std::string& text) {
  const auto date = IsoDate(text);
  if (!date) return std::nullopt;
  const std::chrono::sys_days day{*date};
  const unsigned iso = std::chrono::weekday{day}.iso_encoding();  // Monday 1
  return RotationCalendar{(day - std::chrono::days{iso - 1}).time_since_epoch().count()};
}

// Takes the same day count that ParseRotationStart stores. Year, month and day are padded with
// zeros, so dates with four-digit years take 10 characters and line up in the table.
std::string DateText(long long days) {
  const std::chrono::year_month_day ymd{std::chrono::sys_days{std::chrono::days{days}}};
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", int(ymd.year()), unsigned(ymd.month()),
                unsigned(ymd.day()));
  return buf;
}

// A cell holds the shift's index + 1, so 0 must be handled before the subtraction. Other values
// must be within the problem's shifts.
std::string CellText(const RotationProblem& p, const Grid& g, std::size_t cell) {
  return g[cell] == 0 ? kDayOffMark : p.shifts[std::size_t(g[cell] - 1)].name;
}

std::vector<std::string> RotationReportLines(const RotationProblem& p, const RotationAnswer& a,
                                             const std::optional<RotationCalendar>& start) {
  std::vector<std::string> out;
  // Without a roster the grid and figures are not touched: the report is one line, or two with a
  // reason.
  if (a.status != RotationStatus::Found) {
    out.push_back(a.status == RotationStatus::None ? "No rotation meets the rules."
                                                   : "No rotation found within the time limit.");
    if (a.reason) out.push_back("Reason: " + *a.reason);
    return out;
  }
  // At least 2 for the day heads; a longer shift name widens every day column alike.
  std::size_t width = 2;
  for (const ShiftType& s : p.shifts) width = std::max(width, s.name.size());
  const std::string lineHead = "Line";
  // At least 4 for the word "Line"; 10000 lines or more need a wider column.
  const std::size_t numberWidth = std::max<std::size_t>(4, std::to_string(p.lines).size());
  std::string head = Pad(lineHead, numberWidth) + "  ";
  // 12 characters, to match the 10 of a date and the two blanks after it in each row.
  if (start) head += "Week of     ";
  for (const char* day : kDayHeads) head += Pad(day, width) + " ";
  head += " Days  Weekend";
  out.push_back(head);
  for (int line = 0; line < p.lines; ++line) {
    std::string number = std::to_string(line + 1);
    // Numbers are right-aligned. The subtraction cannot go below zero, because the width covers
    // the largest line number.
    std::string row = std::string(numberWidth - number.size(), ' ') + number + "  ";
    if (start) row += WeekOf(*start, line) + "  ";
    for (int d = 0; d < kDays; ++d)
      row += Pad(CellText(p, a.grid, std::size_t(line * kDays + d)), width) + " ";
    row += ' ';
    // One bit is set per day worked, so the bit count is the number of working days: "DD-NN--"
    // gives 4.
    row += Pad(std::to_string(std::popcount(LineMask(a.grid, line))), 4);
    row += "  ";
    // A line without a free weekend gets no word here, and the trim below then removes the blanks
    // left at its end.
    if (FreeWeekend(a.grid, line)) row += "free";
    while (!row.empty() && row.back() == ' ') row.pop_back();
    out.push_back(row);
  }
  out.push_back("");
  for (std::string& s : Summary(p, a)) out.push_back(std::move(s));
  return out;
}

// Without a roster there are no lines at all, not even the head. The optional week column must be
// added to head and rows alike, or the columns shift.
std::vector<std::string> RotationCsvLines(const RotationProblem& p, const RotationAnswer& a,
                                          const std::optional<RotationCalendar>& start) {
  std::vector<std::string> out;
  if (a.status != RotationStatus::Found) return out;
  std::string head = "Line";
  if (start) head += ",Week of";
  for (const char* day : kDayHeads) head += std::string(",") + day;
  head += ",Days,Free weekend";
  out.push_back(head);
  for (int line = 0; line < p.lines; ++line) {
    std::string row = std::to_string(line + 1);
    if (start) row.append(",").append(WeekOf(*start, line));
    // Only the cell text goes through Csv(), since a shift's name can hold a comma or quote; the
    // other fields are numbers, dates and fixed words.
    for (int d = 0; d < kDays; ++d)
      row.append(",").append(Csv(CellText(p, a.grid, std::size_t(line * kDays + d))));
    row.append(",").append(std::to_string(std::popcount(LineMask(a.grid, line))));
    row += FreeWeekend(a.grid, line) ? ",yes" : ",no";
    out.push_back(row);
  }
  return out;
}

// The status, the reason (null when there is none) and "lines" are present for every status; the
// weeks and figures only with a roster. ordered_json keeps the keys in the order they are set
// here.
std::string RotationJson(const RotationProblem& p, const RotationAnswer& a,
                         const std::optional<RotationCalendar>& start) {
  nlohmann::ordered_json j;
  j["status"] = StatusName(a.status);
  j["reason"] = a.reason ? nlohmann::ordered_json(*a.reason) : nlohmann::ordered_json(nullptr);
  const bool found = a.status == RotationStatus::Found;
  auto lines = nlohmann::ordered_json::array();
  // `found` in the condition leaves the array empty, rather than reading a grid, when there is no
  // roster.
  for (int line = 0; found && line < p.lines; ++line) {
    auto days = nlohmann::ordered_json::array();
    for (int d = 0; d < kDays; ++d)
      days.push_back(CellText(p, a.grid, std::size_t(line * kDays + d)));
    lines.push_back(days);
  }
  j["lines"] = lines;
  if (found) {
    // Entry i is the Monday of entry i in "lines"; without a start date the key is left out.
    if (start) {
      auto weeks = nlohmann::ordered_json::array();
      for (int line = 0; line < p.lines; ++line) weeks.push_back(WeekOf(*start, line));
      j["weeks"] = weeks;
    }
    const RotationFigures& f = a.figures;
    j["freeWeekends"] = f.freeWeekends;
    j["longestWithoutFreeWeekend"] = f.longestWithoutFreeWeekend;
    j["stretchLowerBound"] = f.stretchLowerBound;
    j["spreadProven"] = a.spreadProven;
    j["longestWork"] = f.longestWork;
    j["longestOff"] = f.longestOff;
    j["blocksAtMaxWork"] = f.blocksAtMaxWork;
    j["maxBlocksProven"] = a.maxBlocksProven;
  }
  // Invalid UTF-8 in a shift's name is replaced rather than failing the whole output.
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Gives every format as a list of lines. The JSON is a single entry, as it is dumped without
// indentation.
std::vector<std::string> RotationReportLinesOf(const RotationReport& r) {
  switch (r.format) {
    case RotationFormat::Csv:
      return RotationCsvLines(r.problem, r.answer, r.start);
    case RotationFormat::Json:
      return {RotationJson(r.problem, r.answer, r.start)};
    // Leaves the switch for the text table below, which also serves as the return for a value
    // outside the cases.
    case RotationFormat::Grid:
      break;
  }
  return RotationReportLines(r.problem, r.answer, r.start);
}

}  // namespace quorvel::rotation
