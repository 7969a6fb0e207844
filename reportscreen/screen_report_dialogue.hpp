// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The reports screen's side of a report: the message dialog, the progress label, window
// events let run between items with the Stop button's request, and the printer and clipboard.
// The screen's busy state, focus and beep around a report are the screen's own.
#include <chrono>
#include <string>
#include <string_view>

#include "reports/report_dialogue.hpp"
#include "reportscreen/report_destinations.hpp"

class QLabel;

namespace quorvel {

class MessageProtocol;

class ScreenReportDialogue : public ReportDialogue {
 public:
  ScreenReportDialogue(QLabel& currentAction, MessageProtocol& messages, TextPrinter& printer,
                       TextClipboard& clipboard)
      : m_currentAction(currentAction),
        m_messages(messages),
        m_printer(printer),
        m_clipboard(clipboard) {}

  // A report starts: its first progress text shows at once.
  void ReportStarting();
  // The Stop button.
  void RequestStop() { m_stopRequested = true; }

  Answer Ask(Question question, std::string_view text) override;
  void Tell(std::string_view text) override;
  void ShowProgress(std::string_view text, double done) override;
  void LetEventsRun() override;
  bool StopRequested() const override { return m_stopRequested; }
  void ForgetStopRequest() override { m_stopRequested = false; }
  ReportOutput* Printer(ReportKind kind) override;
  ClipboardPort* Clipboard() override { return &m_clipboard; }

 private:
  int Show(std::string_view text, int kind);
  void ApplyProgress(std::chrono::steady_clock::time_point now);

  QLabel& m_currentAction;
  MessageProtocol& m_messages;
  PrinterOutput m_printer;
  SystemClipboardPort m_clipboard;
  bool m_stopRequested = false;
  // The progress label changes at most every kProgressInterval (a repaint costs far more
  // than an item); the latest text waits for the next chance, the empty text never waits.
  std::string m_progress;
  bool m_progressWaiting = false;
  static constexpr int kItemsPerClockLook = 16;
  int m_itemsSinceClock = kItemsPerClockLook;  // the first item looks
  std::chrono::steady_clock::time_point m_progressShown{};
  std::chrono::steady_clock::time_point m_inputAsked{};
};

}  // namespace quorvel
