// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Character counting and cutting over UTF-8 byte strings. Text stays bytes: nothing is
// re-encoded; a byte that does not start a well-formed sequence counts as one character.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

// Bytes taken by the character that starts at text[at] (1..4).
std::size_t CharacterBytes(std::string_view text, std::size_t at);

// The lines of a CR LF text (labels, reports), without their line ends; a text that ends in
// CR LF has no empty line after it.
std::vector<std::string> SplitCrLfLines(std::string_view text);

// The number of characters in text.
std::size_t CharacterCount(std::string_view text);

// The first `count` characters of text; never splits a sequence.
std::string_view FirstCharacters(std::string_view text, std::size_t count);

// Whether `name` ends in `suffix` (lowercase ASCII), in any case: file-name extensions.
bool EndsWithInAnyCase(std::string_view name, std::string_view suffix);

}  // namespace quorvel
