// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The number an entry box's leading decimal digits form: every box that holds a number reads
// it so (the run totals, the main window's and the reports screen's ">" and "<", the first
// numbers). No Qt.
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace quorvel {

// The value of all the leading digits, 0 when there are none; empty when a pasted text holds
// more digits than 64 bits keep.
constexpr std::optional<std::int64_t> LeadingDigitsValue(std::string_view text) {
  constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
  std::int64_t value = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') break;
    const int digit = ch - '0';
    if (value > (kMost - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

}  // namespace quorvel
