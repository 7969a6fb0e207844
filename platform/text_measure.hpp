// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The size of a multi-line text in a font, in twips: the widest line and all the lines'
// height. Lines are separated by CR LF (a lone LF also ends a line).
#include <QFont>
#include <QSize>
#include <string_view>

namespace quorvel {

QSize MeasureTextTwips(const QFont& font, std::string_view text, int dpi);

// CR LF (or LF) line ends turned into Qt's line breaks; the text itself is not wrapped.
QString DisplayLines(std::string_view text);

}  // namespace quorvel
