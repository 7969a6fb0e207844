// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The message dialog's layout as a pure function of the message's measured size, in twips:
// the dialog's size and place, the message area and the buttons.
// No window system, so it can be checked to the twip.
#include "text/shared_types.hpp"

namespace quorvel {

struct MessageGeometry {
  int dialogLeft, dialogTop, dialogWidth, dialogHeight;
  int textLeft, textTop, textWidth, textHeight;  // the message area Picture1
  int buttonTop;
  int button1Left, button2Left;
  int buttonWidth, buttonHeight;
  bool secondVisible;
};

// `textWidth` and `textHeight`: the message measured in the dialog's font; the screen size
// centres the dialog. All values in twips.
MessageGeometry LayOutMessage(int messageKind, int textWidth, int textHeight, int screenWidth,
                              int screenHeight);

}  // namespace quorvel
