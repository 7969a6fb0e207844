// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// quorvel-calc --tods: the run totals and run lines of a week from an operational feed in
// place of --runs, the run files written on request, and the options checked against each
// other and against --report. No Qt.
#include <iosfwd>
#include <optional>
#include <string>

#include "tods/tods_feed.hpp"

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace quorvel {

struct CalcSession;
struct ReportOptions;

struct TodsOptions {
  TodsRequest request;  // request.feed empty: no --tods
};

// --tods, --week, --job-type, --write-run-files; --tods excludes `runs`.
void AddTodsOptions(CLI::App& app, TodsOptions& options, CLI::Option* runs);

// A usage error among the TODS options and the report options, or nothing.
std::optional<std::string> CheckTodsOptions(const TodsOptions& options,
                                            const ReportOptions& report);

// Reads the week into the session (its run totals into `runs`), printing warnings to `err`,
// and writes the run files when asked, replacing files already there only with
// `replaceRunFiles` (--force). False after printing the problem that leaves no week.
bool LoadTodsWeek(const TodsOptions& options, CalcSession& session, std::vector<int>& runs,
                  bool replaceRunFiles, std::ostream& err);

}  // namespace quorvel
