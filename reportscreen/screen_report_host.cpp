// What the report channel asks of the reports screen.
#include "reportscreen/screen_report_host.hpp"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/message_protocol.hpp"
#include "reportscreen/reports_screen.hpp"

namespace quorvel {
namespace {

constexpr std::chrono::milliseconds kProgressInterval{40};
// Asking the window system for input costs a system call (about a microsecond, more than
// writing an item); posted events run after every item, the window system is asked at most
// this often, so a click on Stop or Help is seen within that time.
constexpr std::chrono::microseconds kInputInterval{2000};

std::string BoxText(const QLineEdit* box) {
  return box->text().toStdString();
}

}  // namespace

// The message is read against the progress it interrupts: the waiting text shows first.
int ScreenReportHost::ShowMessage(std::string_view text, int kind) {
  if (m_progressWaiting) ApplyProgress(std::chrono::steady_clock::now());
  m_screen.CurrentActionLabel()->repaint();
  return m_messages.Ask(text, kind);
}

void ScreenReportHost::ShowProgress(std::string_view text, double) {
  m_progress.assign(text);
  m_progressWaiting = true;
  const auto now = std::chrono::steady_clock::now();
  if (text.empty() || now - m_progressShown >= kProgressInterval) ApplyProgress(now);
}

void ScreenReportHost::ApplyProgress(std::chrono::steady_clock::time_point now) {
  m_screen.CurrentActionLabel()->setText(
      QString::fromUtf8(m_progress.data(), static_cast<qsizetype>(m_progress.size())));
  m_progressWaiting = false;
  m_progressShown = now;
}

// Stop, Help and repainting work between two items.
void ScreenReportHost::LetEventsRun() {
  // Events posted inside the program run after every item; the clock, and with it the window
  // system's input and the progress label, is looked at every sixteenth item, a few
  // microseconds apart, since reading it costs as much as forming a short line.
  if (++m_itemsSinceClock < kItemsPerClockLook) {
    QCoreApplication::sendPostedEvents();
    return;
  }
  m_itemsSinceClock = 0;
  const auto now = std::chrono::steady_clock::now();
  if (m_progressWaiting && now - m_progressShown >= kProgressInterval) ApplyProgress(now);
  if (now - m_inputAsked >= kInputInterval) {
    m_inputAsked = now;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  } else {
    QCoreApplication::sendPostedEvents();
  }
}

void ScreenReportHost::EnterBusyState() {
  m_progressShown = {};  // the first progress text of a report shows at once
  m_itemsSinceClock = kItemsPerClockLook;
  m_screen.EnterBusyState();
}
void ScreenReportHost::LeaveBusyState() {
  m_screen.LeaveBusyState();
}
void ScreenReportHost::RefocusEntryBox() {
  m_screen.RefocusEntryBox();
}
void ScreenReportHost::FocusHelpButton() {
  m_screen.HelpButton()->setFocus(Qt::OtherFocusReason);
}
void ScreenReportHost::WarningBeep() {
  m_screen.WarningBeep();
}

std::string ScreenReportHost::HeaderBoxText() const {
  return BoxText(m_screen.EntryBox(kHeaderBox));
}

void ScreenReportHost::SetHeaderBoxText(std::string_view text) {
  QLineEdit* box = m_screen.EntryBox(kHeaderBox);
  const QString cut = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  if (box->text() != cut) box->setText(cut);
}

std::string ScreenReportHost::FileNameBoxText() const {
  return BoxText(m_screen.EntryBox(kFileNameBox));
}

std::string ScreenReportHost::WeekdayBoxText(Weekday d) const {
  return BoxText(m_screen.EntryBox(kMondayBox + d - 1));
}

ReportOutput* ScreenReportHost::Printer() {
  m_printer.SetReportKind(m_settings.ReportKind);
  return &m_printer;
}

}  // namespace quorvel
