// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Twips (1/1440 inch) to pixels and back, in one place: every window keeps its layout
// tables in twips and converts here with the logical DPI of the screen it is on.
#include <QRect>
#include <QSize>

class QWidget;

namespace quorvel {

inline constexpr int kTwipsPerInch = 1440;

// Rounded to the nearest pixel (or twip).
int TwipsToPixels(int twips, int dpi);
int PixelsToTwips(int pixels, int dpi);

// A rectangle given in twips as left, top, width, height.
struct TwipsRect {
  int left, top, width, height;
};

QRect ToPixels(const TwipsRect& r, int dpi);

// The logical horizontal DPI a widget is drawn with.
int LogicalDpi(const QWidget& widget);

// Places `widget` at `r` (relative to its parent) in pixels of its own screen.
void PlaceInTwips(QWidget& widget, const TwipsRect& r);

}  // namespace quorvel
