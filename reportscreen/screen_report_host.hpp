#pragma once
// The reports screen as host of the report channel: the message dialog, the progress label,
// window events let run between items, the busy state, the entry boxes, printer and clipboard.
#include <chrono>
#include <string>
#include <string_view>

#include "reports/report_host.hpp"
#include "reportscreen/report_destinations.hpp"

namespace quorvel {

class MessageProtocol;
class ReportsScreen;
struct ReportSettings;

class ScreenReportHost : public ReportHost {
 public:
  ScreenReportHost(ReportsScreen& screen, MessageProtocol& messages, TextPrinter& printer,
                   TextClipboard& clipboard, const ReportSettings& settings)
      : m_screen(screen),
        m_messages(messages),
        m_settings(settings),
        m_printer(printer),
        m_clipboard(clipboard) {}

  int ShowMessage(std::string_view text, int kind) override;
  void ShowProgress(std::string_view text, double done) override;
  void LetEventsRun() override;
  void EnterBusyState() override;
  void LeaveBusyState() override;
  void RefocusEntryBox() override;
  void FocusHelpButton() override;
  void WarningBeep() override;
  std::string HeaderBoxText() const override;
  void SetHeaderBoxText(std::string_view text) override;
  std::string FileNameBoxText() const override;
  std::string WeekdayBoxText(Weekday d) const override;
  ReportOutput* Printer() override;
  ClipboardPort* Clipboard() override { return &m_clipboard; }

 private:
  void ApplyProgress(std::chrono::steady_clock::time_point now);

  ReportsScreen& m_screen;
  MessageProtocol& m_messages;
  const ReportSettings& m_settings;
  PrinterOutput m_printer;
  SystemClipboardPort m_clipboard;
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
