// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writing a week's run lines as seven run information files, one a weekday named by the day
// names. A file found in the way is replaced only when the caller says so (after the user's
// answer or a --force); each file is written beside its place and renamed into it, so it is
// there whole or not at all, and a link in its place is replaced, never written through. A
// FIFO in a file's place takes the lines when a process reads it. No Qt.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tods/tods_week.hpp"

namespace quorvel {

// The run information file of a weekday in `directory`: DAYNAME.txt.
std::string RunFilePath(const std::string& directory, std::string_view dayName);

struct RunFilePlan {
  std::string problem;  // a day name that cannot name a file; else empty
  std::string directory;
  std::array<std::string, 8> paths{};  // index Weekday
  std::vector<std::string> existing;   // paths where something other than a FIFO is
};

// Where the files of `directory` go, and which of those places are taken.
RunFilePlan PlanRunFiles(const std::string& directory, const std::array<std::string, 8>& dayNames);

// The window's question before it replaces `existing`.
std::string ReplaceRunFilesQuestion(const std::vector<std::string>& existing);

// Writes the week's lines (CR LF) into the planned files, making the folder when needed; with
// `replace` false, one that has appeared since the plan is left as it is and is a problem.
// `written` gets the path of every file written. A problem names the file and the cause; the
// files written before it stay, each whole.
std::optional<std::string> WriteRunFiles(const TodsWeek& week, const RunFilePlan& plan,
                                         bool replace, std::array<std::string, 8>& written);

}  // namespace quorvel
