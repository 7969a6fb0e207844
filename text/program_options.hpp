// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The options both programs take, defined once: name, value name and help text. Each program
// adds them to its own parser and may add a sentence of its own. No Qt.
#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

struct ProgramOption {
  std::string_view name;  // without the leading "--"
  std::string_view valueName;
  std::string_view help;
};

inline constexpr ProgramOption kSettingsOption{
    "settings", "FILE",
    "Settings file (default: ./QRVLWIN.INI, else the user's, the site's or the installed one)"};
inline constexpr ProgramOption kTodsOption{
    "tods", "FEED",
    "Read the run totals of a week from the TODS feed FEED, a folder or a zip file "
    "(run_events.txt and the calendars, in a zip at its top level or in one folder inside it)"};
inline constexpr ProgramOption kWeekOption{
    "week", "DATE", "With --tods: any date (YYYY-MM-DD) of the Monday-to-Sunday week to count"};
inline constexpr ProgramOption kJobTypeOption{"job-type", "TYPE",
                                              "With --tods: count only runs of this job_type"};
inline constexpr ProgramOption kWriteRunFilesOption{
    "write-run-files", "OUTDIR",
    "With --tods: also write the week's run lines as seven run information files "
    "OUTDIR/DAY.txt, named by the settings file's day names"};

// What is wrong with --week beside --tods: "--tods needs --week DATE (YYYY-MM-DD)", or
// "--week: " and what the feed reader finds wrong with the date (`weekProblem`); nothing when
// the week can be read.
inline std::optional<std::string> TodsWeekOptionProblem(
    std::string_view week, const std::optional<std::string>& weekProblem) {
  if (week.empty()) return "--tods needs --week DATE (YYYY-MM-DD)";
  if (weekProblem) return "--week: " + *weekProblem;
  return std::nullopt;
}

}  // namespace quorvel
