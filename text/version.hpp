// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's version, as the build sets it from the project's one version number: what
// --version prints, the notice and the package show. The window caption and the summary's
// banner keep their own fixed text. No Qt.
#include <string_view>

#if !defined(QUORVEL_VERSION) || !defined(QUORVEL_SHORT_VERSION)
#error "QUORVEL_VERSION and QUORVEL_SHORT_VERSION come from the project's version"
#endif

namespace quorvel {

inline constexpr std::string_view kVersion = QUORVEL_VERSION;             // "1.0.0"
inline constexpr std::string_view kShortVersion = QUORVEL_SHORT_VERSION;  // "1.0"

}  // namespace quorvel
