// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the report channel must ask or tell while it works: a question and its answer, a
// message, the progress text, window events let run between items and whether a stop was
// requested, and the printer and the clipboard. The reports screen implements it for the
// windows, quorvel-calc for a terminal; the channel knows nothing of either. No Qt.
#include <csignal>
#include <string_view>

#include "text/shared_types.hpp"

namespace quorvel {

class ReportOutput;
class ClipboardPort;

class ReportDialogue {
 public:
  virtual ~ReportDialogue() = default;

  // A question in the modal message dialog; `text` is what the dialog shows.
  virtual Answer Ask(Question question, std::string_view text) = 0;
  // A message with one "&OK" button.
  virtual void Tell(std::string_view text) = 0;
  // The progress text. `done` is the share written so far (0..1), for a progress bar.
  virtual void ShowProgress(std::string_view text, double done) = 0;
  // Pending window events run here: Stop, Help and repainting work between items.
  virtual void LetEventsRun() {}
  // Whether the Stop button was pressed; asked after LetEventsRun.
  virtual bool StopRequested() const { return false; }
  // A stop left from before the writer starts is forgotten.
  virtual void ForgetStopRequest() {}
  // A dialogue whose stop request is a flag set from a signal and whose LetEventsRun does
  // nothing else may hand out that flag: after each item the channel then reads it in place of
  // the two calls.
  virtual const volatile std::sig_atomic_t* StopFlag() const { return nullptr; }

  // The printer, ready for a document of this report; null where there is none.
  virtual ReportOutput* Printer(ReportKind) { return nullptr; }
  // The clipboard; null where there is none.
  virtual ClipboardPort* Clipboard() { return nullptr; }
};

}  // namespace quorvel
