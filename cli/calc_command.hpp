// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// quorvel-calc: the command-line calculator. Parses the options, loads the settings file,
// runs the engine and prints the result columns or JSON. No Qt.
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/schedule_engine.hpp"
#include "settings/settings_file.hpp"
#include "tods/tods_week.hpp"

namespace CLI {
class App;
}

namespace quorvel {

// Exit codes of quorvel-calc.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // settings file, report output
inline constexpr int kExitUsage = 2;    // bad options, invalid priority sequence

// One calculation as the command line asked for it.
struct CalcSession {
  SettingsData settings;
  ScheduleEngine engine;
  StoredRunBoxes boxes;
  std::string priorityText;              // the sequence in use for the chosen workweek
  std::shared_ptr<const TodsWeek> feed;  // --tods: the week's runs
};

// Parses "MO,TU,..." (missing trailing days are 0, each 0..99999). Returns an error text.
std::optional<std::string> ParseRunsOption(const std::string& text, std::vector<int>& runs);

// The three result columns as the main window shows them, for a terminal.
std::string FormatResultColumns(const ResultTexts& texts);

// The --json object, keys in their fixed order.
std::string FormatResultJson(const ScheduleEngine& engine, const std::string& priorityText);

// Writes a message to standard error, each of its lines (CR LF or LF apart) after
// "quorvel-calc: "; the empty lines that space a dialog's text are left out.
void PrintError(std::ostream& err, std::string_view message);

// --help: the options in the order they were added, each with its value name, the
// descriptions wrapped to 80 columns; no parser labels, so the manual page reads cleanly.
std::string HelpText(const CLI::App& app);

// The whole command: argv as main() gets it. Returns the exit code.
int RunCalc(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace quorvel
