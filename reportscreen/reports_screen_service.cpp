// The reports screen made on first use and opened for the main window.
#include "reportscreen/reports_screen_service.hpp"

namespace quorvel {

ReportsScreenWindows::~ReportsScreenWindows() = default;

void ReportsScreenWindows::OpenReportsScreen() {
  if (!m_screen) m_screen = std::make_unique<ReportsScreen>(m_services, m_closed);
  m_screen->OpenScreen();
}

}  // namespace quorvel
