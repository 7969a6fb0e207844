// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The reports screen's key rules, one row per rule in the order they are tried, with the rows
// at their edges; then the header box's rules.
#include "entry/reports_key_filter.hpp"

#include <gtest/gtest.h>

#include <string>

#include "entry/character_codes.hpp"

namespace quorvel {
namespace {

// Null expects no newText, as when a key is passed on or only moves the focus; "" expects the box
// to be emptied.
constexpr const char* kNone = nullptr;  // the text is left to the box
// With Monday at 6 these are 6, 8, 11 and 12: the first weekday, one in the middle of the copying
// range, and the two weekend boxes, which move the focus without copying.
constexpr int Mo = kMondayBox, We = kMondayBox + 2, Sa = kSaturdayBox, Su = kMondayBox + 6;
// Shortened so that a row fits on a line or two.
constexpr int kEsc = kEscCode, kEnter = kEnterCode, kBs = kBackspaceCode, kDel = kDeleteCharCode,
              kCtrlZ = kCtrlZCode;

// Filled by position, so the order of the fields has to match the columns of the table. There is
// no selection column because these rules don't take one into account.
struct Row {
  // Starts with the number of the rule, or with H for the rules of the header box.
  const char* rule;
  int box;
  const char* text;
  int cursor;
  int code;
  // The outcome.
  bool swallow;
  bool beep;
  const char* newText;
  int newCursor;  // -1: none
  bool undo;
  // Expected only for Esc on the empty file box. That row has no newText, because the filter just
  // raises a flag and leaves finding the default to the screen.
  bool reset;
  int focus;
  bool copy;
};

// The caret of a stepped number is expected exactly as it went in: "12ab" with the caret at 4
// gives "13" and still 4. Several rows press the same key in two kinds of box, since the outcome
// depends on the box: '>' steps a number box, but is an ordinary character in the file box and the
// header. Delete at the end likewise passes in the name list and is swallowed in the header.
constexpr Row kRows[] = {
    // rule, box, text, cursor, code | swallow, beep, newText, cursor, undo, reset, focus, copy
    {"1 > steps up, caret kept", 2, "41", 1, '>', true, false, "42", 1, false, false, 0, false},
    {"1 > reads the leading digits", 3, "12ab", 4, '>', true, false, "13", 4, false, false, 0,
     false},
    {"1 > on an empty box", 2, "", 0, '>', true, false, "1", 0, false, false, 0, false},
    {"1 > on 99999 is a refused key", 2, "99999", 5, '>', true, true, kNone, -1, false, false, 0,
     false},
    {"2 < steps down", 3, "1", 0, '<', true, false, "0", 0, false, false, 0, false},
    {"2 < on 0 is a refused key", 3, "0", 1, '<', true, true, kNone, -1, false, false, 0, false},
    {"2 < past 64 bits counts as the largest", 2, "99999999999999999999", 0, '<', true, false,
     "9223372036854775806", 0, false, false, 0, false},
    {"1 > is a character in the file box", 1, "a", 1, '>', false, false, kNone, -1, false, false, 0,
     false},
    {"3 Ctrl+Z undoes", 4, "x", 1, kCtrlZ, true, false, kNone, -1, true, false, 0, false},
    {"4 Enter to the next box", 3, "", 0, kEnter, true, false, kNone, -1, false, false, 4, false},
    {"4 Enter on the name list to the header", 4, "", 0, kEnter, true, false, kNone, -1, false,
     false, 5, false},
    {"4 Enter on Sunday to Monday", Su, "", 0, kEnter, true, false, kNone, -1, false, false, Mo,
     false},
    {"5 / on Wednesday copies to Monday..Friday", We, "WEEKDAY.TXT", 3, '/', true, false, kNone, -1,
     false, false, Sa, true},
    {"5 / on Saturday to Sunday", Sa, "x", 1, '/', true, false, kNone, -1, false, false, Su, false},
    {"5 / on Sunday to Monday", Su, "x", 1, '/', true, false, kNone, -1, false, false, Mo, false},
    {"5 / is a character in the file box", 1, "a", 1, '/', false, false, kNone, -1, false, false, 0,
     false},
    {"6 Esc on the empty file box", 1, "", 0, kEsc, true, false, kNone, -1, false, true, 0, false},
    {"6 Esc on the empty first combo", 2, "", 0, kEsc, true, false, "7", -1, false, false, 0,
     false},
    {"6 Esc on the empty first extra", 3, "", 0, kEsc, true, false, "8", -1, false, false, 0,
     false},
    {"7 Esc empties a box, with a beep", 1, "abc", 1, kEsc, true, true, "", -1, false, false, 0,
     false},
    {"7 Esc on an empty weekday box", We, "", 0, kEsc, true, true, "", -1, false, false, 0, false},
    {"8 Delete at the end beeps and passes", 4, "ab", 2, kDel, false, true, kNone, -1, false, false,
     0, false},
    {"8 Delete in a number box beeps and passes", 2, "12", 2, kDel, false, true, kNone, -1, false,
     false, 0, false},
    {"8 Delete before the end passes", 4, "ab", 1, kDel, false, false, kNone, -1, false, false, 0,
     false},
    {"9 Backspace at the start beeps and passes", We, "ab", 0, kBs, false, true, kNone, -1, false,
     false, 0, false},
    {"10 a control code is refused", 1, "a", 1, 3, true, true, kNone, -1, false, false, 0, false},
    {"11 a letter in a number box is refused", 2, "1", 1, 'a', true, true, kNone, -1, false, false,
     0, false},
    {"11 a period in a number box is refused", 3, "1", 1, '.', true, true, kNone, -1, false, false,
     0, false},
    {"11 a digit in a number box", 3, "1", 1, '5', false, false, kNone, -1, false, false, 0, false},
    {"12 a printable character passes", 1, "a", 1, '.', false, false, kNone, -1, false, false, 0,
     false},
    // The header box's rules.
    {"H1 Enter to the file box", 5, "x", 1, kEnter, true, false, kNone, -1, false, false, 1, false},
    {"H2 Esc on the empty header", 5, "", 0, kEsc, true, false, "Week", -1, false, false, 0, false},
    {"H3 Esc on a header empties it, with a beep", 5, "x", 1, kEsc, true, true, "", -1, false,
     false, 0, false},
    {"H4 Delete at the end is refused", 5, "x", 1, kDel, true, true, kNone, -1, false, false, 0,
     false},
    {"H5 Backspace at the start beeps and passes", 5, "x", 0, kBs, false, true, kNone, -1, false,
     false, 0, false},
    {"H6 Ctrl+Z is refused", 5, "x", 1, kCtrlZ, true, true, kNone, -1, false, false, 0, false},
    {"H7 a double quote is refused", 5, "x", 1, '"', true, true, kNone, -1, false, false, 0, false},
    {"H8 / and > are characters", 5, "x", 1, '>', false, false, kNone, -1, false, false, 0, false},
};

TEST(ReportsKeyFilter, EachRuleInTurn) {
  for (const Row& r : kRows) {
    // Kept in a named string because the filter's context only views it.
    const std::string text = r.text;
    // The three defaults differ from one another, so a rule that returned the wrong box's default
    // would fail its row. The length is taken from the text, which leaves the caret as the one
    // position a row has to give.
    const ReportsKeyOutcome out = FilterReportsKey(
        {r.box, text, static_cast<int>(text.size()), r.cursor, r.code, "7", "8", "Week"});
    // The label is attached to each expectation, since a failure doesn't stop the loop and the
    // message alone wouldn't tell the row.
    EXPECT_EQ(out.swallow, r.swallow) << r.rule;
    EXPECT_EQ(out.beep, r.beep) << r.rule;
    // A pointer comparison: "" is not null, so the rows that empty a box do expect a text.
    EXPECT_EQ(out.newText.has_value(), r.newText != kNone) << r.rule;
    // Needed because the check above lets the test go on: without it a missing text would be read,
    // or a null pointer compared as a string.
    if (out.newText && r.newText) {
      EXPECT_EQ(*out.newText, r.newText) << r.rule;
    }
    // -1 stands for no caret, which is what the rows without a step expect, even when they replace
    // the text.
    EXPECT_EQ(out.cursor.value_or(-1), r.newCursor) << r.rule;
    EXPECT_EQ(out.restoreUndo, r.undo) << r.rule;
    EXPECT_EQ(out.resetFileName, r.reset) << r.rule;
    EXPECT_EQ(out.focusBox, r.focus) << r.rule;
    EXPECT_EQ(out.copyToWeekdays, r.copy) << r.rule;
  }
}

// Kept out of the table because the table gives each row the same defaults, among them a header
// default that isn't empty.
TEST(ReportsKeyFilter, EscOnAnEmptyHeaderWithoutADefaultBeeps) {
  // Both the text and the last value, the header default, are empty, so Esc has nothing to
  // restore.
  const ReportsKeyOutcome out = FilterReportsKey({5, "", 0, 0, kEsc, "1", "1", ""});
  EXPECT_TRUE(out.swallow);
  // This is what sets the case apart from H2, where a default is put back silently.
  EXPECT_TRUE(out.beep);
  // An optional without a value never equals a string, so this checks both that a text was given
  // and that it is empty.
  EXPECT_EQ(out.newText, std::string());
}

}  // namespace
}  // namespace quorvel
