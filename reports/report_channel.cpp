// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// ProduceReport and the error policy of the three destinations.
#include "reports/report_channel.hpp"

#include <array>
#include <charconv>

#include "reports/clipboard_output.hpp"
#include "reports/file_output.hpp"
#include "reports/pdf_output.hpp"
#include "reports/report_estimates.hpp"
#include "reports/report_text.hpp"
#include "reports/report_writers.hpp"
#include "text/shared_messages.hpp"
#include "text/utf8_text.hpp"
#include "tods/tods_week.hpp"

namespace quorvel {
namespace {

using Writer = void (*)(ReportChannel&);

Writer WriterOf(ReportKind kind) {
  switch (kind) {
    case ReportKind::Summary:
      return WriteSummary;
    case ReportKind::Worksheet:
      return WriteWorksheet;
    case ReportKind::Csv:
      return WriteCsv;
    case ReportKind::Signup:
      return WriteSignupSheet;
    case ReportKind::Assignment:
      return WriteAssignmentList;
    case ReportKind::EmployeeRunDates:
      return WriteEmployeeRunDates;
    case ReportKind::Rotation:
      return WriteRotation;
  }
  return nullptr;
}

bool ReadsRunInfoFiles(ReportKind kind) {
  return kind == ReportKind::Signup || kind == ReportKind::Assignment ||
         kind == ReportKind::EmployeeRunDates;
}

// The assignment list opens the name list itself, once per weekday.
bool OpensNameListFirst(ReportKind kind) {
  return kind == ReportKind::Worksheet || kind == ReportKind::Csv || kind == ReportKind::Signup;
}

// Whether a weekday's run lines come from the feed rather than a file: for an empty box, and
// always for the feed's own report.
bool ReadsFeed(const ReportRequest& r, Weekday d) {
  return r.FeedWeek && (r.RunInfoFiles[d].empty() || r.Kind == ReportKind::EmployeeRunDates);
}

std::string RunInfoOpenMessage(std::string_view day, std::string_view file) {
  std::string m = "The calculator cannot open the run data file for ";
  m.append(day).append("\r\n(").append(FirstCharacters(file, 71)).append(").\r\n\r\n");
  m.append("Make sure the file name and path are correct.");
  return m;
}

}  // namespace

std::string_view FaultMessage(OutputFault fault) {
  switch (fault) {
    case OutputFault::None:
      return {};
    case OutputFault::DiskFull:
      return kDiskFullMessage;
    case OutputFault::DiskNotReady:
      return DiskNotReadyMessage;
    case OutputFault::SaveFailed:
      return kSaveErrorMessage;
    case OutputFault::ClipboardFull:
      return kClipboardFullMessage;
    case OutputFault::ClipboardFailed:
      return kClipboardErrorMessage;
    case OutputFault::PrinterFailed:
      return PrinterNotReadyMessage;
  }
  return kSaveErrorMessage;
}

std::string_view ReportHeaderOf(std::string_view typed) {
  return FirstCharacters(typed, kHeaderCharacters);
}

bool SomethingToReport(const ScheduleResult& result, const ReportRequest& request) {
  if (request.Kind == ReportKind::Summary) return true;
  if (request.Kind == ReportKind::EmployeeRunDates && !request.FeedWeek) return false;
  if (request.Kind == ReportKind::Rotation) return request.Rotation != nullptr;
  return WriterOf(request.Kind) != nullptr && result.WorksheetPageCount != 0;
}

ReportOutcome ProduceReport(const ScheduleEngine& engine, const ReportRequest& request,
                            ReportDialogue& dialogue) {
  return ReportChannel(engine, request, dialogue).ProduceReport();
}

ReportChannel::ReportChannel(const ScheduleEngine& engine, const ReportRequest& request,
                             ReportDialogue& dialogue)
    : m_engine(engine), m_request(request), m_dialogue(dialogue), m_stopFlag(dialogue.StopFlag()) {
  m_inputs.SetStopFlag(m_stopFlag);
}

ReportChannel::~ReportChannel() = default;

ReportOutcome ReportChannel::ProduceReport() {
  ReportOutcome outcome;
  if (!SomethingToReport(Result(), m_request)) {
    outcome.ending = ReportEnding::NothingToReport;
    return outcome;
  }
  m_failed = m_stopped = m_outputFaulted = false;
  m_itemEnd = 0;
  m_lastPercent = -1;
  m_percentFrom = m_percentUntil = m_percentTotal = 0;
  m_fieldToFix = ReportField::None;
  m_request.ReportHeader = std::string(ReportHeaderOf(m_request.ReportHeader));
  outcome.header = m_request.ReportHeader;

  bool declined = false;
  if (ReadsRunInfoFiles(m_request.Kind) && !OpenRunInfoFiles()) {
    m_failed = true;
  } else if (OpensNameListFirst(m_request.Kind) && m_request.UseNameList && !OpenNameList()) {
    m_failed = true;
    m_fieldToFix = ReportField::NameListFile;
  } else {
    declined = m_request.Destination == ReportDestination::File && !PrepareFile();
    if (!declined && !m_failed) ReportToEnd();
  }
  CloseAllFiles();
  m_output = nullptr;
  m_pdf.reset();
  m_workbook.reset();
  m_file.reset();
  m_clipboard.reset();
  outcome.fieldToFix = m_fieldToFix;
  outcome.day = m_dayToFix;
  outcome.ending = m_failed    ? ReportEnding::Failed
                   : declined  ? ReportEnding::Declined
                   : m_stopped ? ReportEnding::Stopped
                               : ReportEnding::Written;
  return outcome;
}

// The printer or clipboard made ready, the writer, and the common ending.
void ReportChannel::ReportToEnd() {
  if (m_request.Destination == ReportDestination::Clipboard) {
    if (ClipboardPort* port = m_dialogue.Clipboard()) {
      auto clipboard = std::make_unique<ClipboardOutput>(*port, m_request.ClipboardCapacity);
      clipboard->Reserve(EstimatedBytes());
      m_clipboard = std::move(clipboard);
      m_output = m_clipboard.get();
    }
  } else if (m_request.Destination == ReportDestination::Printer) {
    m_output = m_dialogue.Printer(m_request.Kind);
  }
  if (!m_output) {
    Fail(FaultMessage(m_request.Destination == ReportDestination::Clipboard
                          ? OutputFault::ClipboardFailed
                          : OutputFault::PrinterFailed));
  } else {
    for (bool retry = true; retry;) {
      retry = false;
      Handle(m_output->Begin(), retry);
    }
  }
  if (!m_failed) {
    if (m_request.Destination == ReportDestination::File)
      m_buffered = dynamic_cast<BufferedOutput*>(m_output);
    if (m_request.Kind != ReportKind::Summary) m_dialogue.ForgetStopRequest();
    if (m_workbook)
      WriteWorkbook(*this);
    else
      WriterOf(m_request.Kind)(*this);
  }
  m_buffered = nullptr;
  FinishReport();
}

// The screen's size estimate of the report (with an eighth to spare), or nothing for the
// summary, which is small.
std::size_t ReportChannel::EstimatedBytes() const {
  const std::optional<std::size_t> at = EstimateIndex(m_request.Kind);
  if (!at) return 0;
  const ReportEstimates estimates = EstimateReports(Result(), m_engine.WorkweekLength);
  return static_cast<std::size_t>(estimates.ReportSizeEstimate[*at]) * 1024 / 8 * 9;
}

bool ReportChannel::OpenRunInfoFiles() {
  for (Weekday d = 1; d <= 7; ++d) {
    if (Result().DailyRuns[d] <= 0) continue;
    if (ReadsFeed(m_request, d)) {
      m_inputs.UseRunLines(d, m_request.FeedWeek->runs[d]);
      continue;
    }
    if (m_inputs.OpenRunInfo(d, m_request.RunInfoFiles[d])) continue;
    m_dialogue.Tell(RunInfoOpenMessage(m_engine.DayName[d], m_request.RunInfoFiles[d]));
    CloseAllFiles();
    m_fieldToFix = ReportField::RunInfoFile;
    m_dayToFix = d;
    return false;
  }
  return true;
}

bool ReportChannel::OpenNameList() {
  if (m_inputs.OpenNameList(m_request.NameListFile)) return true;
  if (OutputSettled()) Fail(kNameListOpenMessage);
  CloseAllFiles();
  return false;
}

// The file box's name, the replace question; false when the user declined.
bool ReportChannel::PrepareFile() {
  const std::string typed = m_request.StandardOutput ? std::string() : m_request.FileName;
  const std::string name =
      m_request.AddDefaultExtension ? ReportFileName(typed, m_request.Kind) : typed;
  const FileFormat format = m_request.Format;
  const bool fromName = format == FileFormat::FromName && !m_request.StandardOutput;
  const bool pdf = format == FileFormat::Pdf || (fromName && IsPdfFileName(name));
  // The employee run dates of a feed stay the CSV text other tools read.
  const bool workbook = m_request.Kind != ReportKind::EmployeeRunDates &&
                        (format == FileFormat::Workbook || (fromName && IsWorkbookFileName(name)));
  // Without the module: its message, and the file is not touched.
  if (std::string error; pdf && !PdfModuleLoads(error)) {
    Fail(PdfModuleMessage(error));
    return true;
  }
  if (std::string error; workbook && !WorkbookModuleLoads(error)) {
    Fail(WorkbookModuleMessage(error));
    return true;
  }
  ReportOutput* bytes = m_request.StandardOutput;
  if (!bytes) {
    m_file = std::make_unique<FileOutput>();
    if (OutputFault f = m_file->OpenForReport(name); f != OutputFault::None) {
      Fail(FaultMessage(f));
      m_file.reset();
      return true;
    }
    if (m_file->Length() > 0) {
      std::string question = "Replace ";
      question.append(FirstCharacters(name, 63)).append("?");
      if (m_dialogue.Ask(Question::ReplaceFile, question) != Answer::Ok) return false;
      if (OutputFault f = m_file->Empty(); f != OutputFault::None) {
        Fail(FaultMessage(f));
        return true;
      }
    }
    bytes = m_file.get();
  }
  if (workbook) {
    m_workbook =
        MakeWorkbookOutput(*bytes, PrintDocumentName(m_request.Kind), m_request.ReportHeader);
    m_output = m_workbook.get();
  } else if (pdf) {
    m_pdf = MakePdfOutput(*bytes, PrintDocumentName(m_request.Kind));
    m_output = m_pdf.get();
  } else {
    m_output = bytes;
  }
  return true;
}

void ReportChannel::Fail(std::string_view message) {
  m_dialogue.Tell(message);
  m_failed = true;
  m_buffered = nullptr;
}

// Before an input's message: a block still being written may have failed first, and then its
// message is the one the user sees, as when every block is written before the next line.
bool ReportChannel::OutputSettled() {
  if (!m_buffered) return true;
  bool retry = false;
  return Handle(m_buffered->Settle(), retry);
}

// Shows the message of a failed step. Returns true when the step succeeded; sets retry when
// the user asked the printer to try the step again.
bool ReportChannel::Handle(OutputFault fault, bool& retry) {
  if (fault == OutputFault::None) return true;
  // A file or clipboard that failed keeps failing the same way: one message is enough.
  if (m_outputFaulted && fault != OutputFault::PrinterFailed) return false;
  m_outputFaulted = true;
  if (fault == OutputFault::PrinterFailed) {
    retry = m_dialogue.Ask(Question::RetryPrinter, PrinterNotReadyMessage) == Answer::Retry;
    if (!retry) m_failed = true;
    return false;
  }
  Fail(FaultMessage(fault));
  return false;
}

bool ReportChannel::Step(OutputFault (ReportOutput::*op)(std::string_view), std::string_view text) {
  if (m_failed || !m_output) return false;
  for (;;) {
    bool retry = false;
    if (Handle((m_output->*op)(text), retry)) return true;
    if (!retry) return false;
  }
}

bool ReportChannel::WriteReportText(std::string_view text) {
  return Step(&ReportOutput::WriteText, text);
}

bool ReportChannel::BeginSheet(std::string_view name, std::span<const std::string_view> header) {
  if (m_failed || !m_workbook) return false;
  bool retry = false;
  return Handle(m_workbook->BeginSheet(name, header), retry);
}

bool ReportChannel::WriteRow(std::span<const WorkbookCell> cells) {
  if (m_failed || !m_workbook) return false;
  bool retry = false;
  return Handle(m_workbook->WriteRow(cells), retry);
}

bool ReportChannel::BreakReportPage() {
  if (m_failed || !m_output) return false;
  for (;;) {
    bool retry = false;
    if (Handle(m_output->BreakPage(), retry)) return true;
    if (!retry) return false;
  }
}

void ReportChannel::ShowWorking() {
  m_dialogue.ShowProgress("Working", 0.0);
}

void ReportChannel::ShowPage(std::int32_t page, std::int32_t pages) {
  char text[40] = "Working...page ";
  constexpr std::size_t kPrefix = 15;
  const char* end = std::to_chars(text + kPrefix, text + sizeof text, page).ptr;
  m_dialogue.ShowProgress(std::string_view(text, static_cast<std::size_t>(end - text)),
                          pages > 0 ? static_cast<double>(page - 1) / pages : 0.0);
}

void ReportChannel::ShowNewPercent(std::int64_t done, std::int64_t total) {
  if (total <= 0) return;
  const std::int64_t percent = (200 * done + total) / (2 * total);
  // The percentage stays the same while (2 percent - 1) total <= 200 done < (2 percent + 1) total.
  auto ceilDiv = [](std::int64_t a, std::int64_t b) {
    return a >= 0 ? (a + b - 1) / b : -(-a / b);
  };
  m_percentFrom = ceilDiv((2 * percent - 1) * total, 200);
  m_percentUntil = ceilDiv((2 * percent + 1) * total, 200);
  m_percentTotal = total;
  if (percent == m_lastPercent) return;  // the same text again would only cost time
  m_lastPercent = static_cast<int>(percent);
  std::string text = "Working...";
  AppendNumber(text, percent);
  text += '%';
  m_dialogue.ShowProgress(text, static_cast<double>(done) / static_cast<double>(total));
}

// A stop that broke off a read which waited: the lines of the item begun are taken back, so
// a file ends after the last complete item, as after any stop.
void ReportChannel::StopInsideItem() {
  m_stopped = true;
  if (!m_buffered) return;
  bool retry = false;
  Handle(m_buffered->CutTo(m_itemEnd), retry);
}

void ReportChannel::RunsOutOfData(Weekday d) {
  if (!OutputSettled()) return;
  std::string m = "Out of data in the run information file for ";
  m.append(m_engine.DayName[d])
      .append("\r\n(")
      .append(ReadsFeed(m_request, d) ? m_request.FeedWeek->source : m_request.RunInfoFiles[d])
      .append(").");
  Fail(m);
}

void ReportChannel::NamesOutOfData() {
  if (OutputSettled()) Fail(NameListExhaustedMessage);
}

void ReportChannel::FinishReport() {
  // The printer ends its document and the clipboard takes the text, whatever came before.
  if (m_output && m_output != m_file.get()) {
    for (bool retry = true; retry;) {
      retry = false;
      Handle(m_output->End(), retry);
    }
  }
  m_dialogue.ShowProgress("", 1.0);
  CloseAllFiles();
}

void ReportChannel::CloseAllFiles() {
  m_inputs.CloseAll();
  // Closing writes what the file still holds; a failure then has its message like any other,
  // also when a report ends early because an input file could not be opened.
  if (m_file && m_file->IsOpen()) {
    bool retry = false;
    Handle(m_file->Close(), retry);
  }
}

}  // namespace quorvel
