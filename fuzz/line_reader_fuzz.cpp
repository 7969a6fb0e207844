// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the input-line reader and its cut against a plain splitter: every line of the file in
// order, without its LF or CR LF, cut to a number of characters where a character is a
// well-formed UTF-8 sequence or else a single byte.
//
// Input: one byte choosing the cut (1..80 characters), two bytes choosing how much filler
// goes before the rest (none, or up to 16 KiB short of the reader's buffer, so that lines lie
// across the buffer's refills), then the bytes of the file; the filler repeats them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.hpp"
#include "reports/input_files.hpp"

namespace quorvel::fuzz {
namespace {

// Bytes of the character at text[at]: the sequence's length when it encodes a code point in
// its shortest form outside the surrogates and at most U+10FFFF, otherwise one.
std::size_t ReferenceCharacterBytes(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length;
  std::uint32_t point;
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    point = lead & 0x1Fu;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    point = lead & 0x0Fu;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    point = lead & 0x07u;
  } else {
    return 1;
  }
  if (at + length > text.size()) return 1;
  for (std::size_t i = 1; i < length; ++i) {
    const auto c = static_cast<unsigned char>(text[at + i]);
    if ((c & 0xC0) != 0x80) return 1;
    point = point << 6 | (c & 0x3Fu);
  }
  constexpr std::uint32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (point < kShortest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
    return 1;
  return length;
}

std::string_view ReferenceCut(std::string_view text, std::size_t characters) {
  std::size_t at = 0;
  for (std::size_t n = 0; n < characters && at < text.size(); ++n)
    at += ReferenceCharacterBytes(text, at);
  return text.substr(0, at);
}

std::vector<std::string> ReferenceLines(std::string_view file, std::size_t characters) {
  std::vector<std::string> lines;
  while (!file.empty()) {
    // A line ends at LF, CR LF or a lone CR.
    const std::size_t end = file.find_first_of("\r\n");
    const std::string_view line = file.substr(0, end);
    std::size_t skip = end == std::string_view::npos ? file.size() : end + 1;
    if (end != std::string_view::npos && file[end] == '\r' && skip < file.size() &&
        file[skip] == '\n')
      ++skip;
    file.remove_prefix(skip);
    lines.emplace_back(ReferenceCut(line, characters));
  }
  return lines;
}

}  // namespace
}  // namespace quorvel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorvel;
  using namespace quorvel::fuzz;
  InputBytes in(data, size);
  const std::size_t characters = 1 + in.Byte() % 80;
  const unsigned high = in.Byte(), low = in.Byte();
  const std::string_view payload = in.Rest();
  std::string file;
  if (high & 0x80u) {
    const std::size_t filler = kInputBufferBytes - ((high & 0x3Fu) << 8 | low);
    const std::string_view pattern = payload.empty() ? std::string_view("a") : payload;
    while (file.size() < filler) file.append(pattern.substr(0, filler - file.size()));
  }
  file.append(payload);

  const MemoryFile memory(file);
  LineReader reader;
  QUORVEL_FUZZ_CHECK(reader.Open(memory.Path()));
  const std::vector<std::string> expected = ReferenceLines(file, characters);
  std::string_view line;
  for (const std::string& want : expected) {
    QUORVEL_FUZZ_CHECK(reader.Next(characters, line));
    QUORVEL_FUZZ_CHECK(line == want);
  }
  QUORVEL_FUZZ_CHECK(!reader.Next(characters, line));
  QUORVEL_FUZZ_CHECK(!reader.Next(characters, line));
  return 0;
}
