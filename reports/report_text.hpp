#pragma once
// Small line-building helpers shared by the writers: they append to a reused line buffer so
// forming a line allocates nothing once the buffer has grown, or name the pieces of a line
// that the channel puts straight where the line goes.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace quorvel {

// Plain decimal digits, no blanks.
inline void AppendNumber(std::string& out, std::int64_t n) {
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, n);
  out.append(digits, result.ptr);
}

// A run of blanks inside a line.
struct Blanks {
  std::size_t count;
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
// next number is the last one's digits counted up in place. The digits may come between a
// fixed text before and after them (up to four bytes each), held with them as one piece.
class CountedNumberText {
 public:
  CountedNumberText() = default;
  CountedNumberText(std::string_view before, std::string_view after)
      : m_before(std::min(before.size(), kAround)), m_after(std::min(after.size(), kAround)) {
    std::memcpy(m_beforeText, before.data(), m_before);
    std::memcpy(m_text + kDigitsEnd, after.data(), m_after);
  }
  std::string_view Of(std::int64_t n) {
    if (n == m_value + 1 && m_value >= 0) {
      CountUp();
      m_value = n;
    } else if (n != m_value) {
      char digits[kDigits];
      const std::size_t size =
          static_cast<std::size_t>(std::to_chars(digits, digits + kDigits, n).ptr - digits);
      m_begin = kDigitsEnd - size;
      std::memcpy(m_text + m_begin, digits, size);
      PutBefore();
      m_value = n;
    }
    return {m_text + m_begin - m_before, m_size};
  }

 private:
  static constexpr std::size_t kAround = 4, kDigits = 20;  // an int64_t with its sign
  static constexpr std::size_t kDigitsEnd = kAround + kDigits;
  void CountUp() {
    std::size_t at = kDigitsEnd - 1;
    for (; m_text[at] == '9' && at >= m_begin; --at) m_text[at] = '0';
    if (at >= m_begin) {
      ++m_text[at];
    } else {
      m_text[--m_begin] = '1';
      PutBefore();
    }
  }
  void PutBefore() {
    std::memcpy(m_text + m_begin - m_before, m_beforeText, m_before);
    m_size = m_before + (kDigitsEnd - m_begin) + m_after;
  }
  char m_text[kDigitsEnd + kAround] = {};
  char m_beforeText[kAround] = {};
  std::size_t m_before = 0, m_after = 0;
  std::size_t m_begin = kDigitsEnd;  // the digits are those from here to kDigitsEnd
  std::size_t m_size = 0;            // of the whole piece
  std::int64_t m_value = -2;         // the number they show (none yet)
};

// The pieces of a line: texts and blanks.
inline std::string_view LinePiece(std::string_view text) {
  return text;
}
inline Blanks LinePiece(Blanks blanks) {
  return blanks;
}
inline std::size_t LinePieceSize(std::string_view text) {
  return text.size();
}
inline std::size_t LinePieceSize(Blanks blanks) {
  return blanks.count;
}
// Copies the short texts of a line with fixed-size moves (the last one may overlap the one
// before), rather than a call per piece.
[[gnu::always_inline]] inline char* PutLinePiece(char* at, std::string_view text) {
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
[[gnu::always_inline]] inline char* PutLinePiece(char* at, Blanks blanks) {
  // A pad is short: fixed-size stores, the last one overlapping the one before.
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
inline void AppendLinePiece(std::string& out, std::string_view text) {
  out.append(text);
}
inline void AppendLinePiece(std::string& out, Blanks blanks) {
  out.append(blanks.count, ' ');
}

}  // namespace quorvel
