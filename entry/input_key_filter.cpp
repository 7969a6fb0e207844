// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The key rules of the entry boxes, tried in order.
#include "entry/input_key_filter.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/schedule_engine.hpp"
#include "entry/character_codes.hpp"
#include "text/leading_digits.hpp"

namespace quorvel {
namespace {

bool IsDigit(int code) {
  return code >= '0' && code <= '9';
}

}  // namespace

// Most rules return once they settle the key; those that don't leave their fields set for the
// checks further down, so the order matters.
KeyOutcome FilterInputKey(const KeyContext& key) {
  KeyOutcome out;
  const bool runBox = key.box < kPriorityBox;
  const int code = key.code;

  if (runBox && (code == '>' || code == '<')) {
    const bool up = code == '>';
    const std::optional<std::int64_t> value = LeadingDigitsValue(key.text);
    // A step that can't be taken falls through: '>' on "99999" meets no other rule until the digit
    // check near the end, which swallows it with a beep.
    if (value && (up ? *value < kMaxDailyRuns : *value > 0)) {
      out.newText = std::to_string(up ? *value + 1 : *value - 1);
      // "007" with the caret at 3 becomes "8", so the caret is pulled back to 1.
      out.cursor = std::min<int>(key.cursor, static_cast<int>(out.newText->size()));
      out.swallow = true;
      return out;
    }
  }
  if (code == kCtrlZCode) {
    out.swallow = true;
    out.restoreUndo = true;
    return out;
  }
  if (runBox && code == kEnterCode) {
    out.swallow = true;
    out.focusBox = key.box >= 7 ? 1 : key.box + 1;
    return out;
  }
  if (runBox && code == '/') {
    out.swallow = true;
    if (key.box <= 5)
      out.copyToWeekdays = true;
    else
      out.focusBox = key.box == 6 ? 7 : 1;
    return out;
  }
  // Selected characters will be replaced, so they don't count: five characters, all selected,
  // still let a digit in.
  if (runBox && IsDigit(code) && key.length - key.selectionLength >= 5) {
    out.swallow = true;
    out.beep = true;
    return out;
  }
  if (runBox && code == kEscCode) {
    out.newText = std::string();
    out.swallow = true;
    out.beep = true;
    return out;
  }
  if (!runBox && code == kEscCode) {
    if (key.text.empty()) {
      out.newText = std::string(key.defaultPriorities);
      out.swallow = true;
      return out;
    }
    // No return here: Esc is no digit, so the check below adds the swallow and the beep and keeps
    // this empty text.
    out.newText = std::string();
  }
  // Only a beep: the key still reaches the box.
  if (code == kDeleteCharCode && key.cursor >= key.length) out.beep = true;
  if (code == kBackspaceCode && key.cursor == 0) out.beep = true;
  if (!IsDigit(code) && code != kBackspaceCode && code != kDeleteCharCode) {
    out.swallow = true;
    out.beep = true;
    return out;
  }
  if (!runBox && (code == '0' || code == '8' || code == '9')) {
    out.swallow = true;
    out.beep = true;
  }
  return out;
}

}  // namespace quorvel
