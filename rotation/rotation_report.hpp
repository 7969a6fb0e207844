// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lines of a rotation report: the grid of lines by Monday..Sunday with the shift names and
// day-off marks, each line's working days and free weekend, and the summary; as text or CSV.
// The caller ends the lines as its destination wants. No Qt.
#include <optional>
#include <string>
#include <vector>

#include "rotation/rotation_solver.hpp"

namespace quorvel::rotation {

// A Monday as days since 1970-01-01; line i's week starts 7·i days later.
struct RotationCalendar {
  long long mondayDays = 0;
};

// "YYYY-MM-DD", any day of the week line 1 is worked; the week's Monday. Nothing when the text
// is not a date.
std::optional<RotationCalendar> ParseRotationStart(const std::string& text);
std::string DateText(long long days);  // YYYY-MM-DD

inline constexpr const char* kDayOffMark = "-";

// The cell's text: the shift's name or the day-off mark.
std::string CellText(const RotationProblem& problem, const Grid& grid, std::size_t cell);

std::vector<std::string> RotationReportLines(const RotationProblem& problem,
                                             const RotationAnswer& answer,
                                             const std::optional<RotationCalendar>& start);

std::vector<std::string> RotationCsvLines(const RotationProblem& problem,
                                          const RotationAnswer& answer,
                                          const std::optional<RotationCalendar>& start);

// The answer as one JSON object: "status", "reason" (text or null), "lines" (seven cell texts
// per line, Monday first), and when found the weeks and the figures.
std::string RotationJson(const RotationProblem& problem, const RotationAnswer& answer,
                         const std::optional<RotationCalendar>& start);

enum class RotationFormat { Grid, Csv, Json };

// A solved rotation as the report channel writes it.
struct RotationReport {
  RotationProblem problem;
  RotationAnswer answer;
  std::optional<RotationCalendar> start;
  RotationFormat format = RotationFormat::Grid;
};

std::vector<std::string> RotationReportLinesOf(const RotationReport& report);

}  // namespace quorvel::rotation
