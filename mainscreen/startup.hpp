#pragma once
// Start-up before any window: the settings file is read; when it cannot be used its message
// is shown with one beep whatever the sound switch, and the program is to end.
#include <filesystem>
#include <optional>

#include "platform/beep.hpp"
#include "platform/message_protocol.hpp"
#include "settings/settings_file.hpp"

namespace quorvel {

inline constexpr int kStartFailedExitCode = 1;

std::optional<SettingsData> LoadSettingsForStartUp(const std::filesystem::path& path,
                                                   MessageProtocol& messages, Beeper& beeper,
                                                   SharedSwitches& switches);

}  // namespace quorvel
