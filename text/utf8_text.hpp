#pragma once
// Character counting and cutting over UTF-8 byte strings. Text stays bytes: nothing is
// re-encoded; a byte that does not start a well-formed sequence counts as one character.
#include <cstddef>
#include <cstdint>
#include <cstring>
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
std::string_view FirstCharactersOfLonger(std::string_view text, std::size_t count);
// Whether the first `size` bytes (at least eight) are all ASCII: one test over the words that
// cover them (the last word may overlap the one before).
inline bool AllAscii(const char* bytes, std::size_t size) {
  std::uint64_t any = 0, word;
  for (std::size_t at = 0; at + 8 < size; at += 8) {
    std::memcpy(&word, bytes + at, 8);
    any |= word;
  }
  std::memcpy(&word, bytes + size - 8, 8);
  return ((any | word) & 0x8080808080808080u) == 0;
}
inline std::string_view FirstCharacters(std::string_view text, std::size_t count) {
  // No more bytes than characters wanted: each byte is at most one character.
  if (text.size() <= count) return text;
  // Plain ASCII, the common case, is one byte a character.
  if (count >= 8) {
    if (AllAscii(text.data(), count)) return {text.data(), count};
  } else if (count > 0 && text.size() >= 8) {
    // A short cut (a name) tests the bytes it keeps within the first word.
    std::uint64_t word;
    std::memcpy(&word, text.data(), 8);
    if ((word & (0x8080808080808080u >> (8 * (8 - count)))) == 0) return {text.data(), count};
  }
  return FirstCharactersOfLonger(text, count);
}

// Appends text cut to `width` characters and filled with blanks to `width` characters.
void AppendPadded(std::string& out, std::string_view text, std::size_t width);

}  // namespace quorvel
