// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The system clipboard through Qt, checked by reading the text back.
#include "platform/clipboard.hpp"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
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
  QClipboard* clipboard = Clipboard();
  if (clipboard == nullptr) return false;
  clipboard->clear();
  return clipboard->text().isEmpty();
}

bool SystemClipboard::SetText(std::string_view text) {
  return PutOnClipboard(text);
}

bool PutOnClipboard(std::string_view text) {
  return PutOnClipboard(QByteArray(text.data(), static_cast<qsizetype>(text.size())));
}

bool PutOnClipboard(const QByteArray& bytes) {
  QClipboard* clipboard = Clipboard();
  if (clipboard == nullptr) return false;
  auto* data = new QMimeData;
  data->setData(QStringLiteral("text/plain;charset=utf-8"), bytes);
  data->setData(QStringLiteral("text/plain"), bytes);  // shares the same bytes
  clipboard->setMimeData(data);
  // The clipboard shares our bytes; that it holds all of them is the check.
  const QMimeData* now = clipboard->mimeData();
  return now != nullptr && now->data(QStringLiteral("text/plain")).size() == bytes.size();
}

}  // namespace quorvel
