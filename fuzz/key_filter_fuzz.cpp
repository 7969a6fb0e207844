// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the key rules of the entry boxes with any box state and key code, and checks what
// the rules promise whatever the state: the focus only moves to a run-total box, the caret
// stays within a new text, a stepped total stays a total, and only digits, Backspace and
// Delete reach a box.
//
// Input: the box, the key code (two bytes), caret and selection, then the box's text; the
// default priority sequence is the shipped one.
#include <algorithm>
#include <string>

#include "engine/schedule_engine.hpp"
#include "entry/character_codes.hpp"
#include "entry/input_key_filter.hpp"
#include "fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorvel;
  using namespace quorvel::fuzz;
  InputBytes in(data, size);
  KeyContext key{};
  key.box = static_cast<int>(in.Byte() % 9);
  const unsigned low = in.Byte(), high = in.Byte();
  key.code =
      high >= 0xF0 ? static_cast<int>(low | (high & 0x0F) << 8) : static_cast<int>(low % 128);
  const unsigned cursor = in.Byte(), selection = in.Byte();
  key.text = in.Rest();
  key.length = static_cast<int>(key.text.size());
  key.cursor = static_cast<int>(cursor % (key.text.size() + 1));
  key.selectionLength = static_cast<int>(selection % (key.text.size() - key.cursor + 1));
  key.defaultPriorities = "3241567";

  const KeyOutcome out = FilterInputKey(key);
  const bool runBox = key.box < kPriorityBox;
  const bool digit = key.code >= '0' && key.code <= '9';
  QUORVEL_FUZZ_CHECK(out.focusBox >= 0 && out.focusBox <= 7);
  if (out.focusBox != 0) QUORVEL_FUZZ_CHECK(runBox && out.swallow);
  if (out.cursor) {
    QUORVEL_FUZZ_CHECK(out.newText);
    QUORVEL_FUZZ_CHECK(*out.cursor >= 0 && *out.cursor <= static_cast<int>(out.newText->size()));
  }
  if (out.restoreUndo) QUORVEL_FUZZ_CHECK(key.code == kCtrlZCode && out.swallow);
  if (out.copyToWeekdays) QUORVEL_FUZZ_CHECK(runBox && key.box <= 5 && key.code == '/');
  if (!out.swallow)
    QUORVEL_FUZZ_CHECK(digit || key.code == kBackspaceCode || key.code == kDeleteCharCode);
  if (!out.swallow && digit && runBox) QUORVEL_FUZZ_CHECK(key.length - key.selectionLength < 5);
  if (!runBox && (key.code == '0' || key.code == '8' || key.code == '9'))
    QUORVEL_FUZZ_CHECK(out.swallow && out.beep);
  // A step gives the total one up or down, never above the most a day takes (a pasted bigger
  // number only steps down).
  if (runBox && (key.code == '<' || key.code == '>') && out.newText) {
    const std::string& t = *out.newText;
    QUORVEL_FUZZ_CHECK(
        !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }));
    if (key.code == '>') QUORVEL_FUZZ_CHECK(t.size() <= 5 && RunBoxValue(t) <= kMaxDailyRuns);
  }
  return 0;
}
