// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Printer and clipboard steps, each answering whether it worked.
#include "reportscreen/report_destinations.hpp"

#include "platform/clipboard.hpp"
#include "platform/text_printer.hpp"
#include "reports/report_settings.hpp"

namespace quorvel {

OutputFault PrinterOutput::Begin() {
  // A document left open by a report cancelled at its end is not continued by this one.
  m_printer.AbandonDocument();
  m_printer.SetDocumentName(PrintDocumentName(m_reportKind));
  m_pending.clear();
  return OutputFault::None;
}

OutputFault PrinterOutput::WriteLine(std::string_view text) {
  if (!m_pending.empty()) {
    // The same joined line on a retry, so the printer goes on where it stopped.
    const std::string line = m_pending + std::string(text);
    if (!m_printer.PrintLine(line)) return OutputFault::PrinterFailed;
    m_pending.clear();
    return OutputFault::None;
  }
  return m_printer.PrintLine(text) ? OutputFault::None : OutputFault::PrinterFailed;
}

OutputFault PrinterOutput::WriteText(std::string_view text) {
  m_pending += text;
  return OutputFault::None;
}

OutputFault PrinterOutput::BreakPage() {
  if (!m_pending.empty()) {
    if (!m_printer.PrintLine(m_pending)) return OutputFault::PrinterFailed;
    m_pending.clear();
  }
  return m_printer.NewPage() ? OutputFault::None : OutputFault::PrinterFailed;
}

OutputFault PrinterOutput::End() {
  if (!m_pending.empty()) {
    if (!m_printer.PrintLine(m_pending)) return OutputFault::PrinterFailed;
    m_pending.clear();
  }
  return m_printer.EndDocument() ? OutputFault::None : OutputFault::PrinterFailed;
}

bool SystemClipboardPort::Clear() {
  return m_clipboard.Empty();
}

// The platform clipboard keeps no copy of its own here.
bool SystemClipboardPort::SetText(const std::string& text) {
  m_clipboard.Empty();
  return PutOnClipboard(text);
}

void SystemClipboardPort::Reserve(std::size_t bytes) {
  if (bytes > static_cast<std::size_t>(m_gathered.size()))
    m_gathered.resize(static_cast<qsizetype>(bytes));
}

bool SystemClipboardPort::Publish() {
  m_clipboard.Empty();
  m_gathered.resize(static_cast<qsizetype>(m_used));
  const bool put = PutOnClipboard(m_gathered);
  Discard();  // the clipboard holds the only reference now
  return put;
}

}  // namespace quorvel
