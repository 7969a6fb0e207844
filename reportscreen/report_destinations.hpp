// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The printer and clipboard destinations of the report channel over the platform's text
// printer and system clipboard. The file destination is the channel's own.
#include <QByteArray>
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "reports/clipboard_output.hpp"
#include "reports/report_output.hpp"
#include "reports/report_settings.hpp"

namespace quorvel {

class TextClipboard;
class TextPrinter;

// Lines on the text printer, which starts a new page by itself when one is full. Every step
// that fails is a printer failure; repeating it goes on where it stopped.
class PrinterOutput : public ReportOutput {
 public:
  explicit PrinterOutput(TextPrinter& printer) : m_printer(printer) {}
  // The document name of the next report.
  void SetReportKind(ReportKind kind) { m_reportKind = kind; }

  OutputFault Begin() override;
  OutputFault WriteLine(std::string_view text) override;
  OutputFault WriteText(std::string_view text) override;
  OutputFault BreakPage() override;
  OutputFault End() override;
  bool Paged() const override { return true; }

 private:
  TextPrinter& m_printer;
  ReportKind m_reportKind = ReportKind::Summary;
  std::string m_pending;  // text written without a line break, printed with the next line
};

// The system clipboard as the report channel's clipboard port. The channel keeps the text and
// hands it over whole when the report ends, stops or fails; beyond kClipboardCapacity (64 MiB,
// room for the biggest assignment list) it shows "Clipboard is full." and hands over what fits.
class SystemClipboardPort : public ClipboardPort {
 public:
  explicit SystemClipboardPort(TextClipboard& clipboard) : m_clipboard(clipboard) {}
  bool Clear() override;
  bool SetText(const std::string& text) override;
  // The report is gathered in the bytes the clipboard takes over: no copy at the end.
  void Discard() override {
    m_gathered = QByteArray();
    m_used = 0;
  }
  void Reserve(std::size_t bytes) override;
  void Append(std::string_view text) override {
    if (m_used + text.size() > static_cast<std::size_t>(m_gathered.size()))
      Reserve(std::max(2 * m_used, m_used + text.size()));
    std::memcpy(m_gathered.data() + m_used, text.data(), text.size());
    m_used += text.size();
  }
  std::size_t GatheredSize() const override { return m_used; }
  bool Publish() override;

 private:
  TextClipboard& m_clipboard;
  QByteArray m_gathered;  // sized ahead; the first m_used bytes are the report
  std::size_t m_used = 0;
};

}  // namespace quorvel
