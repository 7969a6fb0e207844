#pragma once
// Character counting and cutting over UTF-8 byte strings. Text stays bytes: nothing is
// re-encoded; a byte that does not start a well-formed sequence counts as one character.
#include <cstddef>
#include <string>
#include <string_view>

namespace quorvel {

// Bytes taken by the character that starts at text[at] (1..4).
std::size_t CharacterBytes(std::string_view text, std::size_t at);

// The number of characters in text.
std::size_t CharacterCount(std::string_view text);

// The first `count` characters of text; never splits a sequence.
std::string_view FirstCharactersOfLonger(std::string_view text, std::size_t count);
inline std::string_view FirstCharacters(std::string_view text, std::size_t count) {
  // No more bytes than characters wanted: each byte is at most one character.
  return text.size() <= count ? text : FirstCharactersOfLonger(text, count);
}

// Appends text cut to `width` characters and filled with blanks to `width` characters.
void AppendPadded(std::string& out, std::string_view text, std::size_t width);

}  // namespace quorvel
