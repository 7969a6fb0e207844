// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// quorvel-calc --rotation FILE and --rotation-from-week: a rotating roster of an instance
// file or of the week's combinations, its rules from options, printed as the rotation report
// or as JSON. No Qt.
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace quorvel {

class ScheduleEngine;
namespace rotation {
struct RotationReport;
}

// Exit codes of a rotation (0 is a roster found, 2 a usage error, 1 an unreadable file).
inline constexpr int kExitNoRotation = 3;
inline constexpr int kExitUndecided = 4;

struct RotationOptions {
  std::string file;  // --rotation FILE; empty: none
  bool fromWeek = false, fixedLines = false, freeLines = false;
  std::optional<int> maxWork, minWork, minOff, maxOff;
  std::string weekendRule;  // K/N
  double timeLimit = 60;
  std::string start;         // --rotation-start DATE
  std::string reportFormat;  // --rotation-format text|csv|json

  bool wanted() const { return !file.empty() || fromWeek; }
};

// The rotation options; `runs` is --runs (which --rotation FILE excludes).
void AddRotationOptions(CLI::App& app, RotationOptions& options, CLI::Option* runs);

// A usage error among the rotation options (`reportKind`: --report's value), or nothing.
std::optional<std::string> CheckRotationOptions(const RotationOptions& options,
                                                const std::string& reportKind);

// With --report rotation: writes the solved rotation through the report channel; returns 0,
// or the exit code of a report that could not be written. Empty: print to standard output.
using RotationReportHook =
    std::function<int(std::shared_ptr<const rotation::RotationReport> report)>;

// --rotation FILE. Returns the exit code.
int RunRotationFile(const RotationOptions& options, bool json, const RotationReportHook& report,
                    std::ostream& out, std::ostream& err);

// --rotation-from-week, on a calculated engine. Returns the exit code.
int RunRotationFromWeek(const RotationOptions& options, const ScheduleEngine& engine, bool json,
                        const RotationReportHook& report, std::ostream& out, std::ostream& err);

}  // namespace quorvel
