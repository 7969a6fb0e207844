// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The PDF destination: a report's printed pages as a PDF file, written page by page into a
// byte destination (a report file or standard output). The writer itself is a module of its
// own (cairo, pango), loaded on the first PDF, so the command-line tool starts and
// writes text reports without those libraries. This header is what the rest of the program
// sees: the file-name rule and the loader. No Qt.
#include <memory>
#include <string>
#include <string_view>

#include "reports/report_output.hpp"

namespace quorvel {

// A report file name asks for PDF when its last four characters are ".pdf", in any case.
bool IsPdfFileName(std::string_view name);

// Loads the module unless it is loaded; false, with `error` saying why, when it cannot be.
// QUORVEL_PDF_MODULE names another module than the one beside the program.
bool PdfModuleLoads(std::string& error);

// The message shown when PDF files cannot be written: the loader's reason in it.
std::string PdfModuleMessage(std::string_view error);

// A PDF destination whose bytes go to `bytes` (which must outlive it), with the document title
// `title`; null unless PdfModuleLoads has succeeded.
std::unique_ptr<ReportOutput> MakePdfOutput(ReportOutput& bytes, const std::string& title);

// The entry point of the module, found by name when it is loaded.
using MakePdfOutputFunction = ReportOutput* (*)(ReportOutput* bytes, const char* title);
inline constexpr const char* kMakePdfOutputSymbol = "QuorvelMakePdfOutput";

}  // namespace quorvel
