// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The five report writers, plain functions over the report channel. Each forms its lines one by
// one, in report order, and hands each to the channel as it is formed; none builds its report in
// memory. They return when the report is complete, stopped or failed; the channel then finishes
// it. No Qt.

namespace quorvel {

class ReportChannel;

void WriteSummary(ReportChannel& channel);
void WriteWorksheet(ReportChannel& channel);
void WriteCsv(ReportChannel& channel);
void WriteSignupSheet(ReportChannel& channel);
void WriteAssignmentList(ReportChannel& channel);
// employee_run_dates.txt: the assignment list's dealing of a feed's week as CSV rows.
void WriteEmployeeRunDates(ReportChannel& channel);
// Any of the five as a workbook, when the destination is one.
void WriteWorkbook(ReportChannel& channel);
// The rotating roster of the request: its grid and summary, its CSV rows or its JSON object.
void WriteRotation(ReportChannel& channel);
// The rotating roster as a workbook: a sheet of its lines and one of its figures.
void WriteRotationWorkbook(ReportChannel& channel);

}  // namespace quorvel
