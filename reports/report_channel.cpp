// ProduceReport and the error policy of the three destinations.
#include "reports/report_channel.hpp"

#include <array>
#include <charconv>

#include "reports/file_output.hpp"
#include "reports/memory_outputs.hpp"
#include "reports/pdf_output.hpp"
#include "reports/report_estimates.hpp"
#include "reports/report_text.hpp"
#include "reports/report_writers.hpp"
#include "reports/utf8_text.hpp"
#include "settings/shared_messages.hpp"
#include "tods/tods_week.hpp"

namespace quorvel {
namespace {

constexpr std::array<void (*)(ReportChannel&), 7> kWriters = {
    nullptr,          WriteSummary,        WriteWorksheet,       WriteCsv,
    WriteSignupSheet, WriteAssignmentList, WriteEmployeeRunDates};

// Whether a weekday's run lines come from the feed rather than a file: for an empty box, and
// always for the feed's own report.
bool ReadsFeed(const ReportSettings& s, Weekday d) {
  return s.FeedWeek &&
         (s.RunInfoFiles[static_cast<std::size_t>(d)].empty() || s.ReportKind == kTodsReport);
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

ReportChannel::ReportChannel(const ScheduleEngine& engine, ReportSettings& settings,
                             ReportHost& host)
    : m_engine(engine), m_settings(settings), m_host(host), m_stopFlag(host.StopFlag()) {
  m_inputs.SetStopFlag(m_stopFlag);
}

ReportChannel::~ReportChannel() = default;

ReportOutcome ReportChannel::ProduceReport() {
  const int kind = m_settings.ReportKind;
  m_host.RefocusEntryBox();
  if (kind < kSummaryReport || kind > kTodsReport || (kind == kTodsReport && !m_settings.FeedWeek))
    return ReportOutcome::NothingToReport;
  if (kind != kSummaryReport && Result().WorksheetPageCount == 0)
    return ReportOutcome::NothingToReport;

  m_failed = m_stopped = m_outputFaulted = false;
  m_lastPercent = -1;
  m_percentFrom = m_percentUntil = m_percentTotal = 0;
  m_host.FocusHelpButton();
  m_settings.ReportHeader = std::string(FirstCharacters(m_host.HeaderBoxText(), kHeaderCharacters));
  m_host.SetHeaderBoxText(m_settings.ReportHeader);
  m_host.EnterBusyState();
  m_host.WarningBeep();

  if (kind == kSignupReport || kind == kAssignmentReport || kind == kTodsReport) {
    for (Weekday d = 1; d <= 7; ++d) m_settings.RunInfoFiles[d] = m_host.WeekdayBoxText(d);
    if (!OpenRunInfoFiles()) return ReportOutcome::Failed;
  }
  if ((kind == kWorksheetReport || kind == kCsvReport || kind == kSignupReport) &&
      m_settings.UseNameList && !OpenNameList()) {
    m_host.LeaveBusyState();
    m_settings.CurrentEntryBox = 4;
    m_host.RefocusEntryBox();
    return ReportOutcome::Failed;
  }

  bool declined = false;
  switch (m_settings.ReportDestination) {
    case kToFile:
      declined = !PrepareFile();
      break;
    case kToClipboard:
      if (ClipboardPort* port = m_host.Clipboard()) {
        auto clipboard = std::make_unique<ClipboardOutput>(*port, ClipboardCapacity);
        clipboard->Reserve(EstimatedBytes());
        m_clipboard = std::move(clipboard);
        m_output = m_clipboard.get();
      }
      break;
    default:
      m_output = m_host.Printer();
      break;
  }
  if (!declined && !m_failed) {
    if (!m_output) {
      Fail(FaultMessage(m_settings.ReportDestination == kToClipboard ? OutputFault::ClipboardFailed
                                                                     : OutputFault::PrinterFailed));
    } else {
      for (bool retry = true; retry;) {
        retry = false;
        Handle(m_output->Begin(), retry);
      }
    }
    if (!m_failed) {
      if (m_settings.ReportDestination == kToFile)
        m_buffered = dynamic_cast<BufferedOutput*>(m_output);
      if (kind != kSummaryReport) m_settings.StopRequested = false;  // none left from before
      kWriters[static_cast<std::size_t>(kind)](*this);
    }
    m_buffered = nullptr;
    FinishReport();
  }
  CloseAllFiles();
  m_host.LeaveBusyState();
  m_output = nullptr;
  m_pdf.reset();
  m_file.reset();
  m_clipboard.reset();
  if (m_failed) return ReportOutcome::Failed;
  if (declined) return ReportOutcome::Declined;
  return m_stopped ? ReportOutcome::Stopped : ReportOutcome::Written;
}

// The screen's size estimate of the report (with an eighth to spare), or nothing for the
// summary, which is small.
std::size_t ReportChannel::EstimatedBytes() const {
  static constexpr int kEstimateIndex[] = {-1, -1, 2, 0, 1, 3};  // by ReportKind
  const int kind = m_settings.ReportKind;
  if (kind < 1 || kind > 5 || kEstimateIndex[kind] < 0) return 0;
  const ReportEstimates estimates = EstimateReports(Result(), m_engine.WorkweekLength);
  const auto kilobytes =
      estimates.ReportSizeEstimate[static_cast<std::size_t>(kEstimateIndex[kind])];
  return static_cast<std::size_t>(kilobytes) * 1024 / 8 * 9;
}

bool ReportChannel::OpenRunInfoFiles() {
  for (Weekday d = 1; d <= 7; ++d) {
    if (Result().DailyRuns[d] <= 0) continue;
    if (ReadsFeed(m_settings, d)) {
      m_inputs.UseRunLines(d, m_settings.FeedWeek->runs[d]);
      continue;
    }
    if (m_inputs.OpenRunInfo(d, m_settings.RunInfoFiles[d])) continue;
    m_host.ShowMessage(RunInfoOpenMessage(m_engine.DayName[d], m_settings.RunInfoFiles[d]),
                       kOkMessage);
    CloseAllFiles();
    m_host.LeaveBusyState();
    m_settings.CurrentEntryBox = 5 + d;
    m_host.RefocusEntryBox();
    return false;
  }
  return true;
}

bool ReportChannel::OpenNameList() {
  if (m_inputs.OpenNameList(m_settings.NameListFile)) return true;
  if (OutputSettled()) Fail(kNameListOpenMessage);
  CloseAllFiles();
  return false;
}

// The file box's name, the replace question; false when the user declined.
bool ReportChannel::PrepareFile() {
  const std::string typed = StandardOutput ? std::string() : m_host.FileNameBoxText();
  const std::string name =
      AddDefaultExtension ? ReportFileName(typed, m_settings.ReportKind) : typed;
  const bool pdf = Format == FileFormat::Pdf ||
                   (Format == FileFormat::FromName && !StandardOutput && IsPdfFileName(name));
  // Without the PDF module: its message, and the file is not touched.
  if (std::string error; pdf && !PdfModuleLoads(error)) {
    Fail(PdfModuleMessage(error));
    return true;
  }
  ReportOutput* bytes = StandardOutput;
  if (!bytes) {
    m_file = std::make_unique<FileOutput>();
    if (OutputFault f = m_file->OpenForAppend(name); f != OutputFault::None) {
      Fail(FaultMessage(f));
      m_file.reset();
      return true;
    }
    if (m_file->Length() > 0) {
      std::string question = "Replace ";
      question.append(FirstCharacters(name, 63)).append("?");
      if (m_host.ShowMessage(question, kOkCancelQuestion) != 1) return false;
      if (OutputFault f = m_file->ReopenForWriting(); f != OutputFault::None) {
        Fail(FaultMessage(f));
        return true;
      }
    }
    bytes = m_file.get();
  }
  if (pdf) {
    m_pdf = MakePdfOutput(*bytes, PrintDocumentName(m_settings.ReportKind));
    m_output = m_pdf.get();
  } else {
    m_output = bytes;
  }
  return true;
}

void ReportChannel::Fail(std::string_view message) {
  m_host.ShowMessage(message, kOkMessage);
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
    retry = m_host.ShowMessage(PrinterNotReadyMessage, kRetryCancelMessage) == 1;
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

bool ReportChannel::BreakReportPage() {
  if (m_failed || !m_output) return false;
  for (;;) {
    bool retry = false;
    if (Handle(m_output->BreakPage(), retry)) return true;
    if (!retry) return false;
  }
}

void ReportChannel::ShowWorking() {
  m_host.ShowProgress("Working", 0.0);
}

void ReportChannel::ShowPage(std::int32_t page, std::int32_t pages) {
  char text[40] = "Working...page ";
  constexpr std::size_t kPrefix = 15;
  const char* end = std::to_chars(text + kPrefix, text + sizeof text, page).ptr;
  m_host.ShowProgress(std::string_view(text, static_cast<std::size_t>(end - text)),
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
  m_host.ShowProgress(text, static_cast<double>(done) / static_cast<double>(total));
}

void ReportChannel::RunsOutOfData(Weekday d) {
  if (!OutputSettled()) return;
  std::string m = "Out of data in the run information file for ";
  m.append(m_engine.DayName[d])
      .append("\r\n(")
      .append(ReadsFeed(m_settings, d) ? m_settings.FeedWeek->source : m_settings.RunInfoFiles[d])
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
  m_host.ShowProgress("", 1.0);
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
