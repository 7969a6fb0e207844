// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The reports screen made on first use and opened for the main window.
#include "reportscreen/reports_screen_opener.hpp"

namespace quorvel {

ReportsScreenOpener::~ReportsScreenOpener() = default;

void ReportsScreenOpener::OpenReportsScreen() {
  if (!m_screen) m_screen = std::make_unique<ReportsScreen>(m_context, m_closed);
  m_screen->OpenScreen();
}

}  // namespace quorvel
