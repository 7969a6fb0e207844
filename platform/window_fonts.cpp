// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Window fonts.
#include "window_fonts.hpp"

#include <QApplication>

namespace quorvel {

// Both fonts start from the application's font; HeadingFont alters WindowFont's result, so other
// changes made there reach headings too.
QFont WindowFont() {
  QFont font = QApplication::font();
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(8.25);
  return font;
}

QFont HeadingFont() {
  QFont font = WindowFont();
  font.setPointSizeF(9.75);
  font.setUnderline(true);
  return font;
}

}  // namespace quorvel
