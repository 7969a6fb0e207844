// Run-total entry: the current entry box, the undo capture, the key filter's outcome, the
// shortcut keys, Undo, Clear and F1.
#include <QKeyEvent>
#include <QLineEdit>

#include "mainscreen/input_key_filter.hpp"
#include "mainscreen/main_window.hpp"
#include "platform/key_codes.hpp"

namespace quorvel {
namespace {

constexpr int kHelpTopicShortcutEntry = 6;
constexpr int kHelpTopicExtraDays = 8;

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

void MainWindow::Undo() {
  RefocusInputBox();
  if (m_currentInputBox >= 1) RestoreUndo(m_box[m_currentInputBox]);
}

void MainWindow::Clear() {
  for (Weekday d = 1; d <= 7; ++d) m_box[d]->clear();
  m_box[1]->setFocus(Qt::OtherFocusReason);
}

}  // namespace quorvel
