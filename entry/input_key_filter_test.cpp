// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The key rules, one row per rule in the order they are tried, with the rows at their edges.
#include "entry/input_key_filter.hpp"

#include <gtest/gtest.h>

#include <string>

#include "entry/character_codes.hpp"

namespace quorvel {
namespace {

// Short form so that the priority box rows stay narrow; the run boxes are written as plain
// numbers, with 0 for the state before a box had the focus.
constexpr int P = kPriorityBox;
// Null and "" mean different things in a row: null expects no newText at all, while "" expects the
// box to be emptied, as Esc does in a run box.
constexpr const char* kNone = nullptr;  // the text is left to the box

// One key press and everything expected of it. The rows fill this by position, so a field added or
// moved here must be added or moved in each row too.
struct Row {
  // Starts with the number of the rule under test; it is printed when an expectation fails.
  const char* rule;
  int box;
  const char* text;
  int cursor;
  // How many characters are selected. The filter takes this off the length, so "12345" with 5
  // selected has room for a digit and with 0 selected has none.
  int selection;
  int code;
  // The outcome.
  bool swallow;
  // Independent of swallow: Backspace at the start beeps yet is passed on to the box.
  bool beep;
  const char* newText;
  int newCursor;  // -1: none
  bool undo;
  // 0 expects the focus to stay where it is, since run boxes that can receive it are numbered from
  // 1.
  int focus;
  bool copy;
};

// Rows don't depend on each other. Where a step is refused, the expected swallow and beep come
// from rule 12, not from the step rule: '<' on "0" fails the test for a value above 0, falls
// through, and is then turned away as a character that is no digit. Rows come in pairs around a
// limit where there is one, such as "1234" and "12345" for the length of a run box.
constexpr Row kRows[] = {
    // rule, box, text, cursor, selection, code | swallow, beep, newText, cursor, undo, focus, copy
    {"1 > steps up, caret kept", 3, "41", 1, 0, '>', true, false, "42", 1, false, 0, false},
    {"1 > on an empty box", 1, "", 0, 0, '>', true, false, "1", 0, false, 0, false},
    {"1 > drops leading zeros, caret clamped", 2, "007", 3, 0, '>', true, false, "8", 1, false, 0,
     false},
    {"1 > to the largest", 7, "99998", 5, 0, '>', true, false, "99999", 5, false, 0, false},
    {"1 > on the largest is refused", 7, "99999", 5, 0, '>', true, true, kNone, -1, false, 0,
     false},
    {"1 > reads only the leading digits", 4, "12ab", 4, 0, '>', true, false, "13", 2, false, 0,
     false},
    {"1 > before the first box had the focus", 0, "5", 1, 0, '>', true, false, "6", 1, false, 0,
     false},
    {"2 < steps down", 5, "1", 1, 0, '<', true, false, "0", 1, false, 0, false},
    {"2 < on a pasted value past the largest", 5, "123456", 6, 0, '<', true, false, "123455", 6,
     false, 0, false},
    {"2 < on 0 is refused", 5, "0", 1, 0, '<', true, true, kNone, -1, false, 0, false},
    {"2 < on an empty box is refused", 5, "", 0, 0, '<', true, true, kNone, -1, false, 0, false},
    {"2 < past 64 bits leaves the text", 5, "99999999999999999999", 0, 0, '<', true, true, kNone,
     -1, false, 0, false},
    {"1 > in the priority box is refused", P, "123", 3, 0, '>', true, true, kNone, -1, false, 0,
     false},
    {"3 Ctrl+Z in a run box", 3, "12", 2, 0, kCtrlZCode, true, false, kNone, -1, true, 0, false},
    {"3 Ctrl+Z in the priority box", P, "12", 2, 0, kCtrlZCode, true, false, kNone, -1, true, 0,
     false},
    {"4 Enter to the next day", 3, "12", 2, 0, kEnterCode, true, false, kNone, -1, false, 4, false},
    {"4 Enter on Sunday to Monday", 7, "", 0, 0, kEnterCode, true, false, kNone, -1, false, 1,
     false},
    {"4 Enter before the first box had the focus", 0, "", 0, 0, kEnterCode, true, false, kNone, -1,
     false, 1, false},
    {"4 Enter in the priority box is refused", P, "1", 1, 0, kEnterCode, true, true, kNone, -1,
     false, 0, false},
    {"5 / on Monday copies", 1, "250", 1, 0, '/', true, false, kNone, -1, false, 0, true},
    {"5 / on Friday copies", 5, "250", 1, 0, '/', true, false, kNone, -1, false, 0, true},
    {"5 / on Saturday to Sunday", 6, "9", 1, 0, '/', true, false, kNone, -1, false, 7, false},
    {"5 / on Sunday to Monday", 7, "9", 1, 0, '/', true, false, kNone, -1, false, 1, false},
    {"5 / in the priority box is refused", P, "1", 1, 0, '/', true, true, kNone, -1, false, 0,
     false},
    {"6 a sixth digit is refused", 2, "12345", 5, 0, '6', true, true, kNone, -1, false, 0, false},
    {"6 a digit over a selection goes in", 2, "12345", 0, 5, '6', false, false, kNone, -1, false, 0,
     false},
    {"6 a fifth digit goes in", 2, "1234", 4, 0, '5', false, false, kNone, -1, false, 0, false},
    {"6 the priority box has no length limit", P, "1234567", 7, 0, '1', false, false, kNone, -1,
     false, 0, false},
    {"7 Esc empties a run box", 4, "77", 1, 0, kEscCode, true, true, "", -1, false, 0, false},
    {"8 Esc in an empty priority box gives the default", P, "", 0, 0, kEscCode, true, false,
     "3241567", -1, false, 0, false},
    {"9 Esc empties the priority box, 12 refuses it", P, "12", 2, 0, kEscCode, true, true, "", -1,
     false, 0, false},
    {"10 delete character at the end", 1, "12", 2, 0, kDeleteCharCode, false, true, kNone, -1,
     false, 0, false},
    {"10 delete character before the end", 1, "12", 1, 0, kDeleteCharCode, false, false, kNone, -1,
     false, 0, false},
    {"11 Backspace at the start", 1, "12", 0, 0, kBackspaceCode, false, true, kNone, -1, false, 0,
     false},
    {"11 Backspace at the start still takes a selection", 1, "12", 0, 2, kBackspaceCode, false,
     true, kNone, -1, false, 0, false},
    {"11 Backspace after the start", P, "12", 1, 0, kBackspaceCode, false, false, kNone, -1, false,
     0, false},
    {"12 a letter", 1, "12", 2, 0, 'a', true, true, kNone, -1, false, 0, false},
    {"12 a space", 6, "", 0, 0, ' ', true, true, kNone, -1, false, 0, false},
    {"12 a minus in the priority box", P, "12", 2, 0, '-', true, true, kNone, -1, false, 0, false},
    {"13 0 in the priority box", P, "12", 2, 0, '0', true, true, kNone, -1, false, 0, false},
    {"13 8 in the priority box", P, "12", 2, 0, '8', true, true, kNone, -1, false, 0, false},
    {"13 9 in the priority box", P, "12", 2, 0, '9', true, true, kNone, -1, false, 0, false},
    {"13 1 and 7 go in", P, "12", 2, 0, '7', false, false, kNone, -1, false, 0, false},
    {"13 0 in a run box goes in", 1, "12", 2, 0, '0', false, false, kNone, -1, false, 0, false},
};

TEST(FilterInputKey, EachRuleInTurn) {
  for (const Row& row : kRows) {
    // The expectations below don't stop the test, so several rows may fail in one run; this label
    // tells which row each message belongs to.
    SCOPED_TRACE(row.rule);
    // The key holds only a view of this string, so it has to live until the filter has returned.
    const std::string text = row.text;
    // Counts bytes, which equals characters here because the rows hold plain ASCII.
    const int length = static_cast<int>(text.size());
    // The last value is the default priority sequence, which shows up in the outcome only for Esc
    // in an empty priority box.
    const KeyContext key{row.box, text, length, row.cursor, row.selection, row.code, "3241567"};
    const KeyOutcome out = FilterInputKey(key);
    EXPECT_EQ(out.swallow, row.swallow);
    EXPECT_EQ(out.beep, row.beep);
    // Compares pointers, not contents, so a row with "" still expects a text to be present.
    EXPECT_EQ(out.newText.has_value(), row.newText != kNone);
    // A mismatch above doesn't end the test, so this keeps the next line from reading a missing
    // text or a null pointer.
    if (out.newText && row.newText != kNone) {
      EXPECT_EQ(*out.newText, row.newText);
    }
    // The filter sets a caret only when it steps a number, so the other rows carry -1 here.
    EXPECT_EQ(out.cursor.value_or(-1), row.newCursor);
    EXPECT_EQ(out.restoreUndo, row.undo);
    // Checked for each row, so a rule that moves the focus by mistake is caught even in rows about
    // something else.
    EXPECT_EQ(out.focusBox, row.focus);
    EXPECT_EQ(out.copyToWeekdays, row.copy);
  }
}

}  // namespace
}  // namespace quorvel
