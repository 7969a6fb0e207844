// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The classic character code of a key press, and keystroke injection into the focused
// control. The entry boxes filter on these codes, so typed and injected keys take one path.
#include <QString>
#include <Qt>

#include "entry/character_codes.hpp"

class QKeyEvent;
class QWidget;

namespace quorvel {

// The character code of a key press, from key() and the modifiers (text() alone says "z" for
// Ctrl+Z in some event sources): Ctrl+letter is 1..26, Ctrl+Backspace 127, Backspace 8, Return
// and keypad Enter 13, Esc 27, otherwise the printable character the key types. Keys that type
// nothing (arrows, Home, End, Delete, Tab, function keys, a modifier alone, Alt combinations)
// are kNoCharacter and keep their ordinary editing meaning.
int KeyCharacterCode(const QKeyEvent& event);

// A character key held with Alt or Meta (alone or with Ctrl or Shift) that reached a box:
// access keys are taken by their shortcuts first, so this one matched none. Entry boxes refuse
// it with a warning beep rather than type its character. Keys that type nothing (arrows,
// Home, End, Delete, Tab, function keys, a modifier alone) are never refused here.
bool IsRefusedModifiedCharacter(const QKeyEvent& event);

// Queues a press and a release of `key` (typing `text`) to `target`; they are handled once the
// event loop runs, like typed keys, whichever window is active meanwhile.
void InjectKeystroke(QWidget& target, Qt::Key key, const QString& text);

}  // namespace quorvel
