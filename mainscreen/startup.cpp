// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the settings at start-up.
#include "startup.hpp"

#include <cstdio>

#include "text/program_options.hpp"
#include "tods/run_files.hpp"

namespace quorvel {
namespace {

// The sound switch is not known yet: the one beep sounds regardless, and the dialog adds none
// of its own.
void ShowStartFailure(const std::string& text, MessageProtocol& messages, Beeper& beeper,
                      SharedSwitches& switches) {
  beeper.Beep();
  switches.SoundOn = 0;
  messages.Ask(text, kMessageOk);
}

}  // namespace

std::optional<SettingsData> LoadSettingsForStartUp(const std::filesystem::path& path,
                                                   MessageProtocol& messages, Beeper& beeper,
                                                   SharedSwitches& switches) {
  SettingsOutcome outcome = ReadSettingsFile(path);
  if (outcome.ok) return std::move(outcome.data);
  ShowStartFailure(outcome.message, messages, beeper, switches);
  return std::nullopt;
}

bool CheckFeedOptionsForStartUp(const TodsRequest& request, bool fromFeed, bool companionsGiven,
                                MessageProtocol& messages, Beeper& beeper,
                                SharedSwitches& switches) {
  std::optional<std::string> usage;
  if (fromFeed)
    usage = TodsWeekOptionProblem(request.week, CheckWeek(request.week));
  else if (companionsGiven)
    usage = "--week, --job-type and --write-run-files go with --tods";
  if (!usage) return true;
  // Also for a terminal, where the program may have been started from.
  std::fprintf(stderr, "quorvel: %s\n", usage->c_str());
  ShowStartFailure(*usage, messages, beeper, switches);
  return false;
}

std::optional<TodsOutcome> LoadFeedForStartUp(const TodsRequest& request,
                                              const std::array<std::string, 8>& dayNames,
                                              MessageProtocol& messages) {
  TodsOutcome outcome = ReadTodsWeek(request, dayNames);
  if (!outcome.ok()) {
    messages.Ask(outcome.problem, kMessageOk);
    return std::nullopt;
  }
  TellTogether(messages, outcome.warnings);
  if (request.runFilesDirectory.empty()) return outcome;
  // Files already there are replaced only on OK; Cancel writes none, and the reports take the
  // week's runs from the feed itself.
  const RunFilePlan plan = PlanRunFiles(request.runFilesDirectory, dayNames);
  const bool replace = plan.problem.empty() && !plan.existing.empty();
  if (replace &&
      messages.Ask(ReplaceRunFilesQuestion(plan.existing), kMessageOkCancelDefaultCancel) != 1)
    return outcome;
  if (auto problem = WriteRunFiles(outcome.week, plan, replace, outcome.runFiles)) {
    messages.Ask(*problem, kMessageOk);
    return std::nullopt;
  }
  return outcome;
}

}  // namespace quorvel
