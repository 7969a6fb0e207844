// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The key rules of the reports screen's entry boxes, F1 and the focus events they rely on.
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "platform/key_codes.hpp"
#include "reportscreen/reports_screen.hpp"
#include "settings/shared_switches.hpp"

namespace quorvel {
namespace {

constexpr int kHelpInputs = 10, kHelpInfoFiles = 18;

// F1 acts on release, and auto-repeated releases are skipped. KeyPressSeen must still be 0: if 5
// is pressed while F1 is down and F1 is let go first, ApplyKeyRules has set the switch and no help
// opens.
bool ReleaseOpensHelp(const QKeyEvent& e, const SharedSwitches& switches) {
  return e.key() == Qt::Key_F1 && !e.isAutoRepeat() &&
         (e.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0 &&
         switches.KeyPressSeen == 0;
}

}  // namespace

// Returns 0 when the key is used up and the key itself when the box should have it. The rules run
// for the current box; with none current, or in the header box, the key comes back untested.
int ReportsScreen::FilterEntryKey(int key) {
  const int n = m_currentEntryBox;
  if (n < 1 || n > kEntryBoxCount || n == kHeaderBox) return key;
  return ApplyKeyRules(n, key) ? 0 : key;
}

bool ReportsScreen::ApplyKeyRules(int n, int key) {
  m_switches.KeyPressSeen = 1;
  QLineEdit* box = EntryBox(n);
  const QString shown = box->text();
  const std::string text = shown.toStdString();
  // The length is passed beside the text because the two count differently: shown.size() and the
  // cursor count UTF-16 units, while text is UTF-8. For "é" that is 1 unit but 2 bytes.
  const ReportsKeyOutcome out =
      FilterReportsKey({n, text, static_cast<int>(shown.size()), box->cursorPosition(), key,
                        m_settings.FirstComboDefaultText, m_settings.FirstExtraDefaultText,
                        m_settings.DefaultHeader});
  if (out.newText) {
    // setText puts the cursor at the end, so a wanted position can only be set afterwards.
    box->setText(QString::fromStdString(*out.newText));
    if (out.cursor) box->setCursorPosition(*out.cursor);
  }
  if (out.restoreUndo) SetBoxText(n, m_undoText, m_undoCursor);
  if (out.resetFileName) ResetFileNameBox();
  if (out.focusBox != 0) {
    // Text and cursor are taken before the focus moves, since a focus change comes back through
    // eventFilter and its handlers.
    const std::string copied = box->text().toStdString();
    const int cursor = box->cursorPosition();
    FocusBox(out.focusBox);
    if (out.copyToWeekdays)
      for (int d = kMondayBox; d < kSaturdayBox; ++d) SetBoxText(d, copied, cursor);
  }
  if (out.beep) WarningBeep();
  return out.swallow;
}

bool ReportsScreen::EntryKeyPressed(int n, QKeyEvent* event) {
  // A character key with Alt that no access key took is refused, as every other refused key.
  if (IsRefusedModifiedCharacter(*event)) {
    WarningBeep();
    return true;
  }
  const int key = KeyCharacterCode(*event);
  if (key == kNoCharacter)
    return false;  // arrows, Home, Delete and the like keep their editing meaning
  // FilterEntryKey lets header keys through untested, so the header's rules are run directly here.
  if (n == kHeaderBox) return ApplyKeyRules(kHeaderBox, key);
  return FilterEntryKey(key) == 0;
}

bool ReportsScreen::KeyReleased(int n, QKeyEvent* event) {
  // The switch is read before it is cleared; the other way round, a character typed during F1
  // would go unnoticed.
  const bool help = ReleaseOpensHelp(*event, m_switches);
  m_switches.KeyPressSeen = 0;
  if (!help) return false;
  if (n == 0) {
    HelpClicked();  // F1 on Command_Help presses it
  } else {
    ShowHelpTopic(n == kNameListBox || IsWeekdayBox(n) ? kHelpInfoFiles : kHelpInputs);
  }
  return true;
}

// Returning true keeps the event from the widget; false lets the widget handle it as well.
bool ReportsScreen::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_help) {
    if (event->type() == QEvent::KeyPress) {
      if (KeyCharacterCode(*static_cast<QKeyEvent*>(event)) != kNoCharacter)
        m_switches.KeyPressSeen = 1;
    } else if (event->type() == QEvent::KeyRelease) {
      return KeyReleased(0, static_cast<QKeyEvent*>(event));
    } else if (event->type() == QEvent::MouseButtonRelease) {
      const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
      if (m_help->rect().contains(at)) HelpReleased();
    }
    return false;
  }
  const int n = BoxNumber(watched);
  if (n == 0) return false;
  switch (event->type()) {
    case QEvent::FocusIn:
      EntryBoxFocused(n);
      break;
    case QEvent::FocusOut: {
      // Another window taking the activation is not leaving the box; closing has left it.
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (IsNumberBox(n) && !m_finishOnHide && reason != Qt::ActiveWindowFocusReason &&
          reason != Qt::PopupFocusReason)
        NumberBoxLeft(n);
      break;
    }
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      // Tested ahead of the key rules, so that they never see Ctrl+O. The match is exact:
      // Ctrl+Shift+O goes on to EntryKeyPressed.
      if (key->key() == Qt::Key_O && key->modifiers() == Qt::ControlModifier) {
        OpenFeed();
        return true;
      }
      return EntryKeyPressed(n, key);
    }
    case QEvent::KeyRelease:
      return KeyReleased(n, static_cast<QKeyEvent*>(event));
    default:
      break;
  }
  return false;
}

}  // namespace quorvel
