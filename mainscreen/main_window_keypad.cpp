// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The on-screen keypad: each button returns the focus to the current entry box and queues
// one keystroke to it, so the key passes the same filter as a typed one.
#include <QLineEdit>
#include <QPushButton>

#include "mainscreen/main_window.hpp"
#include "platform/key_codes.hpp"

namespace quorvel {
namespace {

struct KeypadKey {
  const char* name;
  const char* caption;
  int left, top;
  Qt::Key key;
  const char* text;
  bool offInPriorityBox;  // greyed out while the priority box has the focus
};

constexpr int kDigitWidth = 375;
constexpr int kWideWidth = 735;
constexpr int kKeyHeight = 255;

constexpr KeypadKey kKeypad[] = {
    {"Command_Key7", "7", 3120, 360, Qt::Key_7, "7", false},
    {"Command_Key8", "8", 3600, 360, Qt::Key_8, "8", true},
    {"Command_Key9", "9", 4080, 360, Qt::Key_9, "9", true},
    {"Command_KeyEscape", "Esc", 4560, 360, Qt::Key_Escape, "\x1b", false},
    {"Command_Key4", "4", 3120, 720, Qt::Key_4, "4", false},
    {"Command_Key5", "5", 3600, 720, Qt::Key_5, "5", false},
    {"Command_Key6", "6", 4080, 720, Qt::Key_6, "6", false},
    {"Command_KeyBackspace", "Bksp", 4560, 720, Qt::Key_Backspace, "\b", false},
    {"Command_Key1", "1", 3120, 1080, Qt::Key_1, "1", false},
    {"Command_Key2", "2", 3600, 1080, Qt::Key_2, "2", false},
    {"Command_Key3", "3", 4080, 1080, Qt::Key_3, "3", false},
    {"Command_KeyDelete", "Del", 4560, 1080, Qt::Key_Delete, "", false},
    {"Command_Key0", "0", 3120, 1440, Qt::Key_0, "0", true},
    {"Command_KeyLessThan", "<", 3600, 1440, Qt::Key_Less, "<", true},
    {"Command_KeyGreaterThan", ">", 4080, 1440, Qt::Key_Greater, ">", true},
    {"Command_KeyCopy", "Copy", 4560, 1440, Qt::Key_Slash, "/", true},
};

}  // namespace

void MainWindow::BuildKeypad() {
  std::size_t off = 0;
  for (const KeypadKey& k : kKeypad) {
    const int width = k.left == 4560 ? kWideWidth : kDigitWidth;
    QPushButton* button =
        AddButton(k.name, k.caption, k.left, k.top, width, kKeyHeight, [this, &k] {
          RefocusInputBox();
          if (m_currentInputBox >= 1)
            InjectKeystroke(*m_box[m_currentInputBox], k.key, QString::fromLatin1(k.text));
        });
    if (k.offInPriorityBox) m_priorityDisabledKeys[off++] = button;
  }
}

}  // namespace quorvel
