// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Run-total entry: the current entry box, the undo capture, the key filter's outcome, the
// shortcut keys, Undo, Clear and F1.
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

#include "entry/input_key_filter.hpp"
#include "mainscreen/main_window.hpp"
#include "platform/key_codes.hpp"

namespace quorvel {
namespace {

constexpr int kHelpTopicShortcutEntry = 6;
constexpr int kHelpTopicExtraDays = 8;
constexpr int kRunBoxCharacters = 5;

// The first `count` characters of `text`; a character outside the basic plane is one, not two.
QString FirstCharacters(const QString& text, int count) {
  qsizetype end = 0;
  for (int n = 0; n < count && end < text.size(); ++n)
    end += text[end].isHighSurrogate() && end + 1 < text.size() && text[end + 1].isLowSurrogate()
               ? 2
               : 1;
  return text.left(end);
}

// The caret as the key rules see it: the start of the selection when there is one.
int Caret(const QLineEdit& box) {
  return box.hasSelectedText() ? box.selectionStart() : box.cursorPosition();
}

}  // namespace

int MainWindow::BoxNumber(const QObject* object) const {
  for (int n = 1; n <= kPriorityBox; ++n)
    if (m_box[n] == object) return n;
  return 0;
}

void MainWindow::BoxFocusIn(int n) {
  if (n == kPriorityBox) SetPriorityKeypadEnabled(false);
  if (m_currentInputBox != n) {
    m_inputUndoText = m_box[n]->text().toStdString();
    m_inputUndoCursor = Caret(*m_box[n]);
  }
  m_currentInputBox = n;
}

bool MainWindow::BoxKeyPress(int n, QKeyEvent* event) {
  if (IsRefusedModifiedCharacter(*event)) {
    m_switches.KeyPressSeen = 1;
    Warn();
    return true;
  }
  const int code = KeyCharacterCode(*event);
  if (code == kNoCharacter) return false;
  m_switches.KeyPressSeen = 1;
  QLineEdit* box = m_box[n];
  const std::string text = box->text().toStdString();
  const KeyContext key{m_currentInputBox,
                       text,
                       static_cast<int>(box->text().size()),
                       Caret(*box),
                       static_cast<int>(box->selectedText().size()),
                       code,
                       m_settings.DefaultExtraDayPriority[m_engine.WorkweekLength]};
  const KeyOutcome outcome = FilterInputKey(key);
  ApplyOutcome(box, outcome);
  return outcome.swallow;
}

void MainWindow::ApplyOutcome(QLineEdit* box, const KeyOutcome& outcome) {
  if (outcome.newText) {
    box->setText(QString::fromStdString(*outcome.newText));
    if (outcome.cursor) box->setCursorPosition(std::min<int>(*outcome.cursor, box->text().size()));
  }
  if (outcome.restoreUndo) RestoreUndo(box);
  if (outcome.copyToWeekdays) {
    const QString text = box->text();
    const int cursor = Caret(*box);
    for (Weekday d = 1; d <= 5; ++d) m_box[d]->setText(text);
    for (Weekday d = 1; d <= 5; ++d) m_box[d]->setCursorPosition(cursor);
    m_box[6]->setFocus(Qt::OtherFocusReason);
  }
  if (outcome.focusBox > 0) m_box[outcome.focusBox]->setFocus(Qt::OtherFocusReason);
  if (outcome.beep) Warn();
}

void MainWindow::RestoreUndo(QLineEdit* box) {
  box->setText(QString::fromStdString(m_inputUndoText));
  box->setCursorPosition(m_inputUndoCursor);
}

void MainWindow::KeyReleased(const QKeyEvent* event) {
  const bool plain =
      (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) ==
      Qt::NoModifier;
  if (m_switches.KeyPressSeen == 0 && event->key() == Qt::Key_F1 && plain)
    OpenHelp(m_currentInputBox == kPriorityBox ? kHelpTopicExtraDays : kHelpTopicShortcutEntry);
  m_switches.KeyPressSeen = 0;
}

void MainWindow::RunBoxChanged(Weekday d, const QString& text) {
  m_runText[d] = text.toStdString();
  m_engine.Recalculate();
}

// Typing keeps a run-total box to five digits; a pasted text can be longer. Leaving the box cuts
// it to five characters, unless that changes the number the calculation uses (a value over
// 99,999 is used as 99,999): then the box shows that number, so the screen shows what is used.
void MainWindow::RunBoxLeft(Weekday d) {
  QLineEdit* box = m_box[d];
  const QString text = box->text();
  const QString cut = FirstCharacters(text, kRunBoxCharacters);
  if (cut.size() == text.size()) return;
  const std::int32_t used = RunBoxValue(m_runText[d]);
  const QString shown = RunBoxValue(cut.toStdString()) == used ? cut : QString::number(used);
  // The number used stays the same, and so do the results: no recalculation, whose last step
  // would also take the focus back into this box while it is leaving.
  const QSignalBlocker quiet(box);
  box->setText(shown);
  m_runText[d] = shown.toStdString();
}

void MainWindow::EnterRunTotals(const std::array<std::int32_t, 8>& totals) {
  for (Weekday d = 1; d <= 7; ++d) m_box[d]->setText(QString::number(totals[d]));
}

void MainWindow::Undo() {
  RefocusInputBox();
  if (m_currentInputBox >= 1) RestoreUndo(m_box[m_currentInputBox]);
}

void MainWindow::Clear() {
  for (Weekday d = 1; d <= 7; ++d) m_box[d]->clear();
  m_box[1]->setFocus(Qt::OtherFocusReason);
}

}  // namespace quorvel
