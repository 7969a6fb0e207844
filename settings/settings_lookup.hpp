// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the settings file is looked for when none is named: the current directory, the
// user's and the site's configuration directories, then the copy installed with the program.
// Finding only: reading a file and refusing a bad one stay with the settings file reader.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quorvel {

// The parts of the process environment the lookup depends on; unset is nullopt.
struct SettingsEnvironment {
  std::optional<std::string> Home;
  std::optional<std::string> XdgConfigHome;
  std::optional<std::string> XdgConfigDirs;
  std::filesystem::path ProgramFile;  // the running executable, for the installed default

  static SettingsEnvironment OfThisProcess();
};

// The copy of the settings installed beside the program: <datadir>/quorvel/QRVLWIN.INI, found
// from the program's own directory, so every install prefix finds its own copy.
std::filesystem::path InstalledSettingsFile(const std::filesystem::path& programFile);

// Every place looked at, first choice first: ./QRVLWIN.INI, $XDG_CONFIG_HOME/quorvel/ (default
// ~/.config), each of $XDG_CONFIG_DIRS under quorvel/ (default /etc/xdg), the installed copy.
// Relative directories in the variables are ignored, as desktops do.
std::vector<std::filesystem::path> SettingsSearchPath(const SettingsEnvironment& env);

// The first place that holds a file (good or bad: a bad one is refused, never skipped), or
// that cannot be looked into.
std::optional<std::filesystem::path> FindSettingsFile(const SettingsEnvironment& env);

// The file the programs read: `named` when given, else the first found, else ./QRVLWIN.INI,
// whose refusal names the current directory.
std::filesystem::path SettingsFileToRead(const std::optional<std::string>& named,
                                         const SettingsEnvironment& env);

}  // namespace quorvel
