// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Key codes and keystroke injection.
#include "key_codes.hpp"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace quorvel {

int KeyCharacterCode(const QKeyEvent& event) {
  const int key = event.key();
  const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
  const bool ctrl = mods.testFlag(Qt::ControlModifier);
  if (mods.testFlag(Qt::AltModifier) || mods.testFlag(Qt::MetaModifier)) return kNoCharacter;
  switch (key) {
    case Qt::Key_Backspace:
      return ctrl ? kDeleteCharCode : kBackspaceCode;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return ctrl ? kNoCharacter : kEnterCode;
    case Qt::Key_Escape:
      return ctrl ? kNoCharacter : kEscCode;
    default:
      break;
  }
  if (ctrl) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return key - Qt::Key_A + 1;
    return kNoCharacter;
  }
  const QString text = event.text();
  if (text.isEmpty()) return kNoCharacter;
  const char32_t c = text.toUcs4().value(0);
  if (c < 32 || c == 127) return kNoCharacter;
  return static_cast<int>(c);
}

bool IsRefusedModifiedCharacter(const QKeyEvent& event) {
  const Qt::KeyboardModifiers mods = event.modifiers();
  if (!mods.testFlag(Qt::AltModifier) && !mods.testFlag(Qt::MetaModifier)) return false;
  // Key codes below Key_Escape are the characters themselves; the rest are editing, function
  // and modifier keys. Some event sources send a character with no key code, so its text
  // counts too.
  const int key = event.key();
  if (key >= Qt::Key_Space && key < Qt::Key_Escape) return true;
  if (key != 0 && key != Qt::Key_unknown) return false;
  const QString text = event.text();
  if (text.isEmpty()) return false;
  const char32_t c = text.toUcs4().value(0);
  return c >= 32 && c != 127;
}

void InjectKeystroke(QWidget& target, Qt::Key key, const QString& text) {
  QCoreApplication::postEvent(&target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
  QCoreApplication::postEvent(&target,
                              new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
}

}  // namespace quorvel
