// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The system beep through Qt.
#include "beep.hpp"

#include <QApplication>

namespace quorvel {

void SystemBeeper::Beep() {
  QApplication::beep();
}

}  // namespace quorvel
