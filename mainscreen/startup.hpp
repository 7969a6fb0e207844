// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Start-up before any window: the settings file is read; when it cannot be used its message
// is shown with one beep whatever the sound switch, and the program is to end. Started with a
// feed, the week's runs are read next, as strictly.
#include <filesystem>
#include <optional>

#include "platform/beep.hpp"
#include "platform/message_protocol.hpp"
#include "settings/settings_file.hpp"
#include "tods/tods_feed.hpp"

namespace quorvel {

inline constexpr int kStartFailedExitCode = 1;

std::optional<SettingsData> LoadSettingsForStartUp(const std::filesystem::path& path,
                                                   MessageProtocol& messages, Beeper& beeper,
                                                   SharedSwitches& switches);

// The TODS options as given: a problem with them (companions without --tods, a bad --week)
// is shown in the message dialog with one beep, as a settings file that cannot be used is,
// and gives false: the program is to end before any window.
bool CheckFeedOptionsForStartUp(const TodsRequest& request, bool fromFeed, bool companionsGiven,
                                MessageProtocol& messages, Beeper& beeper,
                                SharedSwitches& switches);

// The week of a feed (its run files written when the request names a folder, files already
// there only after the replace question). A problem is shown in the message dialog and gives
// nothing: the program is to end. Warnings are shown in one message and the week is used.
std::optional<TodsOutcome> LoadFeedForStartUp(const TodsRequest& request,
                                              const std::array<std::string, 8>& dayNames,
                                              MessageProtocol& messages);

}  // namespace quorvel
