// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The maker's notice, in one place: the main window shows four lines, the summary report
// nine, the help window's "About us" topic the same nine. A distributor changes it here; the
// licence line stays true to LICENSE (GPL-3.0-or-later).
#include <array>
#include <string_view>

#include "text/version.hpp"

namespace quorvel {

// Four lines for the notice block of the main window.
inline constexpr std::array<std::string_view, 4> kMainWindowNotice = {
    "Quorvel crew-scheduling calculator, version " QUORVEL_SHORT_VERSION,
    "Copyright (C) 2026 the Quorvel developers",
    "Free software under the GNU GPL, version 3 or later",
    "Provided as is, without warranty of any kind",
};

// Nine lines: notice with the years, maker, two address lines, telephone, empty,
// the maker's business, empty, rights (the licence). Empty entries are empty lines.
inline constexpr std::array<std::string_view, 9> kMakerNotice = {
    "Quorvel " QUORVEL_SHORT_VERSION ", copyright (C) 2026",
    "The Quorvel developers",
    "Address: see the documentation supplied",
    "with your copy of the program",
    "Telephone: ask the distributor of your copy",
    "",
    "Crew-scheduling tools for public transit",
    "",
    "Free software under the GNU GPL, version 3 or later",
};

}  // namespace quorvel
