#pragma once
// The message dialog's layout as a pure function of the message's measured size, in twips:
// the button set of a kind, the dialog's size and place, the message area and the buttons.
// No window system, so it can be checked to the twip.
#include <string_view>

namespace quorvel {

struct MessageButtons {
  std::string_view first;   // "&OK" or "&Retry"
  std::string_view second;  // "" when there is no second button
  int cancelButton;         // 1 or 2: the button Esc and closing the window press
  int defaultButton;        // 1 or 2: the button Enter presses, first in tab order
};

MessageButtons ButtonsOfKind(int messageKind);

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
