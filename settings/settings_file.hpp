// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads the settings file QRVLWIN.INI into SettingsData and applies it to the engine.
// Reading only: the program never writes the file. No Qt.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/pattern_tables.hpp"

namespace quorvel {

class ScheduleEngine;

inline constexpr const char* kSettingsFileName = "QRVLWIN.INI";

struct SettingsData {
  std::int32_t FirstComboNumber = 1;
  std::string FirstComboDefaultText = "1";
  std::int32_t FirstExtraNumber = 1;
  std::string FirstExtraDefaultText = "1";
  std::string DefaultHeader;  // "~~~" in the file stands for the empty header
  std::int16_t ReportDestination = 2;
  std::int16_t WorkweekLength = 5;
  std::int16_t MaximizeConsecutive = 0;
  std::array<std::string, 8> DayName{"", "Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};
  std::array<PatternCode, 35> PatternOrder4{};
  std::array<PatternCode, 21> PatternOrder5{};
  std::array<PatternCode, 7> PatternOrder6{};
  // Indexed by workweek length 4..6; 0..3 unused.
  std::array<std::string, 7> DefaultExtraDayPriority{};
  std::int16_t SoundOn = 1;
  std::int16_t ConsecutiveStrategy = 0;  // optional data line 81; 0 when it is absent
};

struct SettingsOutcome {
  bool ok = false;
  std::string message;  // the text to show when !ok, lines joined with CR LF
  SettingsData data;
};

// Reads the file at `path` (relative paths against the current directory).
SettingsOutcome ReadSettingsFile(const std::filesystem::path& path = kSettingsFileName);

// The "Cannot start." text naming `directory`.
std::string CannotStartMessage(const std::string& directory);

// Copies the settings' engine inputs (workweek, strategies, day names, pattern orders) and the
// current workweek's default priority sequence into the engine.
void ApplySettings(const SettingsData& data, ScheduleEngine& engine);

}  // namespace quorvel
