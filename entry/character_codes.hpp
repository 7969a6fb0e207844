// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The classic character codes of the keys the entry boxes filter on, as plain integers: the
// platform layer turns a key press into one of these (or a printable character's code), the
// key rules decide on them. No Qt.

namespace quorvel {

inline constexpr int kNoCharacter = -1;  // a key that types nothing
inline constexpr int kBackspaceCode = 8;
inline constexpr int kEnterCode = 13;
inline constexpr int kCtrlZCode = 26;
inline constexpr int kEscCode = 27;
inline constexpr int kDeleteCharCode = 127;

}  // namespace quorvel
