// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// FilterInputKey: the thirteen rules every character key press in an entry box of the main
// window passes, as a pure function from the box's state and the key's code (a plain integer,
// see character_codes.hpp) to what happens. The window applies the outcome and owns the undo
// capture, the focus and the beep. No Qt.
#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

inline constexpr int kPriorityBox = 8;

struct KeyContext {
  int box;                // CurrentInputBox: 0..7 a run-total box, 8 the priority box
  std::string_view text;  // the focused box's text
  int length;             // its length in characters
  int cursor;             // caret offset
  int selectionLength;
  int code;                            // the key's character code
  std::string_view defaultPriorities;  // DefaultExtraDayPriority of the current workweek
};

struct KeyOutcome {
  bool swallow = false;
  bool beep = false;
  std::optional<std::string> newText;  // replaces the box's text
  std::optional<int> cursor;           // caret after newText (clamped to its length)
  bool restoreUndo = false;            // text and caret from the undo capture
  int focusBox = 0;                    // 1..7: move the focus to that run-total box
  bool copyToWeekdays = false;         // text and caret into Monday..Friday, then Saturday
};

KeyOutcome FilterInputKey(const KeyContext& key);

}  // namespace quorvel
