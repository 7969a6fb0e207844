// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One destination of a report: the printer, a disk file or the clipboard. Each operation is
// one step that succeeds or names its failure, so the channel can show the right message and,
// for the printer, repeat the failed step. No Qt; the Qt printer and clipboard implement it
// outside this library.
#include <string_view>

namespace quorvel {

enum class OutputFault {
  None,
  DiskFull,         // "Disk is full."
  DiskNotReady,     // DiskNotReadyMessage
  SaveFailed,       // the seven-line "Error saving file." text
  ClipboardFull,    // "Clipboard is full."
  ClipboardFailed,  // "Error saving to clipboard."
  PrinterFailed,    // PrinterNotReadyMessage, Retry or Cancel
};

class ReportOutput {
 public:
  virtual ~ReportOutput() = default;
  // Before the writer starts: the clipboard is emptied, the printer gets ready.
  virtual OutputFault Begin() { return OutputFault::None; }
  // text (which may hold CR LF pairs) and a line break.
  virtual OutputFault WriteLine(std::string_view text) = 0;
  // text with no line break of its own.
  virtual OutputFault WriteText(std::string_view text) = 0;
  // A new page: a form feed in text, a new sheet on the printer.
  virtual OutputFault BreakPage() = 0;
  // Pages rather than a text: the printer and a PDF file. The CSV report and the assignment
  // list start pages of their own there, and the summary opens with a line.
  virtual bool Paged() const { return false; }
  // The end of the report, whatever its outcome: the printer ends its document, a file
  // writes what it still holds, the clipboard receives the text so far.
  virtual OutputFault End() { return OutputFault::None; }
  // What was written is not wanted after all (a workbook that could not be completed): a file
  // this report created is removed, one it replaced is left empty.
  virtual void Discard() {}
};

}  // namespace quorvel
