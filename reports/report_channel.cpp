// ProduceReport and the error policy of the three destinations.
#include "reports/report_channel.hpp"

#include <array>

#include "reports/file_output.hpp"
#include "reports/memory_outputs.hpp"
#include "reports/report_text.hpp"
#include "reports/report_writers.hpp"
#include "reports/utf8_text.hpp"
#include "settings/shared_messages.hpp"

namespace quorvel {
namespace {

constexpr std::array<void (*)(ReportChannel&), 6> kWriters = {
    nullptr, WriteSummary, WriteWorksheet, WriteCsv, WriteSignupSheet, WriteAssignmentList};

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
    : m_engine(engine), m_settings(settings), m_host(host) {}

ReportChannel::~ReportChannel() = default;

ReportOutcome ReportChannel::ProduceReport() {
  const int kind = m_settings.ReportKind;
  m_host.RefocusEntryBox();
  if (kind < kSummaryReport || kind > kAssignmentReport) return ReportOutcome::NothingToReport;
  if (kind != kSummaryReport && Result().WorksheetPageCount == 0)
    return ReportOutcome::NothingToReport;

  m_failed = m_stopped = m_outputFaulted = false;
  m_lastPercent = -1;
  m_host.FocusHelpButton();
  m_settings.ReportHeader = std::string(FirstCharacters(m_host.HeaderBoxText(), kHeaderCharacters));
  m_host.SetHeaderBoxText(m_settings.ReportHeader);
  m_host.EnterBusyState();
  m_host.WarningBeep();

  if (kind == kSignupReport || kind == kAssignmentReport) {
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
        m_clipboard = std::make_unique<ClipboardOutput>(*port);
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
    if (!m_failed) kWriters[static_cast<std::size_t>(kind)](*this);
    FinishReport();
  }
  CloseAllFiles();
  m_host.LeaveBusyState();
  m_output = nullptr;
  m_file.reset();
  m_clipboard.reset();
  if (m_failed) return ReportOutcome::Failed;
  if (declined) return ReportOutcome::Declined;
  return m_stopped ? ReportOutcome::Stopped : ReportOutcome::Written;
}

bool ReportChannel::OpenRunInfoFiles() {
  for (Weekday d = 1; d <= 7; ++d) {
    if (Result().DailyRuns[d] <= 0) continue;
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
  m_host.ShowMessage(kNameListOpenMessage, kOkMessage);
  m_failed = true;
  CloseAllFiles();
  return false;
}

// The file box's name, the replace question; false when the user declined.
bool ReportChannel::PrepareFile() {
  if (StandardOutput) {
    m_output = StandardOutput;
    return true;
  }
  const std::string typed = m_host.FileNameBoxText();
  const std::string name =
      AddDefaultExtension ? ReportFileName(typed, m_settings.ReportKind) : typed;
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
  m_output = m_file.get();
  return true;
}

void ReportChannel::Fail(std::string_view message) {
  m_host.ShowMessage(message, kOkMessage);
  m_failed = true;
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

bool ReportChannel::WriteReportLine(std::string_view text) {
  return Step(&ReportOutput::WriteLine, text);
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

bool ReportChannel::PrinterPageForItemLine(std::int32_t itemLine) {
  if (!ToPrinter() || itemLine % 55 != 1 || itemLine <= 1) return !m_failed;
  return BreakReportPage();
}

void ReportChannel::ShowWorking() {
  m_host.ShowProgress("Working", 0.0);
}

void ReportChannel::ShowPage(std::int32_t page, std::int32_t pages) {
  std::string text = "Working...page ";
  AppendNumber(text, page);
  m_host.ShowProgress(text, pages > 0 ? static_cast<double>(page - 1) / pages : 0.0);
}

void ReportChannel::ShowPercent(std::int64_t done, std::int64_t total) {
  if (total <= 0) return;
  const int percent = static_cast<int>((200 * done + total) / (2 * total));
  if (percent == m_lastPercent) return;  // the same text again would only cost time
  m_lastPercent = percent;
  std::string text = "Working...";
  AppendNumber(text, percent);
  text += '%';
  m_host.ShowProgress(text, static_cast<double>(done) / static_cast<double>(total));
}

bool ReportChannel::ItemDone() {
  m_host.LetEventsRun();
  if (m_settings.StopRequested) m_stopped = true;
  return !m_stopped && !m_failed;
}

std::optional<std::string_view> ReportChannel::ReadRunLine(Weekday d) {
  if (m_failed) return std::nullopt;
  if (auto line = m_inputs.ReadRunLine(d)) return line;
  std::string m = "Out of data in the run information file for ";
  m.append(m_engine.DayName[d]).append("\r\n(").append(m_settings.RunInfoFiles[d]).append(").");
  Fail(m);
  return std::nullopt;
}

std::optional<std::string_view> ReportChannel::ReadName() {
  if (m_failed) return std::nullopt;
  if (auto name = m_inputs.ReadName()) return name;
  Fail(NameListExhaustedMessage);
  return std::nullopt;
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
  // Closing writes what the file still holds.
  if (m_file && m_file->IsOpen()) {
    bool retry = false;
    Handle(m_file->Close(), retry);
  }
  CloseAllFiles();
}

void ReportChannel::CloseAllFiles() {
  m_inputs.CloseAll();
  if (m_file) (void)m_file->Close();
}

}  // namespace quorvel
