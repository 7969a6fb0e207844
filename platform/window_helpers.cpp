// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Window flags, centring and activation.
#include "window_helpers.hpp"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace quorvel {

// Sets up top-level windows through Qt: rebuilds their flags, centres them and activates them.
// Trimming comes before showing, because changing the flags of a visible window hides it.
void TrimSystemMenu(QWidget& window, std::initializer_list<int> positions) {
  const bool dialog = window.windowType() == Qt::Dialog;
  Qt::WindowFlags flags = (dialog ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowMaximizeButtonHint;
  bool fixedSize = false;
  for (int position : positions) {
    if (position == kMenuSize) fixedSize = true;
    if (position == kMenuMinimize) flags &= ~Qt::WindowMinimizeButtonHint;
    if (position == kMenuMaximize) flags &= ~Qt::WindowMaximizeButtonHint;
  }
  // Read before the flags change, so the size that gets fixed is the one the caller set.
  const QSize size = window.size();
  window.setWindowFlags(flags);
  if (fixedSize) window.setFixedSize(size);
}

void CentreOnScreen(QWidget& window) {
  QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect area = screen->geometry();
  // Takes the larger of frame and content in each direction. A window larger than the screen gets
  // a negative offset and overhangs both sides.
  const QSize size = window.frameGeometry().size().expandedTo(window.size());
  window.move(area.left() + (area.width() - size.width()) / 2,
              area.top() + (area.height() - size.height()) / 2);
}

void ShowActive(QWidget& window) {
  window.show();
  // Raising is skipped on the offscreen platform; activation is requested on every platform, and
  // only after the window is shown.
  if (QGuiApplication::platformName() != QLatin1String("offscreen")) window.raise();
  window.activateWindow();
}

}  // namespace quorvel
