#pragma once
// Small line-building helpers shared by the writers: they append to a reused line buffer so
// forming a line allocates nothing once the buffer has grown, or name the pieces of a line
// that the channel puts straight where the line goes.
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

// Blanks up to `width` bytes (the labels padded this way are ASCII).
inline void PadTo(std::string& out, std::size_t width) {
  if (out.size() < width) out.append(width - out.size(), ' ');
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
// next number is the last one's digits counted up in place.
class CountedNumberText {
 public:
  std::string_view Of(std::int64_t n) {
    if (n != m_value) {
      if (n == m_value + 1 && m_value >= 0) {
        CountUp();
      } else {
        const auto end = std::to_chars(m_digits, m_digits + sizeof m_digits, n).ptr;
        m_begin = sizeof m_digits - static_cast<std::size_t>(end - m_digits);
        std::memmove(m_digits + m_begin, m_digits, sizeof m_digits - m_begin);
      }
      m_value = n;
    }
    return {m_digits + m_begin, sizeof m_digits - m_begin};
  }

 private:
  void CountUp() {
    std::size_t at = sizeof m_digits;
    while (at > m_begin && m_digits[at - 1] == '9') m_digits[--at] = '0';
    if (at > m_begin) {
      ++m_digits[at - 1];
    } else {
      m_digits[--m_begin] = '1';
    }
  }
  char m_digits[24];
  std::size_t m_begin = sizeof m_digits;  // the digits are those from here to the end
  std::int64_t m_value = -2;              // the number they show (none yet)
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
