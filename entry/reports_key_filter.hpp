// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// FilterReportsKey: the rules every character key press in an entry box of the reports screen
// passes (the header box has rules of its own), as a pure function from the box's state and
// the key's code (a plain integer, see character_codes.hpp) to what happens. The screen applies
// the outcome and owns the undo capture, the focus, the file box's default and the beep. No Qt.
#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

// The entry boxes as the reports screen numbers them.
inline constexpr int kFileNameBox = 1;
inline constexpr int kFirstComboBox = 2;
inline constexpr int kFirstExtraBox = 3;
inline constexpr int kNameListBox = 4;
inline constexpr int kHeaderBox = 5;
inline constexpr int kMondayBox = 6;  // 6..12 Monday..Sunday
inline constexpr int kSaturdayBox = kMondayBox + 5;
inline constexpr int kEntryBoxCount = 12;

constexpr bool IsWeekdayBox(int n) {
  return n >= kMondayBox && n <= kEntryBoxCount;
}
constexpr bool IsNumberBox(int n) {
  return n == kFirstComboBox || n == kFirstExtraBox;
}

struct ReportsKeyContext {
  int box;                             // CurrentEntryBox, 1..12
  std::string_view text;               // the box's text
  int length;                          // its length, in the units of cursor
  int cursor;                          // caret offset
  int code;                            // the key's character code
  std::string_view firstComboDefault;  // FirstComboDefaultText
  std::string_view firstExtraDefault;  // FirstExtraDefaultText
  std::string_view defaultHeader;      // DefaultHeader
};

struct ReportsKeyOutcome {
  bool swallow = false;
  bool beep = false;
  std::optional<std::string> newText;  // replaces the box's text (caret at its end)
  std::optional<int> cursor;           // caret after newText
  bool restoreUndo = false;            // text and caret from the undo capture
  bool resetFileName = false;          // the file box's default: the current directory
  int focusBox = 0;                    // 1..12: move the focus to that box
  bool copyToWeekdays = false;         // then the text and caret into Monday..Friday
};

ReportsKeyOutcome FilterReportsKey(const ReportsKeyContext& key);

}  // namespace quorvel
