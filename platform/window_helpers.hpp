// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Window-level helpers: centring on the screen, trimming the window menu, and taking the
// keyboard focus at start-up. The screens call these instead of the window system.
#include <initializer_list>

class QWidget;

namespace quorvel {

// Positions of the classic window menu: 0 Restore, 1 Move, 2 Size, 3 Minimize, 4 Maximize.
inline constexpr int kMenuRestore = 0;
inline constexpr int kMenuMove = 1;
inline constexpr int kMenuSize = 2;
inline constexpr int kMenuMinimize = 3;
inline constexpr int kMenuMaximize = 4;

// There is no window menu to edit on Linux: removing Size fixes the window's size, removing
// Minimize or Maximize drops that title-bar button. Move and Close always stay; Restore has
// no separate meaning once Size and Maximize are gone. Call after the window has its size.
void TrimSystemMenu(QWidget& window, std::initializer_list<int> positions);

// Centres the window's frame on its screen: left = (screen width - width) / 2, likewise top.
void CentreOnScreen(QWidget& window);

// Shows the window and makes it the active one, so the keyboard focus lands in it even with
// no window manager (a bare X server gives the focus only on request).
void ShowActive(QWidget& window);

}  // namespace quorvel
