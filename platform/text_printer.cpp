// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The system print queue through Qt print support: one painter per document, lines placed by
// the report page geometry (the PDF file's too), so a print breaks pages where the PDF does.
#include "platform/text_printer.hpp"

#include <cups/cups.h>

#include <QFont>
#include <QPainter>
#include <QPointF>
#include <QPrinter>
#include <QPrinterInfo>
#include <QString>
#include <optional>

namespace quorvel {

struct SystemTextPrinterState {
  std::unique_ptr<QPrinter> printer;
  QPainter painter;
  double pixelsPerPoint = 1.0;
  PageLines lines;
};

namespace {

// The queue's name when the print system has it and it takes jobs now: it accepts them and
// is not stopped. An empty name asks for the default queue.
std::optional<std::string> QueueTakingJobs(const std::string& name) {
  cups_dest_t* dest =
      cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.empty() ? nullptr : name.c_str(), nullptr);
  if (dest == nullptr) return std::nullopt;
  const char* accepting =
      cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
  const char* state = cupsGetOption("printer-state", dest->num_options, dest->options);
  std::optional<std::string> result;
  const bool takesJobs = accepting != nullptr && std::string_view(accepting) == "true" &&
                         (state == nullptr || std::string_view(state) != "5");  // 5: stopped
  if (takesJobs) result = dest->name;
  cupsFreeDests(1, dest);
  return result;
}

}  // namespace

SystemTextPrinter::SystemTextPrinter(std::string queueName) : m_queueName(std::move(queueName)) {}

SystemTextPrinter::~SystemTextPrinter() {
  EndDocument();
}

void SystemTextPrinter::SetDocumentName(std::string_view name) {
  m_documentName = name;
}

bool SystemTextPrinter::OpenDocument() {
  if (m_state) return true;
  m_lost = false;
  // No queue at all, or one that rejects jobs or is stopped, is a printer failure.
  const std::optional<std::string> queue = QueueTakingJobs(m_queueName);
  if (!queue) return false;
  const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(*queue));
  if (info.isNull() || info.state() == QPrinter::Error) return false;
  auto state = std::make_unique<SystemTextPrinterState>();
  state->printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
  state->printer->setDocName(QString::fromStdString(m_documentName));
  // Positions from the paper's corner: the margins are the page geometry's, not the queue's.
  state->printer->setFullPage(true);
  if (!state->painter.begin(state->printer.get())) return false;
  QFont family(QString::fromUtf8(PageGeometry::kFontFamily.data(),
                                 static_cast<qsizetype>(PageGeometry::kFontFamily.size())));
  family.setStyleHint(QFont::TypeWriter);
  family.setPointSizeF(PageGeometry::kFontPoints);
  state->painter.setFont(QFont(family, state->printer.get()));
  state->pixelsPerPoint = state->printer->resolution() / 72.0;
  m_state = std::move(state);
  return true;
}

bool SystemTextPrinter::DrawOneLine(std::string_view line) {
  SystemTextPrinterState& s = *m_state;
  if (s.lines.Full()) {
    if (!s.printer->newPage()) return false;
    s.lines.NewPage();
  }
  const double at = s.pixelsPerPoint;
  s.painter.drawText(
      QPointF(PageGeometry::kLeftMarginPoints * at, PageGeometry::Baseline(s.lines.Current()) * at),
      QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
  s.lines.Placed();
  return true;
}

bool SystemTextPrinter::PrintLine(std::string_view line) {
  if (!OpenDocument()) return false;
  const std::vector<std::string_view> lines = SplitTextLines(line);
  std::size_t done = 0;
  if (line == m_retryLine) done = m_retryDone;
  m_retryLine.clear();
  m_retryDone = 0;
  for (std::size_t i = done; i < lines.size(); ++i) {
    if (!DrawOneLine(lines[i])) {
      m_retryLine = line;
      m_retryDone = i;
      return false;
    }
  }
  return true;
}

bool SystemTextPrinter::NewPage() {
  if (!m_state) return OpenDocument();
  if (m_state->lines.Empty()) return true;  // already at the top of a fresh page
  if (!m_state->printer->newPage()) return false;
  m_state->lines.NewPage();
  return true;
}

bool SystemTextPrinter::EndDocument() {
  if (!m_state) return !m_lost;
  // Qt hands the document over in QPainter::end and would report success even if the queue
  // threw it away, so the queue must take jobs first; until it does the document stays open.
  if (!QueueTakingJobs(m_state->printer->printerName().toStdString())) return false;
  m_retryLine.clear();
  m_retryDone = 0;
  std::unique_ptr<SystemTextPrinterState> state = std::move(m_state);
  const bool ended = state->painter.end();
  m_lost = !ended || state->printer->printerState() == QPrinter::Error;
  return !m_lost;
}

void SystemTextPrinter::AbandonDocument() {
  m_retryLine.clear();
  m_retryDone = 0;
  m_lost = false;
  if (!m_state) return;
  m_state->printer->abort();
  m_state->painter.end();
  m_state.reset();
}

}  // namespace quorvel
