// Reading the settings at start-up.
#include "startup.hpp"

namespace quorvel {

std::optional<SettingsData> LoadSettingsForStartUp(const std::filesystem::path& path,
                                                   MessageProtocol& messages, Beeper& beeper,
                                                   SharedSwitches& switches) {
  SettingsOutcome outcome = ReadSettingsFile(path);
  if (outcome.ok) return std::move(outcome.data);
  // The sound switch is not known yet: the one beep sounds regardless, and the dialog adds
  // none of its own.
  beeper.Beep();
  switches.SoundOn = 0;
  messages.Ask(outcome.message, kMessageOk);
  return std::nullopt;
}

std::optional<TodsOutcome> LoadFeedForStartUp(const TodsRequest& request,
                                              const std::array<std::string, 8>& dayNames,
                                              MessageProtocol& messages) {
  TodsOutcome outcome = ReadTodsWeek(request, dayNames);
  if (!outcome.ok()) {
    messages.Ask(outcome.problem, kMessageOk);
    return std::nullopt;
  }
  if (!outcome.warnings.empty()) {
    std::string text;
    for (const std::string& warning : outcome.warnings)
      text.append(text.empty() ? "" : "\r\n\r\n").append(warning);
    messages.Ask(text, kMessageOk);
  }
  return outcome;
}

}  // namespace quorvel
