#pragma once
// The maker's notice, in one place: the main window shows four lines, the summary report
// nine, the help window's "About us" topic the same nine. A distributor changes it here.
#include <array>
#include <string_view>

#include "text/version.hpp"

namespace quorvel {

// Four lines for the notice block of the main window.
inline constexpr std::array<std::string_view, 4> kMainWindowNotice = {
    "Quorvel crew-scheduling calculator, version " QUORVEL_SHORT_VERSION,
    "Copyright (C) 2026 the Quorvel developers",
    "Groups daily runs into operator workweeks and writes the signup reports",
    "Provided as is, without warranty of any kind",
};

// Nine lines: notice with the years, maker, two address lines, telephone, empty,
// the maker's business, empty, rights. Empty entries are empty lines.
inline constexpr std::array<std::string_view, 9> kMakerNotice = {
    "Quorvel " QUORVEL_SHORT_VERSION ", copyright (C) 2026",
    "The Quorvel developers",
    "Address: see the documentation supplied",
    "with your copy of the program",
    "Telephone: ask the distributor of your copy",
    "",
    "Crew-scheduling tools for public transit",
    "",
    "All rights reserved.",
};

}  // namespace quorvel
