// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A TODS feed dropped on the main window: one folder, or one file whose name ends in .zip.
// Anything else is refused before it is dropped, and nothing is taken while a report runs.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <optional>

#include "mainscreen/main_window.hpp"

namespace quorvel {
namespace {

// The feed the data names, when it names one.
std::optional<std::string> DroppedFeed(const QMimeData* data) {
  if (!data || !data->hasUrls() || data->urls().size() != 1) return std::nullopt;
  const QUrl url = data->urls().front();
  if (!url.isLocalFile()) return std::nullopt;
  const QFileInfo file(url.toLocalFile());
  if (!file.isDir() && !(file.isFile() && file.suffix().compare("zip", Qt::CaseInsensitive) == 0))
    return std::nullopt;
  return file.filePath().toStdString();
}

}  // namespace

std::optional<std::string> MainWindow::FeedOnOffer(const QMimeData* data) const {
  if (!m_openFeed || m_switches.ReportsBusy) return std::nullopt;
  return DroppedFeed(data);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (FeedOnOffer(event->mimeData())) event->acceptProposedAction();
}

bool MainWindow::FeedDropped(QEvent* event) {
  if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
    auto* drag = static_cast<QDragMoveEvent*>(event);
    if (!FeedOnOffer(drag->mimeData())) return false;
    drag->acceptProposedAction();
    return true;
  }
  if (event->type() != QEvent::Drop) return false;
  auto* drop = static_cast<QDropEvent*>(event);
  const auto feed = FeedOnOffer(drop->mimeData());
  if (!feed) return false;
  TakeFeed(*drop, *feed);
  return true;
}

void MainWindow::dropEvent(QDropEvent* event) {
  if (const auto feed = FeedOnOffer(event->mimeData())) TakeFeed(*event, *feed);
}

void MainWindow::TakeFeed(QDropEvent& drop, const std::string& feed) {
  drop.acceptProposedAction();
  m_openFeed(feed);
  // Without a window manager nothing gives the activation back once the dialog is gone.
  activateWindow();
  RefocusInputBox();
}

}  // namespace quorvel
