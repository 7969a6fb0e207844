// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The settings lookup: the search path and the first file found on it.
#include "settings_lookup.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

#include "settings_file.hpp"

#ifndef QUORVEL_BINDIR_TO_DATADIR
#error "QUORVEL_BINDIR_TO_DATADIR (the data directory relative to the program's) must be defined"
#endif

namespace quorvel {
namespace fs = std::filesystem;

namespace {

// The value is copied out because later changes to the environment may overwrite what getenv
// points at. A variable set to nothing comes back as an empty string, not as nullopt.
std::optional<std::string> Variable(const char* name) {
  const char* value = std::getenv(name);
  if (!value) return std::nullopt;
  return std::string(value);
}

// A directory from the environment counts only when it is absolute.
bool Usable(const std::string& dir) {
  return !dir.empty() && fs::path(dir).is_absolute();
}

}  // namespace

SettingsEnvironment SettingsEnvironment::OfThisProcess() {
  SettingsEnvironment env{
      Variable("HOME"), Variable("XDG_CONFIG_HOME"), Variable("XDG_CONFIG_DIRS"), {}};
  std::error_code ec;
  // On failure the error_code overload returns an empty path instead of throwing, and
  // SettingsSearchPath then leaves out the installed copy.
  env.ProgramFile = fs::read_symlink("/proc/self/exe", ec);
  return env;
}

fs::path InstalledSettingsFile(const fs::path& programFile) {
  // The path is worked out as text, without touching the disk: the test build turns
  // /opt/q/bin/quorvel into /opt/q/share/quorvel/QRVLWIN.INI.
  return (programFile.parent_path() / QUORVEL_BINDIR_TO_DATADIR / "quorvel" / kSettingsFileName)
      .lexically_normal();
}

std::vector<fs::path> SettingsSearchPath(const SettingsEnvironment& env) {
  std::vector<fs::path> places{kSettingsFileName};
  const fs::path inQuorvel = fs::path("quorvel") / kSettingsFileName;
  // At most one user directory is listed. Home steps in when XdgConfigHome is unset, empty or
  // relative, but not when it is usable and merely holds no file.
  if (env.XdgConfigHome && Usable(*env.XdgConfigHome))
    places.push_back(fs::path(*env.XdgConfigHome) / inQuorvel);
  else if (env.Home && Usable(*env.Home))
    places.push_back(fs::path(*env.Home) / ".config" / inQuorvel);

  std::string dirs = env.XdgConfigDirs.value_or("");
  if (dirs.empty()) dirs = "/etc/xdg";
  // The bound is <= so that start may equal the size, as after a trailing colon; substr then gives
  // an empty piece, which Usable drops, and the next start ends the loop.
  for (std::size_t start = 0; start <= dirs.size();) {
    std::size_t colon = dirs.find(':', start);
    if (colon == std::string::npos) colon = dirs.size();
    const std::string dir = dirs.substr(start, colon - start);
    if (Usable(dir)) places.push_back(fs::path(dir) / inQuorvel);
    start = colon + 1;
  }
  if (!env.ProgramFile.empty()) places.push_back(InstalledSettingsFile(env.ProgramFile));
  return places;
}

std::optional<fs::path> FindSettingsFile(const SettingsEnvironment& env) {
  for (const fs::path& place : SettingsSearchPath(env)) {
    // Whatever stands there (a link that leads nowhere or in a loop too), and a place that
    // cannot be looked into (a folder not to be searched, a name too long), is taken and
    // refused by the reader, never passed over for the next place. Only a place that plainly
    // holds nothing is.
    struct stat st {};
    if (::lstat(place.c_str(), &st) == 0 || (errno != ENOENT && errno != ENOTDIR)) return place;
  }
  return std::nullopt;
}

fs::path SettingsFileToRead(const std::optional<std::string>& named,
                            const SettingsEnvironment& env) {
  // A named file is not checked for existence, so a wrong name reaches the reader instead of
  // falling back to the search.
  if (named) return *named;
  return FindSettingsFile(env).value_or(fs::path(kSettingsFileName));
}

}  // namespace quorvel
