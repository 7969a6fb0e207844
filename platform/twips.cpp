// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Twips and pixels.
#include "twips.hpp"

#include <QWidget>
#include <cmath>

namespace quorvel {

// Converts between twips and pixels by way of double, which keeps the product from overflowing
// int, and places widgets from twip rectangles at their own DPI.
int TwipsToPixels(int twips, int dpi) {
  return static_cast<int>(std::lround(static_cast<double>(twips) * dpi / kTwipsPerInch));
}

int PixelsToTwips(int pixels, int dpi) {
  return static_cast<int>(std::lround(static_cast<double>(pixels) * kTwipsPerInch / dpi));
}

QRect ToPixels(const TwipsRect& r, int dpi) {
  // Each value is rounded on its own: at 96 DPI, left 8 and width 8 give 1 + 1 = 2, though 16
  // twips alone round to 1.
  return QRect(TwipsToPixels(r.left, dpi), TwipsToPixels(r.top, dpi), TwipsToPixels(r.width, dpi),
               TwipsToPixels(r.height, dpi));
}

int LogicalDpi(const QWidget& widget) {
  const int dpi = widget.logicalDpiX();
  return dpi > 0 ? dpi : 96;
}

void PlaceInTwips(QWidget& widget, const TwipsRect& r) {
  widget.setGeometry(ToPixels(r, LogicalDpi(widget)));
}

}  // namespace quorvel
