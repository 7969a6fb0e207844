// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Message dialog layout.
#include "message_geometry.hpp"

#include <algorithm>
#include <cmath>

namespace quorvel {
namespace {

// Computes a message dialog's whole layout in twips from its kind, text size and screen size; the
// content width w is settled first, since the dialog width and the button positions derive from
// it.
constexpr int kButtonWidth = 960;
constexpr int kButtonHeight = 360;
constexpr int kCaptionCharWidth = 120;
constexpr int kMinWidthOneButton = 1800;
constexpr int kMinWidthTwoButtons = 2160;

// Halves are rounded to whole twips, exact halves to the even neighbour.
int Half(int twips) {
  return static_cast<int>(std::nearbyint(twips / 2.0));
}

}  // namespace

MessageGeometry LayOutMessage(int messageKind, int textWidth, int textHeight, int screenWidth,
                              int screenHeight) {
  const MessageButtons b = ButtonsOfKind(messageKind);
  const bool two = !b.second.empty();
  int w = textWidth;
  const int h = textHeight;
  const int captions = static_cast<int>(b.first.size() + b.second.size());
  // For kind 257, 3 + 7 caption characters, ampersands included, plus 5 make 15 * 120 = 1800, so
  // the 2160 minimum decides.
  w = std::max(w, (captions + 5) * kCaptionCharWidth);
  w = std::max(w, two ? kMinWidthTwoButtons : kMinWidthOneButton);

  MessageGeometry g{};
  g.dialogHeight = h + 1320;
  g.dialogWidth = w + 720;
  g.dialogTop = Half(screenHeight - g.dialogHeight);
  g.dialogLeft = Half(screenWidth - g.dialogWidth);
  g.textWidth = w;
  g.textHeight = h;
  g.textLeft = Half(g.dialogWidth - textWidth - 240);
  g.textTop = 120;
  g.buttonTop = h + 360;
  g.button1Left = Half(w - 1800);
  g.button2Left = g.button1Left + 1320;
  g.secondVisible = two;
  // Done after button2Left, which is derived from the two-button position. With w at 1800 the lone
  // button goes to 660.
  if (!two) g.button1Left = Half(w - 480);
  g.buttonWidth = kButtonWidth;
  g.buttonHeight = kButtonHeight;
  return g;
}

}  // namespace quorvel
