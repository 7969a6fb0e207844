// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The in-memory clipboard and printer.
#include "tests/support/memory_outputs.hpp"

namespace quorvel::testing {

bool MemoryClipboard::Clear() {
  if (failing) return false;
  text.clear();
  return true;
}

bool MemoryClipboard::SetText(const std::string& t) {
  if (failing) return false;
  text = t;
  return true;
}

// Text after a CR LF starts a new line, and the last part stays open for the next call unless
// lineBreak is set: "a\r\nb" without a break, then "c" with one, gives "a" and "bc". Text ending
// in CR LF leaves an empty last line.
void MemoryPrinter::Print(std::string_view text, bool lineBreak) {
  auto& page = pages.back();
  for (;;) {
    const std::size_t cr = text.find("\r\n");
    const std::string_view part = text.substr(0, cr);
    if (!m_openLine) page.emplace_back();
    page.back().append(part);
    m_openLine = true;
    if (cr == std::string_view::npos) break;
    m_openLine = false;
    text.remove_prefix(cr + 2);
  }
  if (lineBreak) m_openLine = false;
}

// The failure check comes before any text is stored, so a repeated step does not double its text.
OutputFault MemoryPrinter::WriteLine(std::string_view text) {
  if (StepFails()) return OutputFault::PrinterFailed;
  Print(text, true);
  return OutputFault::None;
}

OutputFault MemoryPrinter::WriteText(std::string_view text) {
  if (StepFails()) return OutputFault::PrinterFailed;
  Print(text, false);
  return OutputFault::None;
}

OutputFault MemoryPrinter::BreakPage() {
  if (StepFails()) return OutputFault::PrinterFailed;
  pages.emplace_back();
  // The new page has no lines yet, so a line left open would make Print call back() on an empty
  // page.
  m_openLine = false;
  return OutputFault::None;
}

OutputFault MemoryPrinter::End() {
  if (StepFails()) return OutputFault::PrinterFailed;
  ++documentsEnded;
  return OutputFault::None;
}

}  // namespace quorvel::testing
