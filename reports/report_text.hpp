#pragma once
// Small line-building helpers shared by the writers: they append to a reused line buffer so
// forming a line allocates nothing once the buffer has grown.
#include <charconv>
#include <cstdint>
#include <string>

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

}  // namespace quorvel
