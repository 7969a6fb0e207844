// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// ReportsScreenOpener, the reports screen service the main window is given: it makes the screen
// on first use, keeps it, and opens it. What survives a closing (destination, numbers, file
// names) is in the report settings anyway.
#include <functional>
#include <memory>

#include "platform/window_services.hpp"
#include "reportscreen/reports_screen.hpp"

namespace quorvel {

class ReportsScreenOpener : public ReportsScreenService {
 public:
  // `closed` enables the main window, then puts the focus back in its current entry box.
  ReportsScreenOpener(const ReportsScreenContext& context, ReportsScreenExit closed)
      : m_context(context), m_closed(std::move(closed)) {}
  ~ReportsScreenOpener() override;

  void OpenReportsScreen() override;
  ReportsScreen* Screen() const { return m_screen.get(); }

 private:
  ReportsScreenContext m_context;
  ReportsScreenExit m_closed;
  std::unique_ptr<ReportsScreen> m_screen;
};

}  // namespace quorvel
