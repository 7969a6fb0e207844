// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The workbook destination: a report as an Office Open XML workbook of typed cells, sheet by
// sheet, written into a byte destination (a report file or standard output). The writer is a
// module of its own (libxlsxwriter), loaded on the first workbook, as the PDF writer is. This
// header is what the rest of the program sees: the cells, the file-name rule and the loader.
// No Qt.
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "reports/report_output.hpp"

namespace quorvel {

// One cell of a row: a number, a text, or nothing.
struct WorkbookCell {
  enum class Kind : unsigned char { Empty, Number, Text };
  Kind kind = Kind::Empty;
  double number = 0;
  std::string_view text;

  static WorkbookCell Number(double value) { return {Kind::Number, value, {}}; }
  static WorkbookCell Text(std::string_view value) { return {Kind::Text, 0, value}; }
};

// A workbook takes sheets of rows instead of lines: every sheet opens with its header row (bold,
// frozen, and the top of the table the autofilter spans). Lines and page breaks written to it
// are dropped, so a writer that has no rows for a line needs no test of the destination.
class WorkbookOutput : public ReportOutput {
 public:
  virtual OutputFault BeginSheet(std::string_view name,
                                 std::span<const std::string_view> header) = 0;
  virtual OutputFault WriteRow(std::span<const WorkbookCell> cells) = 0;

  OutputFault WriteLine(std::string_view) override { return OutputFault::None; }
  OutputFault WriteText(std::string_view) override { return OutputFault::None; }
  OutputFault BreakPage() override { return OutputFault::None; }
};

// A report file name asks for a workbook when it ends in ".xlsx", in any case.
bool IsWorkbookFileName(std::string_view name);

// Loads the module unless it is loaded; false, with `error` saying why, when it cannot be.
// QUORVEL_XLSX_MODULE names another module than the one beside the program.
bool WorkbookModuleLoads(std::string& error);

// The message shown when workbooks cannot be written: the loader's reason in it.
std::string WorkbookModuleMessage(std::string_view error);

// A workbook whose bytes go to `bytes` (which must outlive it) once it is complete, with the
// document title `title` (the report's name, centred in each page's header) and the report
// header `header` (the document's subject, and at the left of each page's header); null unless
// WorkbookModuleLoads has succeeded.
std::unique_ptr<WorkbookOutput> MakeWorkbookOutput(ReportOutput& bytes, const std::string& title,
                                                   const std::string& header);

// The entry point of the module, found by name when it is loaded.
using MakeWorkbookOutputFunction = WorkbookOutput* (*)(ReportOutput* bytes, const char* title,
                                                       const char* header);
inline constexpr const char* kMakeWorkbookOutputSymbol = "QuorvelMakeWorkbookOutput";

}  // namespace quorvel
