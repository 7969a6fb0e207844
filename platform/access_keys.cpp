// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Event filters on the button and the label that turn their shortcut events into an immediate
// click, or into the focus in the label's box with all of its text selected.
#include "platform/access_keys.hpp"

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShortcutEvent>

namespace quorvel {
namespace {

class AccessKeyPress : public QObject {
 public:
  explicit AccessKeyPress(QAbstractButton& button) : QObject(&button), m_button(button) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &m_button || event->type() != QEvent::Shortcut) return false;
    // An ambiguous key (two buttons with one letter) keeps the toolkit's handling.
    if (static_cast<QShortcutEvent*>(event)->isAmbiguous()) return false;
    if (m_button.isEnabled()) m_button.click();
    return true;
  }

 private:
  QAbstractButton& m_button;
};

class AccessKeySelectAll : public QObject {
 public:
  explicit AccessKeySelectAll(QLabel& label) : QObject(&label), m_label(label) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &m_label || event->type() != QEvent::Shortcut) return false;
    auto* box = qobject_cast<QLineEdit*>(m_label.buddy());
    if (box == nullptr || static_cast<QShortcutEvent*>(event)->isAmbiguous()) return false;
    // As the label itself would: the box takes the focus (its focus-in handlers run first).
    if (box->focusPolicy() != Qt::NoFocus) box->setFocus(Qt::ShortcutFocusReason);
    m_label.window()->setAttribute(Qt::WA_KeyboardFocusChange);
    if (box->hasFocus()) box->selectAll();
    return true;
  }

 private:
  QLabel& m_label;
};

}  // namespace

void PressOnEveryAccessKey(QAbstractButton& button) {
  button.installEventFilter(new AccessKeyPress(button));
}

void SelectAllOnEveryAccessKey(QLabel& label) {
  label.installEventFilter(new AccessKeySelectAll(label));
}

}  // namespace quorvel
