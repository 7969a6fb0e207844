// An event filter on the button that turns its shortcut event into an immediate click.
#include "platform/access_keys.hpp"

#include <QAbstractButton>
#include <QEvent>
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

}  // namespace

void PressOnEveryAccessKey(QAbstractButton& button) {
  button.installEventFilter(new AccessKeyPress(button));
}

}  // namespace quorvel
