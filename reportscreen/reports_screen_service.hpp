#pragma once
// Opens the reports screen for the main window. The screen is made on first use and kept, so
// what survives a closing (destination, numbers, file names) is in the report settings anyway.
#include <functional>
#include <memory>

#include "platform/window_services.hpp"
#include "reportscreen/reports_screen.hpp"

namespace quorvel {

class ReportsScreenWindows : public ReportsScreenService {
 public:
  // `closed` enables the main window, then puts the focus back in its current entry box.
  ReportsScreenWindows(const ReportsScreenServices& services, ReportsScreenExit closed)
      : m_services(services), m_closed(std::move(closed)) {}
  ~ReportsScreenWindows() override;

  void OpenReportsScreen() override;
  ReportsScreen* Screen() const { return m_screen.get(); }

 private:
  ReportsScreenServices m_services;
  ReportsScreenExit m_closed;
  std::unique_ptr<ReportsScreen> m_screen;
};

}  // namespace quorvel
