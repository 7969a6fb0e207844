#pragma once
// Stands in for the reports screen until it exists: a small window, not modal, that says so
// and gives the main window back (enabled, focus in its entry box) when it closes.
#include <QWidget>
#include <functional>

#include "platform/window_services.hpp"

namespace quorvel {

class ReportsPlaceholder : public ReportsScreenService {
 public:
  // `closed` runs when the window closes: it enables the main window again.
  explicit ReportsPlaceholder(std::function<void()> closed) : m_closed(std::move(closed)) {}
  ~ReportsPlaceholder() override;
  void OpenReportsScreen() override;
  QWidget* Window() const { return m_window; }

 private:
  std::function<void()> m_closed;
  QWidget* m_window = nullptr;
};

}  // namespace quorvel
