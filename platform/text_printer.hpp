// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Lines of text on a print queue, step by step: each step says whether it worked, so a
// caller can offer Retry and repeat just that step. SystemTextPrinter prints on the
// system's default queue (or a named one) in the fixed-pitch font, placed by the report page
// geometry; a queue that does not exist, rejects jobs or is stopped is a failure.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "reports/page_geometry.hpp"

namespace quorvel {

class TextPrinter {
 public:
  virtual ~TextPrinter() = default;
  // The name the print queue shows for the next document.
  virtual void SetDocumentName(std::string_view name) = 0;
  // Prints one line, starting the document on first use and a new page when the page is
  // full; an embedded CR LF or LF starts a new line. False when the step failed: calling
  // it again with the same line retries and goes on where it stopped, nothing doubled.
  virtual bool PrintLine(std::string_view line) = 0;
  // The next line goes to the top of a fresh page.
  virtual bool NewPage() = 0;
  // Ends the document and hands it to the queue; true when no document is open. While the
  // queue cannot take it the document stays open and calling again retries. A document the
  // print system lost on the way keeps failing here until the next document starts.
  virtual bool EndDocument() = 0;
  // Drops an open document without handing it over: what a caller does after giving up on
  // a failed EndDocument.
  virtual void AbandonDocument() = 0;
};

struct SystemTextPrinterState;

class SystemTextPrinter : public TextPrinter {
 public:
  // An empty queue name means the system's default queue, looked up when a document starts.
  explicit SystemTextPrinter(std::string queueName = {});
  ~SystemTextPrinter() override;  // ends a document still open
  SystemTextPrinter(const SystemTextPrinter&) = delete;
  SystemTextPrinter& operator=(const SystemTextPrinter&) = delete;

  void SetDocumentName(std::string_view name) override;
  bool PrintLine(std::string_view line) override;
  bool NewPage() override;
  bool EndDocument() override;
  void AbandonDocument() override;

 private:
  bool OpenDocument();
  bool DrawOneLine(std::string_view line);

  std::string m_queueName;
  std::string m_documentName = "Quorvel";
  std::unique_ptr<SystemTextPrinterState> m_state;  // only while a document is open
  // A line that failed part-way: how many of its lines were already drawn.
  std::string m_retryLine;
  std::size_t m_retryDone = 0;
  bool m_lost = false;  // the last document failed while being handed over
};

}  // namespace quorvel
