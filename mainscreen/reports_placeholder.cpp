// The reports screen's stand-in.
#include "reports_placeholder.hpp"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/window_fonts.hpp"
#include "platform/window_helpers.hpp"

namespace quorvel {
namespace {

// A small window that stands where the reports screen would open. ReportsPlaceholder creates it on
// the first request and shows the same one again later; closing it, by button, Esc or the window
// frame, ends in closeEvent, which runs the owner's callback.
class PlaceholderWindow : public QWidget {
 public:
  explicit PlaceholderWindow(std::function<void()>& closed) : m_closed(closed) {
    setObjectName(QStringLiteral("QRVLREPT"));
    setWindowTitle(QStringLiteral("Quorvel Reports"));
    setFont(WindowFont());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(QStringLiteral("The reports screen is not part of this build."), this));
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("Command_Close"));
    close->setDefault(true);
    layout->addWidget(close);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
  }

 protected:
  void closeEvent(QCloseEvent* event) override {
    event->accept();
    if (m_closed) m_closed();
  }
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Escape) close();
    QWidget::keyPressEvent(event);
  }

 private:
  std::function<void()>& m_closed;
};

}  // namespace

ReportsPlaceholder::~ReportsPlaceholder() {
  // The window has no parent, so it is freed here, before the m_closed it refers to is destroyed.
  delete m_window;
}

void ReportsPlaceholder::OpenReportsScreen() {
  // Closing only hides the window, so the pointer stays valid for the next request.
  if (m_window == nullptr) m_window = new PlaceholderWindow(m_closed);
  m_window->adjustSize();
  CentreOnScreen(*m_window);
  ShowActive(*m_window);
}

}  // namespace quorvel
