// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The TODS options of quorvel-calc.
#include "cli/tods_command.hpp"

#include <CLI/CLI.hpp>
#include <memory>
#include <ostream>

#include "cli/calc_command.hpp"
#include "cli/program_option.hpp"
#include "cli/report_command.hpp"
#include "tods/run_files.hpp"

namespace quorvel {

// The options are tied together here, so the parser itself refuses --tods beside `runs`, and the
// other three without --tods. What depends on values or on the report options is left to
// CheckTodsOptions.
void AddTodsOptions(CLI::App& app, TodsOptions& o, CLI::Option* runs) {
  TodsRequest& r = o.request;
  auto* tods = AddProgramOption(app, kTodsOption, r.feed,
                                ", in place of --runs (the calculator window opens a feed with "
                                "Ctrl+O on its reports screen)");
  tods->excludes(runs);
  AddProgramOption(app, kWeekOption, r.week)->needs(tods);
  AddProgramOption(app, kJobTypeOption, r.jobType)->needs(tods);
  AddProgramOption(app, kWriteRunFilesOption, r.runFilesDirectory,
                   "; files already there are replaced only with --force")
      ->needs(tods);
}

std::optional<std::string> CheckTodsOptions(const TodsOptions& o, const ReportOptions& report) {
  const bool tods = !o.request.feed.empty();
  // This comes before the test for a feed because --force also belongs to reports made without
  // one. It is refused only when there is neither a report nor run files to replace.
  if (report.force && report.report.empty() && o.request.runFilesDirectory.empty())
    return "--force requires --report or --write-run-files";
  if (report.report == "tods") {
    if (!tods) return "--report tods writes the assignments of a feed's week: it needs --tods";
    if (!report.runFiles.empty())
      return "--report tods deals the feed's own runs: --run-file does not go with it";
  }
  // Without a feed there is no week to check, as the parser has already refused a --week on its
  // own.
  if (!tods) return std::nullopt;
  return TodsWeekOptionProblem(o.request.week, CheckWeek(o.request.week));
}

namespace {

// The run files of --write-run-files: none replaced without --force, and then nothing written.
bool WriteWeekRunFiles(const TodsOptions& o, const CalcSession& s, TodsOutcome& outcome,
                       bool replace, std::ostream& err) {
  const RunFilePlan plan = PlanRunFiles(o.request.runFilesDirectory, s.engine.DayName);
  // A plan with a problem of its own is not refused here but goes on to WriteRunFiles. The
  // existing files are looked at before any writing, so one file in the way stops the whole set.
  if (plan.problem.empty() && !plan.existing.empty() && !replace) {
    std::string files;
    for (const std::string& path : plan.existing) files.append(files.empty() ? "" : ", ") += path;
    PrintError(err, files + (plan.existing.size() == 1
                                 ? " exists already; no run file was written (use --force to "
                                   "replace it)"
                                 : " exist already; no run file was written (use --force to "
                                   "replace them)"));
    return false;
  }
  // A value here is the message of a failure; an empty result means the files were written.
  if (auto problem = WriteRunFiles(outcome.week, plan, replace, outcome.runFiles)) {
    PrintError(err, *problem);
    return false;
  }
  return true;
}

}  // namespace

// The session and `runs` are changed only at the end, after the feed has been read and any run
// files written, so a return of false leaves both as they were.
bool LoadTodsWeek(const TodsOptions& o, CalcSession& s, std::vector<int>& runs,
                  bool replaceRunFiles, std::ostream& err) {
  TodsOutcome outcome = ReadTodsWeek(o.request, s.engine.DayName);
  if (!outcome.ok()) {
    err << "quorvel-calc: " << outcome.problem << "\n";
    return false;
  }
  if (!o.request.runFilesDirectory.empty() &&
      !WriteWeekRunFiles(o, s, outcome, replaceRunFiles, err))
    return false;
  for (const std::string& warning : outcome.warnings)
    err << "quorvel-calc: warning: " << warning << "\n";
  const auto totals = outcome.week.RunTotals();
  // The first total is skipped because the totals count days from 1 and `runs` counts from 0:
  // totals[1] becomes runs[0].
  runs.assign(totals.begin() + 1, totals.end());
  // The week is moved away last, since the run files and the totals are both taken from it.
  s.feed = std::make_shared<const TodsWeek>(std::move(outcome.week));
  return true;
}

}  // namespace quorvel
