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

}  // namespace quorvel
