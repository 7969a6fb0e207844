// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the writers form their lines, and how the input readers find theirs. A line is a list of
// pieces: texts, Blanks, numbers, texts padded to a width and CSV cells. PutLine forms it
// straight where it goes (a file's block), AppendLine onto a string; the writers only name the
// pieces. The forms here are the fast ones (fixed-size moves, word-at-a-time tests, counting
// digits up in place, a sixteen-byte line-end search); report_text_test.cpp checks each
// against the plain way of doing the same. No Qt.
#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "text/utf8_text.hpp"

namespace quorvel {

// Plain decimal digits, no blanks.
inline void AppendNumber(std::string& out, std::int64_t n) {
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, n);
  out.append(digits, result.ptr);
}

// --- reading input lines ---

// The first CR or LF of `size` bytes, or null when there is none. `ascii` tells whether the
// bytes before it are all ASCII; it may be false also for a byte that comes after it.
inline const char* FindLineEnd(const char* bytes, std::size_t size, bool& ascii) {
  std::size_t at = 0;
  ascii = true;
#ifdef __SSE2__
  // An input line is short: sixteen bytes compared at once cost less than a library call,
  // and the same pass looks for bytes that are not ASCII.
  const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
  __m128i high = _mm_setzero_si128();
  for (; at + 16 <= size; at += 16) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
    high = _mm_or_si128(high, chunk);
    const __m128i ends = _mm_or_si128(_mm_cmpeq_epi8(chunk, lf), _mm_cmpeq_epi8(chunk, cr));
    if (const unsigned hits = static_cast<unsigned>(_mm_movemask_epi8(ends))) {
      ascii = _mm_movemask_epi8(high) == 0;
      return bytes + at + std::countr_zero(hits);
    }
  }
  ascii = _mm_movemask_epi8(high) == 0;
#endif
  for (; at < size; ++at) {
    if (bytes[at] == '\n' || bytes[at] == '\r') return bytes + at;
    if (static_cast<unsigned char>(bytes[at]) >= 0x80) ascii = false;
  }
  return nullptr;
}
inline const char* FindLineEnd(const char* bytes, std::size_t size) {
  bool ascii;
  return FindLineEnd(bytes, size, ascii);
}

// Whether `size` bytes are all ASCII: the words that cover them tested at once (the last word
// may overlap the one before).
inline bool AllAscii(const char* bytes, std::size_t size) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  if (size >= 8) {
    std::uint64_t any = 0, word;
    for (std::size_t at = 0; at + 8 < size; at += 8) {
      std::memcpy(&word, bytes + at, 8);
      any |= word;
    }
    std::memcpy(&word, bytes + size - 8, 8);
    return ((any | word) & kHighBits) == 0;
  }
  if (size >= 4) {
    std::uint32_t first, last;
    std::memcpy(&first, bytes, 4);
    std::memcpy(&last, bytes + size - 4, 4);
    return ((first | last) & static_cast<std::uint32_t>(kHighBits)) == 0;
  }
  unsigned any = 0;
  for (std::size_t at = 0; at < size; ++at) any |= static_cast<unsigned char>(bytes[at]);
  return any < 0x80;
}

// The first `count` characters of text, as FirstCharacters cuts them; plain ASCII, the common
// case, is one byte a character.
inline std::string_view CutToCharacters(std::string_view text, std::size_t count) {
  // No more bytes than characters wanted: each byte is at most one character.
  if (text.size() <= count) return text;
  if (AllAscii(text.data(), count)) return text.substr(0, count);
  return FirstCharacters(text, count);
}

// The characters in text, as CharacterCount counts them.
inline std::size_t CountCharacters(std::string_view text) {
  return AllAscii(text.data(), text.size()) ? text.size() : CharacterCount(text);
}

// --- the pieces of a line ---

// A run of blanks inside a line.
struct Blanks {
  std::size_t count;
};

// A text and the blanks that fill it out to `width` characters (none when it is as wide).
struct PaddedText {
  PaddedText(std::string_view text, std::size_t width)
      : PaddedText(text, width, CountCharacters(text)) {}
  PaddedText(std::string_view text, std::size_t width, std::size_t characters)
      : text(text), blanks{characters < width ? width - characters : 0} {}
  std::string_view text;
  Blanks blanks;
};
// Digits (or other ASCII) padded to `width`: one byte a character.
inline PaddedText PaddedNumber(std::string_view digits, std::size_t width) {
  return {digits, width, digits.size()};
}

// Whether a text holds a double quote; a short one (a name) is tested as two words, the
// second overlapping the first, rather than searched.
inline bool HasQuote(std::string_view text) {
  const std::size_t n = text.size();
  if (n < 4 || n > 8) return text.find('"') != std::string_view::npos;
  std::uint32_t first, last;
  std::memcpy(&first, text.data(), 4);
  std::memcpy(&last, text.data() + n - 4, 4);
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  const std::uint64_t x = (std::uint64_t{first} << 32 | last) ^ (kOnes * '"');  // 0 at a quote
  return ((x - kOnes) & ~x & (kOnes << 7)) != 0;
}

// A CSV cell: the text in double quotes, a double quote inside doubled, as spreadsheets read it.
class CsvCell {
 public:
  explicit CsvCell(std::string_view text)
      : m_text(text),
        m_quotes(HasQuote(text)
                     ? static_cast<std::size_t>(std::count(text.begin(), text.end(), '"'))
                     : 0) {}
  std::size_t size() const { return m_text.size() + m_quotes + 2; }
  std::string_view text() const { return m_text; }
  std::size_t quotes() const { return m_quotes; }

