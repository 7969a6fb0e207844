// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lines of each topic text, split by who words them; help_topics.cpp assembles the
// table. No Qt.
#include <span>
#include <string_view>

namespace quorvel {

// Topics 0, 1, 4 to 11 and 18; an empty span for any other index.
std::span<const std::string_view> ProseTopicLines(int index);

// Stands in a topic's lines for the guide's file name, which the table puts in its place.
inline constexpr std::string_view kGuideFileLine = "\x01guide";

// Topics 2 and 12 to 17; an empty span for any other index.
std::span<const std::string_view> FixedTopicLines(int index);

}  // namespace quorvel
