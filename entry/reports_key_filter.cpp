// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The key rules of the reports screen's entry boxes, tried in order.
#include "entry/reports_key_filter.hpp"

#include <array>
#include <cstdint>
#include <limits>

#include "entry/character_codes.hpp"
#include "text/leading_digits.hpp"

namespace quorvel {
namespace {

// Limits only the step up; digits typed into a number box are not counted or capped by these
// rules.
constexpr std::int64_t kLargestNumber = 99999;

// Where Enter moves from each box.
constexpr std::array<int, kEntryBoxCount + 1> kEnterMovesTo = {0, 2, 3,  4,  5,  1, 7,
                                                               8, 9, 10, 11, 12, 6};

// Gives a fresh outcome, so a rule must assign it before setting its own fields, or they are lost.
ReportsKeyOutcome Swallowed(bool beep = false) {
  ReportsKeyOutcome out;
  out.swallow = true;
  out.beep = beep;
  return out;
}

ReportsKeyOutcome HeaderKey(const ReportsKeyContext& key) {
  ReportsKeyOutcome out;
  const int code = key.code;
  if (code == kEnterCode) {
    out = Swallowed();
    out.focusBox = kFileNameBox;
    return out;
  }
  if (code == kEscCode) {
    // With no default to restore, Esc on an empty header counts as a refusal: the text is set to
    // empty and the key beeps.
    const bool restore = key.text.empty() && !key.defaultHeader.empty();
    out = Swallowed(!restore);
    out.newText = std::string(restore ? key.defaultHeader : std::string_view());
    return out;
  }
  // Stricter than the other boxes, where Delete at the end beeps but is passed on.
  if (code == kDeleteCharCode && key.cursor == key.length) return Swallowed(true);
  // No return: Backspace is exempt from the control code check below, so it goes on to the box
  // with the beep.
  if (code == kBackspaceCode && key.cursor == 0) out.beep = true;
  // Ctrl+Z is not an undo key here (Undo is), and typing cannot put a double quote in.
  if ((code < 32 && code != kBackspaceCode) || code == '"') return Swallowed(true);
  return out;
}

}  // namespace

ReportsKeyOutcome FilterReportsKey(const ReportsKeyContext& key) {
  const int n = key.box;
  // The header leaves here first, so stepping, undo and '/' below don't apply to it.
  if (n == kHeaderBox) return HeaderKey(key);
  const int code = key.code;
  ReportsKeyOutcome out;

  if (IsNumberBox(n) && (code == '>' || code == '<')) {
    // A pasted value past 64 bits counts as the largest.
    const std::int64_t value =
        LeadingDigitsValue(key.text).value_or(std::numeric_limits<std::int64_t>::max());
    // The largest 64-bit value fails the test for '>', so adding 1 can't overflow; '<' on it gives
    // 9223372036854775806. A refused step falls through to the last check, which beeps.
    if (code == '>' ? value < kLargestNumber : value > 0) {
      out = Swallowed();
      out.newText = std::to_string(value + (code == '>' ? 1 : -1));
      out.cursor = key.cursor;
      return out;
    }
  }
  if (code == kCtrlZCode) {
    out = Swallowed();
    out.restoreUndo = true;
    return out;
  }
  if (code == kEnterCode) {
    out = Swallowed();
    // The box number is the index, so it must lie within 0 to 12. Sunday, 12, leads back to
    // Monday, 6.
    out.focusBox = kEnterMovesTo[static_cast<std::size_t>(n)];
    return out;
  }
  if (code == '/' && IsWeekdayBox(n)) {
    out = Swallowed();
    // Wednesday, 8, goes to 11 and copies; 11 goes to 12 and 12 to 6, both without copying.
    out.focusBox = n < kSaturdayBox ? kSaturdayBox : n == kSaturdayBox ? n + 1 : kMondayBox;
    out.copyToWeekdays = n < kSaturdayBox;
    return out;
  }
  // Boxes 1 to 3 have a default to return to; an empty name list or weekday box takes the next
  // rule and beeps.
  if (code == kEscCode && key.text.empty() && n <= kFirstExtraBox) {
    out = Swallowed();
    if (n == kFileNameBox) out.resetFileName = true;
    if (n == kFirstComboBox) out.newText = std::string(key.firstComboDefault);
    if (n == kFirstExtraBox) out.newText = std::string(key.firstExtraDefault);
    return out;
  }
  if (code == kEscCode) out.newText = std::string();  // the rules below swallow it with a beep
  if (code == kDeleteCharCode && key.cursor == key.length) out.beep = true;
  if (code == kBackspaceCode && key.cursor == 0) out.beep = true;
  // Number boxes take digits, Backspace and Delete; the others refuse only control codes below 32,
  // Backspace excepted.
  const bool refused = IsNumberBox(n) ? !((code >= '0' && code <= '9') || code == kBackspaceCode ||
                                          code == kDeleteCharCode)
                                      : code < 32 && code != kBackspaceCode;
  if (refused) {
    out.swallow = true;
    out.beep = true;
  }
  return out;
}

}  // namespace quorvel
