// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the report channel asks and tells on the reports screen.
#include "reportscreen/screen_report_dialogue.hpp"

#include <QCoreApplication>
#include <QLabel>

#include "platform/message_protocol.hpp"

namespace quorvel {
namespace {

constexpr std::chrono::milliseconds kProgressInterval{40};
// Asking the window system for input costs a system call (about a microsecond, more than
// writing an item); posted events run after every item, the window system is asked at most
// this often, so a click on Stop or Help is seen within that time.
constexpr std::chrono::microseconds kInputInterval{2000};

}  // namespace

// The message is read against the progress it interrupts: the waiting text shows first.
int ScreenReportDialogue::Show(std::string_view text, int kind) {
  if (m_progressWaiting) ApplyProgress(std::chrono::steady_clock::now());
  m_currentAction.repaint();
  return m_messages.Ask(text, kind);
}

Answer ScreenReportDialogue::Ask(Question question, std::string_view text) {
  return AnswerOf(question, Show(text, MessageKindOf(question)));
}

void ScreenReportDialogue::Tell(std::string_view text) {
  Show(text, kMessageOk);
}

void ScreenReportDialogue::ShowProgress(std::string_view text, double) {
  m_progress.assign(text);
  m_progressWaiting = true;
  const auto now = std::chrono::steady_clock::now();
  if (text.empty() || now - m_progressShown >= kProgressInterval) ApplyProgress(now);
}

void ScreenReportDialogue::ApplyProgress(std::chrono::steady_clock::time_point now) {
  m_currentAction.setText(
      QString::fromUtf8(m_progress.data(), static_cast<qsizetype>(m_progress.size())));
  m_progressWaiting = false;
  m_progressShown = now;
}

// Stop, Help and repainting work between two items.
void ScreenReportDialogue::LetEventsRun() {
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

void ScreenReportDialogue::ReportStarting() {
  m_progressShown = {};
  m_itemsSinceClock = kItemsPerClockLook;
}

ReportOutput* ScreenReportDialogue::Printer(ReportKind kind) {
  m_printer.SetReportKind(kind);
  return &m_printer;
}

}  // namespace quorvel
