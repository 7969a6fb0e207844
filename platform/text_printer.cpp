// The system print queue through Qt print support: one painter per document, lines in the
// fixed-pitch system font, page breaks when the printable height is used up.
#include "platform/text_printer.hpp"

#include <cups/cups.h>

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QString>
#include <optional>

namespace quorvel {

struct SystemTextPrinterState {
  std::unique_ptr<QPrinter> printer;
  QPainter painter;
  int lineSpacing = 0;
  int ascent = 0;
  int pageHeight = 0;
  int y = 0;  // top of the next line on the current page
};

std::vector<std::string_view> SplitTextLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  lines.push_back(text.substr(start));
  return lines;
}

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
  if (!state->painter.begin(state->printer.get())) return false;
  const QFont font(QFontDatabase::systemFont(QFontDatabase::FixedFont), state->printer.get());
  state->painter.setFont(font);
  const QFontMetrics metrics(font, state->printer.get());
  state->lineSpacing = metrics.lineSpacing();
  state->ascent = metrics.ascent();
  state->pageHeight = state->printer->height();
  m_state = std::move(state);
  return true;
}

bool SystemTextPrinter::DrawOneLine(std::string_view line) {
  SystemTextPrinterState& s = *m_state;
  if (s.y > 0 && s.y + s.lineSpacing > s.pageHeight) {
    if (!s.printer->newPage()) return false;
    s.y = 0;
  }
  s.painter.drawText(0, s.y + s.ascent,
                     QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
  s.y += s.lineSpacing;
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
  if (m_state->y == 0) return true;  // already at the top of a fresh page
  if (!m_state->printer->newPage()) return false;
  m_state->y = 0;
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
