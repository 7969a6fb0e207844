// The system clipboard through Qt, checked by reading the text back.
#include "platform/clipboard.hpp"

#include <QClipboard>
#include <QGuiApplication>
#include <QString>

namespace quorvel {
namespace {

QClipboard* Clipboard() {
  return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr
             ? QGuiApplication::clipboard()
             : nullptr;
}

}  // namespace

bool SystemClipboard::Empty() {
  m_text.clear();
  QClipboard* clipboard = Clipboard();
  if (clipboard == nullptr) return false;
  clipboard->clear();
  return clipboard->text().isEmpty();
}

bool SystemClipboard::SetText(std::string_view text) {
  m_text = text;
  return Publish();
}

bool SystemClipboard::Publish() {
  QClipboard* clipboard = Clipboard();
  if (clipboard == nullptr) return false;
  const QString text = QString::fromUtf8(m_text.data(), static_cast<qsizetype>(m_text.size()));
  clipboard->setText(text);
  return clipboard->text() == text;
}

}  // namespace quorvel
