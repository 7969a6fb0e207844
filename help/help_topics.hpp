// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The nineteen help topics as data: list name, caption title and text lines, in list order.
// No Qt, so tests and other tools can read the table; the window only shows it.
#include <array>
#include <span>
#include <string>
#include <string_view>

namespace quorvel {

inline constexpr int kHelpTopicCount = 19;
// The text area is sized for this much text in its fixed-pitch font.
inline constexpr int kHelpMaxLines = 19;
inline constexpr int kHelpMaxLineLength = 57;

struct HelpTopicEntry {
  std::string_view Name;            // list entry
  std::string_view HelpTopicTitle;  // follows "Calculator help:  " in the caption
  std::span<const std::string_view> Lines;
};

// The topic table in list order; the index is the HelpTopic value.
const std::array<HelpTopicEntry, kHelpTopicCount>& HelpTopics();

// The index of the topic whose list name is `name`, or -1.
int FindHelpTopic(std::string_view name);

// The topic's lines joined by CR LF, with no line break after the last line.
std::string HelpTopicText(int index);

// Where this program's user's guide is: beside the installed program (whatever the prefix),
// else where this build installs it.
std::string GuideFile();

// "Calculator help:  " followed by the title.
std::string HelpCaption(std::string_view title);

}  // namespace quorvel
