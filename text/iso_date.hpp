// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A date typed as YYYY-MM-DD, as the week of a feed and the start of a rotation are given.
// No Qt.
#include <chrono>
#include <optional>
#include <string_view>

namespace quorvel {

// Four, two and two digits with a hyphen between, naming a real date; nothing else (no sign,
// no blanks, no other lengths).
std::optional<std::chrono::year_month_day> IsoDate(std::string_view text);

}  // namespace quorvel
