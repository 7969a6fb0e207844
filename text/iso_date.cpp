// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/iso_date.hpp"

#include <algorithm>
#include <charconv>

namespace quorvel {
namespace {

// The value of `digits` when every one is a digit, otherwise -1.
int Digits(std::string_view digits) {
  // all_of holds for an empty range, so the empty text needs its own test.
  if (digits.empty() ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return -1;
  int n = 0;
  // The result goes unchecked because the longest caller slice is four digits, at most 9999, which
  // fits an int.
  std::from_chars(digits.data(), digits.data() + digits.size(), n);
  return n;
}

}  // namespace

std::optional<std::chrono::year_month_day> IsoDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const int y = Digits(text.substr(0, 4)), m = Digits(text.substr(5, 2)),
            d = Digits(text.substr(8, 2));
  // The -1 must be caught here, before the casts to unsigned below.
  if (y < 0 || m < 0 || d < 0) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year{y},
                                         std::chrono::month{static_cast<unsigned>(m)},
                                         std::chrono::day{static_cast<unsigned>(d)}};
  // Digits alone let through month 13 or 2025-02-29; ok() knows month lengths and leap years.
  if (!date.ok()) return std::nullopt;
  return date;
}

}  // namespace quorvel
