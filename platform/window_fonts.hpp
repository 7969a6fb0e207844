// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fonts of the windows: the application's sans-serif at 8.25 points for every control,
// 9.75 points underlined for headings.
#include <QFont>

namespace quorvel {

QFont WindowFont();
QFont HeadingFont();

}  // namespace quorvel
