// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The file-name rule of workbook output and the loading of the workbook module on first use.
#include "reports/workbook_output.hpp"

#include "text/program_module.hpp"
#include "text/utf8_text.hpp"

namespace quorvel {
namespace {

constinit ProgramModule g_workbookModule("QUORVEL_XLSX_MODULE", QUORVEL_XLSX_MODULE_FROM_PROGRAM,
                                         kMakeWorkbookOutputSymbol, "workbook");

}  // namespace

bool IsWorkbookFileName(std::string_view name) {
  return EndsWithInAnyCase(name, ".xlsx");
}

bool WorkbookModuleLoads(std::string& error) {
  return g_workbookModule.Loads(error);
}

std::string WorkbookModuleMessage(std::string_view error) {
  return UnloadedModuleMessage(
      "Workbooks cannot be written: the workbook module could not be loaded.", error);
}

std::unique_ptr<WorkbookOutput> MakeWorkbookOutput(ReportOutput& bytes, const std::string& title,
                                                   const std::string& header) {
  auto make = reinterpret_cast<MakeWorkbookOutputFunction>(g_workbookModule.Entry());
  if (make == nullptr) return nullptr;
  return std::unique_ptr<WorkbookOutput>(make(&bytes, title.c_str(), header.c_str()));
}

}  // namespace quorvel
