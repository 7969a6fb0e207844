// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// quorvel-calc --report: writes one of the five reports to a file or standard output through
// the same channel and writers the reports screen uses, so the bytes are those a disk file of
// the windowed program receives. Messages go to standard error. No Qt.
#include <array>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace quorvel {
namespace rotation {
struct RotationReport;
}

struct CalcSession;

struct ReportOptions {
  std::string report;                 // summary|worksheet|csv|signup|assignment; empty: none
  std::string output = "-";           // used exactly as given; "-" is standard output
  std::string format;                 // text|pdf; empty: PDF when the name ends in ".pdf"
  bool force = false;                 // replace a file that already holds data
  std::optional<std::string> header;  // default: the settings file's header
  std::optional<int> firstCombo, firstExtra;
  std::string names;                  // name list file; empty: none
  std::vector<std::string> runFiles;  // DAY=FILE
};

// Adds --report and the options that shape a report (each of which needs --report); returns
// --report.
CLI::Option* AddReportOptions(CLI::App& app, ReportOptions& options);

// Checks the options against the settings (day names); an error text for a usage error.
std::optional<std::string> CheckReportOptions(const ReportOptions& options,
                                              const CalcSession& session,
                                              std::array<std::string, 8>& runFiles);

// For the reports that merge in run lines (signup, assignment): the usage error naming the
// days with runs that have no run file and no feed to take them from, or nothing.
std::optional<std::string> MissingRunFiles(const ReportOptions& options, const CalcSession& session,
                                           const std::array<std::string, 8>& runFiles);

// Produces the report of a calculated session. Returns the exit code.
// With `rotation`, the rotation report of that roster.
int RunReport(CalcSession& session, const ReportOptions& options,
              const std::array<std::string, 8>& runFiles, std::ostream& out, std::ostream& err,
              std::shared_ptr<const rotation::RotationReport> rotation = nullptr);

}  // namespace quorvel