 private:
  std::string_view m_text;
  std::size_t m_quotes;
};

// The decimal digits of a number, held in place as a piece of a line.
class NumberText {
 public:
  explicit NumberText(std::int64_t n)
      : m_size(static_cast<std::size_t>(std::to_chars(m_digits, m_digits + sizeof m_digits, n).ptr -
                                        m_digits)) {}
  operator std::string_view() const { return {m_digits, m_size}; }
  std::size_t size() const { return m_size; }

 private:
  char m_digits[24];
  std::size_t m_size;
};

// The decimal digits of numbers that mostly come one after another, as item numbers do: the
// next number is the last one's digits counted up in place.
class ItemNumberText {
 public:
  std::string_view Of(std::int64_t n) {
    if (m_value >= 0 && n > m_value && n - m_value == 1) {
      CountUp();
    } else if (n != m_value) {
      char digits[kDigits];
      const auto size =
          static_cast<std::size_t>(std::to_chars(digits, digits + kDigits, n).ptr - digits);
      m_begin = kDigits - size;
      std::memcpy(m_text + m_begin, digits, size);
    }
    m_value = n;
    return {m_text + m_begin, kDigits - m_begin};
  }

 private:
  static constexpr std::size_t kDigits = 20;  // an int64_t with its sign
  void CountUp() {
    std::size_t at = kDigits;
    while (at > m_begin && m_text[at - 1] == '9') m_text[--at] = '0';
    if (at > m_begin)
      ++m_text[at - 1];
    else
      m_text[--m_begin] = '1';
  }
  char m_text[kDigits] = {};
  std::size_t m_begin = kDigits;  // the digits are those from here to the end
  std::int64_t m_value = -2;      // the number they show (none yet)
};

// Each kind of piece: its size in bytes, how it is put in place, how it is appended.
inline std::size_t PieceSize(std::string_view text) {
  return text.size();
}
inline std::size_t PieceSize(Blanks blanks) {
  return blanks.count;
}
inline std::size_t PieceSize(const PaddedText& padded) {
  return padded.text.size() + padded.blanks.count;
}
inline std::size_t PieceSize(const CsvCell& cell) {
  return cell.size();
}

// A line's short texts are copied with fixed-size moves (the last one may overlap the one
// before) rather than a call per piece; every piece is formed inline where the line goes.
[[gnu::always_inline]] inline char* PutPiece(char* at, std::string_view text) {
  const char* from = text.data();
  const std::size_t n = text.size();
  if (n >= 16) {
    for (std::size_t i = 0; i + 16 < n; i += 16) std::memcpy(at + i, from + i, 16);
    std::memcpy(at + n - 16, from + n - 16, 16);
  } else if (n >= 8) {
    std::memcpy(at, from, 8);
    std::memcpy(at + n - 8, from + n - 8, 8);
  } else if (n >= 4) {
    std::memcpy(at, from, 4);
    std::memcpy(at + n - 4, from + n - 4, 4);
  } else if (n > 0) {
    at[0] = from[0];
    at[n / 2] = from[n / 2];
    at[n - 1] = from[n - 1];
  }
  return at + n;
}
[[gnu::always_inline]] inline char* PutPiece(char* at, Blanks blanks) {
  constexpr std::uint64_t kEight = 0x2020202020202020u;
  const std::size_t n = blanks.count;
  if (n > 16) {
    std::memset(at, ' ', n);
  } else if (n >= 8) {
    std::memcpy(at, &kEight, 8);
    std::memcpy(at + n - 8, &kEight, 8);
  } else if (n >= 4) {
    std::memcpy(at, &kEight, 4);
    std::memcpy(at + n - 4, &kEight, 4);
  } else if (n > 0) {
    at[0] = at[n / 2] = at[n - 1] = ' ';
  }
  return at + n;
}
[[gnu::always_inline]] inline char* PutPiece(char* at, const PaddedText& padded) {
  return PutPiece(PutPiece(at, padded.text), padded.blanks);
}
[[gnu::always_inline]] inline char* PutPiece(char* at, const CsvCell& cell) {
  *at++ = '"';
  if (cell.quotes() == 0) {
    at = PutPiece(at, cell.text());
  } else {
    for (const char c : cell.text()) {
      if (c == '"') *at++ = '"';
      *at++ = c;
    }
  }
  *at++ = '"';
  return at;
}

inline void AppendPiece(std::string& out, std::string_view text) {
  out.append(text);
}
inline void AppendPiece(std::string& out, Blanks blanks) {
  out.append(blanks.count, ' ');
}
inline void AppendPiece(std::string& out, const PaddedText& padded) {
  out.append(padded.text).append(padded.blanks.count, ' ');
}
inline void AppendPiece(std::string& out, const CsvCell& cell) {
  const std::size_t at = out.size();
  out.resize(at + cell.size());
  PutPiece(out.data() + at, cell);
}

// A whole line of pieces: its size, formed at `at` (which has room for it), or appended.
template <typename... Pieces>
std::size_t LineSize(const Pieces&... pieces) {
  return (PieceSize(pieces) + ... + 0);
}
template <typename... Pieces>
[[gnu::always_inline]] inline char* PutLine(char* at, const Pieces&... pieces) {
  ((at = PutPiece(at, pieces)), ...);
  return at;
}
template <typename... Pieces>
void AppendLine(std::string& out, const Pieces&... pieces) {
  (AppendPiece(out, pieces), ...);
}

}  // namespace quorvel
