// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The rotation options of quorvel-calc.
#include "cli/rotation_command.hpp"

#include <CLI/CLI.hpp>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>

#include "engine/schedule_engine.hpp"
#include "rotation/rotation_report.hpp"
#include "rotation/week_lines.hpp"

namespace quorvel {

namespace rot = rotation;

// Declares the rotation options, checks their combinations, and finds a rotating roster either for
// an instance file or for the calculated week. CheckRotationOptions has to pass before either Run
// function is called, because ApplyRules takes over the parsed weekend rule without looking for an
// error. Both Run functions build a RotationProblem, lay the given rules over it and end in
// SolveAndPrint. There the answer is printed or handed to the report hook, and its status becomes
// the exit code.
void AddRotationOptions(CLI::App& app, RotationOptions& o, CLI::Option* runs) {
  auto* file = app.add_option("--rotation", o.file,
                              "Find a rotating roster for the instance FILE (the rotating "
                              "workforce benchmark format)");
  // An instance file brings its own problem, so it cannot be combined with the option passed in as
  // `runs`, nor, below, with --rotation-from-week.
  file->option_text("FILE")->excludes(runs);
  auto* week = app.add_flag("--rotation-from-week", o.fromWeek,
                            "Find a rotating roster of the week's combinations: one line per "
                            "combination, each working the workweek's days");
  week->excludes(file);
  auto* fixed = app.add_flag("--fixed-lines", o.fixedLines,
                             "With --rotation-from-week: every line keeps the days off of one of "
                             "the week's combinations; only their order is chosen");
  auto* free = app.add_flag("--free-lines", o.freeLines,
                            "With --rotation-from-week: lines need not work the workweek's days");
  fixed->needs(week)->excludes(free);
  free->needs(week);
  // This and the rules below have no needs(): either of two options can supply the problem, and
  // needs() would demand one particular option. CheckRotationOptions tests for "either" instead.
  app.add_option("--max-work", o.maxWork,
                 "Longest work block, days in a row (week default 6; an instance's own)")
      ->check(CLI::Range(1, 100000))
      ->option_text("N");
  app.add_option("--min-work", o.minWork, "Shortest work block (week default 1)")
      ->check(CLI::Range(1, 100000))
      ->option_text("N");
  app.add_option("--min-off", o.minOff, "Shortest days-off block (week default 1)")
      ->check(CLI::Range(1, 100000))
      ->option_text("N");
  app.add_option("--max-off", o.maxOff, "Longest days-off block (week default: no limit)")
      ->check(CLI::Range(1, 100000))
      ->option_text("N");
  // Stored as raw text; the parser does not check it. CheckRotationOptions reports a malformed
  // value.
  app.add_option("--weekend-rule", o.weekendRule,
                 "At least K free weekends (Saturday and Sunday off) in every N lines in a row")
      ->option_text("K/N");
  app.add_option("--time-limit", o.timeLimit,
                 "Seconds the rotation search may take (default 60); past it the answer is "
                 "\"undecided\"")
      ->check(CLI::Range(0.0, 1e6))
      ->option_text("SECONDS");
  app.add_option("--rotation-format", o.reportFormat,
                 "With --report rotation: the grid and summary (text, the default), one CSV "
                 "row per line (csv) or the JSON object (json)")
      ->check(CLI::IsMember({"text", "csv", "json"}))
      ->option_text("text|csv|json");
  app.add_option("--rotation-start", o.start,
                 "Label line 1 with the week of DATE (YYYY-MM-DD) and each line with its week")
      ->option_text("DATE");
}

namespace {

// Gives no value for malformed text. "2/5" becomes k = 2, n = 5; "0/3" is accepted, while "3/2" is
// not, since three of two weekends cannot be free.
std::optional<rot::WeekendRule> ParseWeekendRule(const std::string& text) {
  const std::size_t slash = text.find('/');
  if (slash == std::string::npos) return std::nullopt;
  try {
    std::size_t used = 0;
    const int k = std::stoi(text.substr(0, slash), &used);
    // stoi stops quietly at the first character that is not a digit. For "2x/5" it uses 1
    // character while the slash is at 2, so the text is rejected; the test on `rest` catches
    // "2/5/6" the same way.
    if (used != slash) return std::nullopt;
    const std::string rest = text.substr(slash + 1);
    const int n = std::stoi(rest, &used);
    if (used != rest.size() || k < 0 || n < 1 || k > n) return std::nullopt;
    return rot::WeekendRule{k, n};
  } catch (const std::exception&) {
    // stoi throws when there is no number at all, as in "/5", and when the number does not fit an
    // int.
    return std::nullopt;
  }
}

// Replaces only what was given, so it must come after the problem has its own values. A weekend
// rule that does not parse would clear the problem's rule here, which is why the text is checked
// beforehand.
void ApplyRules(const RotationOptions& o, rot::RotationProblem& p) {
  if (o.maxWork) p.maxWork = *o.maxWork;
  if (o.minWork) p.minWork = *o.minWork;
  if (o.minOff) p.minOff = *o.minOff;
  if (o.maxOff) p.maxOff = *o.maxOff;
  if (!o.weekendRule.empty()) p.weekendRule = ParseWeekendRule(o.weekendRule);
}

// Solves and prints, or hands the answer to the report channel. The exit code says the answer
// (or a report that could not be written).
// `week`: the calculated week the problem was made from, or none for an instance file.
int SolveAndPrint(const RotationOptions& o, const rot::RotationProblem& p,
                  const ScheduleEngine* week, bool json, const RotationReportHook& report,
                  std::ostream& out) {
  // Shared ownership lets the hook keep the report after this function returns.
  auto r = std::make_shared<rot::RotationReport>();
  r->problem = p;
  const rot::SolveOptions solve{.timeLimitSeconds = o.timeLimit};
  // A week from the engine has its own solver, which also receives the engine; an instance file
  // has only the problem.
  r->answer = week ? rot::SolveWeekRotation(*week, p, solve) : rot::SolveRotation(p, solve);
  // CheckRotationOptions has already refused a text that is not a date.
  if (!o.start.empty()) r->start = rot::ParseRotationStart(o.start);
  r->format = json ? rot::RotationFormat::Json : rot::RotationFormat::Grid;
  if (report) {
    // Only the report channel can ask for CSV. Without a --rotation-format the choice made above
    // stands.
    if (o.reportFormat == "csv") r->format = rot::RotationFormat::Csv;
    if (o.reportFormat == "json") r->format = rot::RotationFormat::Json;
    const int written = report(r);
    // A report that failed to be written decides the exit code, even when a roster was found.
    if (written != 0) return written;
  } else {
    for (const std::string& line : rot::RotationReportLinesOf(*r)) out << line << "\n";
  }
  switch (r->answer.status) {
    case rot::RotationStatus::Found:
      return 0;
    case rot::RotationStatus::None:
      // A proven "no roster" and an undecided search have different exit codes, so a script can
      // tell whether more time might help.
      return kExitNoRotation;
    case rot::RotationStatus::Undecided:
      break;
  }
  return kExitUndecided;
}

}  // namespace

// Returns the first error found, or nothing. It covers the rules that depend on the report kind or
// on either of two options; single ranges and direct conflicts are left to the parser.
std::optional<std::string> CheckRotationOptions(const RotationOptions& o,
                                                const std::string& reportKind) {
  const bool report = !reportKind.empty();
  if (reportKind == "rotation" && !o.wanted())
    return "--report rotation needs --rotation FILE or --rotation-from-week";
  // Tested before the early return below, so that a stray --rotation-format is reported even
  // without a rotation.
  if (!o.reportFormat.empty() && reportKind != "rotation")
    return "--rotation-format goes with --report rotation";
  // --fixed-lines and --free-lines are not in this list because the parser already ties them to
  // --rotation-from-week.
  const bool rules =
      o.maxWork || o.minWork || o.minOff || o.maxOff || !o.weekendRule.empty() || !o.start.empty();
  if (!o.wanted()) {
    if (rules)
      return "the rotation options (--max-work, --min-work, --min-off, --max-off, "
             "--weekend-rule, --rotation-start) need --rotation FILE or --rotation-from-week";
    return std::nullopt;
  }
  // A rotation run takes no other report kind: --rotation FILE with --report csv ends here.
  if (report && reportKind != "rotation")
    return "with --rotation or --rotation-from-week, --report takes rotation (the rotation "
           "report), not " +
           reportKind;
  if (!o.weekendRule.empty() && !ParseWeekendRule(o.weekendRule))
    return "--weekend-rule takes K/N, at least K free weekends in every N lines "
           "(0 <= K <= N, N >= 1), not \"" +
           o.weekendRule + "\"";
  if (!o.start.empty() && !rot::ParseRotationStart(o.start))
    return "--rotation-start takes a date YYYY-MM-DD, not \"" + o.start + "\"";
  return std::nullopt;
}

int RunRotationFile(const RotationOptions& o, bool json, const RotationReportHook& report,
                    std::ostream& out, std::ostream& err) {
  // Binary mode passes the line endings to the reader unchanged.
  std::ifstream in(o.file, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  if (!in) {
    err << "quorvel-calc: cannot read the rotation instance " << o.file << "\n";
    return 1;
  }
  rot::InstanceOutcome read = rot::ReadRotationInstance(text.str());
  if (!read.problem) {
    err << "quorvel-calc: " << o.file << ": " << read.error << "\n";
    return 1;
  }
  // Rules given on the command line win over those of the instance; the others stay as read.
  ApplyRules(o, *read.problem);
  return SolveAndPrint(o, *read.problem, nullptr, json, report, out);
}

int RunRotationFromWeek(const RotationOptions& o, const ScheduleEngine& engine, bool json,
                        const RotationReportHook& report, std::ostream& out, std::ostream& err) {
  // The parser refuses both flags together, so the order of the two tests decides nothing. With
  // neither, the lines follow the workweek.
  rot::RotationProblem p =
      rot::WeekRotationProblem(engine, o.fixedLines  ? rot::WeekLines::Fixed
                                       : o.freeLines ? rot::WeekLines::Free
                                                     : rot::WeekLines::Workweek);
  ApplyRules(o, p);
  // A week without combinations gives zero lines; it is reported as an error here, not passed to
  // the solver as a problem without a roster.
  if (p.lines == 0) {
    err << "quorvel-calc: the week has no combinations to put in rotation\n";
    return 1;
  }
  return SolveAndPrint(o, p, &engine, json, report, out);
}

}  // namespace quorvel
