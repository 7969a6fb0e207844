// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one way out of the program for every report: ProduceReport takes a request, prepares the
// inputs and the destination and runs the writer, asking and telling the user through a
// dialogue; the writers hand the channel lines, page breaks, progress and their items, and it
// applies the error policy of the destinations. What the front end does around a report (its
// busy state, focus, beeps) is the front end's. No Qt.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/schedule_engine.hpp"
#include "reports/clipboard_output.hpp"
#include "reports/file_output.hpp"
#include "reports/input_files.hpp"
#include "reports/page_geometry.hpp"
#include "reports/report_dialogue.hpp"
#include "reports/report_output.hpp"
#include "reports/report_request.hpp"
#include "reports/report_settings.hpp"
#include "reports/report_text.hpp"
#include "reports/workbook_output.hpp"

namespace quorvel {

inline constexpr std::string_view kDiskFullMessage = "Disk is full.";
inline constexpr std::string_view kSaveErrorMessage =
    "Error saving file.  Possible causes include:\r\n"
    "\r\n"
    "\u00B7  Invalid (or no) path and/or file name specified\r\n"
    "\u00B7  Disk write-protected, unformatted, or not ready\r\n"
    "\r\n"
    "To save the file, fix the problem and reissue the\r\n"
    "save request.";
inline constexpr std::string_view kClipboardFullMessage = "Clipboard is full.";
inline constexpr std::string_view kClipboardErrorMessage = "Error saving to clipboard.";
inline constexpr std::string_view kNameListOpenMessage =
    "The calculator cannot open the name list file.\r\n"
    "Make sure the file name and path are correct.";

// The message of a failed destination step.
std::string_view FaultMessage(OutputFault fault);

// Produces the report a request asks for. The focus, busy state and beep around it are the
// caller's; messages and questions go through the dialogue as they arise.
ReportOutcome ProduceReport(const ScheduleEngine& engine, const ReportRequest& request,
                            ReportDialogue& dialogue);

// Whether the report can be produced at all: without combinations and extras only the summary
// can, and the employee run dates need a feed. Nothing is shown when it cannot.
bool SomethingToReport(const ScheduleResult& result, const ReportRequest& request);

// One report on its way; ProduceReport makes one, the writers are handed it.
class ReportChannel {
 public:
  ReportChannel(const ScheduleEngine& engine, const ReportRequest& request,
                ReportDialogue& dialogue);
  ~ReportChannel();

  ReportOutcome ProduceReport();

  // --- for the writers ---
  const ScheduleEngine& Engine() const { return m_engine; }
  const ScheduleResult& Result() const { return m_engine.Result; }
  // The request, with the header cut to the 66 characters the report uses.
  const ReportRequest& Request() const { return m_request; }
  // A destination of pages (the printer or a PDF file): some reports write differently there.
  bool ToPrinter() const { return m_output != nullptr && m_output->Paged(); }

  // Each returns false once the report must end (a message has been shown).
  // A line that fits in a file's block goes straight there.
  [[nodiscard]] bool WriteReportLine(std::string_view text) {
    if (m_buffered && m_buffered->TryPutLine(text)) return true;
    return Step(&ReportOutput::WriteLine, text);
  }
  // A line of pieces (see report_text.hpp), formed straight in a file's block when it fits.
  // Inlined, the sizes of literal pieces are known in advance.
  template <typename... Pieces>
  [[nodiscard]] [[gnu::always_inline]] bool WriteLineOf(const Pieces&... pieces) {
    const std::size_t size = LineSize(pieces...);
    if (m_buffered) {
      if (char* at = m_buffered->LineRoom(size)) {
        PutLine(at, pieces...);
        m_buffered->CommitLine(size);
        return true;
      }
    }
    m_line.clear();
    AppendLine(m_line, pieces...);
    return Step(&ReportOutput::WriteLine, m_line);
  }
  [[nodiscard]] bool WriteReportText(std::string_view text);  // no line break of its own
  // A workbook's sheets and rows; the workbook writer is the only one that calls them.
  [[nodiscard]] bool BeginSheet(std::string_view name, std::span<const std::string_view> header);
  [[nodiscard]] bool WriteRow(std::span<const WorkbookCell> cells);
  [[nodiscard]] bool BreakReportPage();
  // The CSV report and the assignment list start a printer page before every 55th item line.
  [[nodiscard]] bool PrinterPageForItemLine(std::int32_t itemLine) {
    constexpr std::int32_t kPerPage = PageGeometry::kItemLinesPerPage;
    if (!ToPrinter() || itemLine % kPerPage != 1 || itemLine <= 1) return !m_failed;
    return BreakReportPage();
  }

  void ShowWorking();                                    // "Working"
  void ShowPage(std::int32_t page, std::int32_t pages);  // "Working...page N"
  // "Working...N%"; called for every item, it does nothing until the percentage changes.
  void ShowPercent(std::int64_t done, std::int64_t total) {
    if (done < m_percentFrom || done >= m_percentUntil || total != m_percentTotal)
      ShowNewPercent(done, total);
  }
  void LetEventsRun() { m_dialogue.LetEventsRun(); }
  // After each item: events run, then false if a stop was requested.
  [[nodiscard]] bool ItemDone() {
    if (m_stopFlag) {
      if (*m_stopFlag) m_stopped = true;
    } else {
      m_dialogue.LetEventsRun();
      if (m_dialogue.StopRequested()) m_stopped = true;
    }
    if (m_buffered) m_itemEnd = m_buffered->Mark();
    return !m_stopped && !m_failed;
  }

  // The next line of a stream; false once the out-of-data message has been shown, or once a
  // stop broke off a read that waited.
  bool NextRunLine(Weekday d, std::string_view& line) {
    if (m_failed) return false;
    if (m_inputs.NextRunLine(d, line)) return true;
    if (m_inputs.RunsInterrupted(d))
      StopInsideItem();
    else
      RunsOutOfData(d);
    return false;
  }
  bool NextName(std::string_view& name) {
    if (m_failed) return false;
    if (m_inputs.NextName(name)) return true;
    if (m_inputs.NamesInterrupted())
      StopInsideItem();
    else
      NamesOutOfData();
    return false;
  }
  // Opens the name list, or shows its message and closes all files.
  bool OpenNameList();
  void CloseNameList() { m_inputs.CloseNameList(); }

 private:
  bool OpenRunInfoFiles();
  void ReportToEnd();
  void StopInsideItem();
  std::size_t EstimatedBytes() const;
  bool PrepareFile();
  bool Step(OutputFault (ReportOutput::*op)(std::string_view), std::string_view text);
  bool Handle(OutputFault fault, bool& retry);
  void Fail(std::string_view message);
  bool OutputSettled();
  void RunsOutOfData(Weekday d);
  void NamesOutOfData();
  void ShowNewPercent(std::int64_t done, std::int64_t total);
  void FinishReport();
  void CloseAllFiles();

  const ScheduleEngine& m_engine;
  ReportRequest m_request;
  ReportDialogue& m_dialogue;
  const volatile std::sig_atomic_t* m_stopFlag;  // the dialogue's, read after each item; or none
  ReportField m_fieldToFix = ReportField::None;
  Weekday m_dayToFix = 0;
  ReportInputFiles m_inputs;
  std::unique_ptr<FileOutput> m_file;
  std::unique_ptr<ReportOutput> m_clipboard;
  std::unique_ptr<ReportOutput> m_pdf;         // over m_file or StandardOutput
  std::unique_ptr<WorkbookOutput> m_workbook;  // over m_file or StandardOutput
  ReportOutput* m_output = nullptr;
  BufferedOutput* m_buffered = nullptr;  // m_output when it gathers blocks and has not failed
  bool m_failed = false;                 // a message ended the report
  bool m_stopped = false;
  bool m_outputFaulted = false;  // a destination step failed and its message was shown
  std::uint64_t m_itemEnd = 0;   // the bytes of a file up to the last complete item
  int m_lastPercent = -1;
  std::string m_line;  // a line of pieces that does not go straight to a block
  // The items done for which the percentage shown stays the same, and of how many.
  std::int64_t m_percentFrom = 0, m_percentUntil = 0, m_percentTotal = 0;
};

}  // namespace quorvel
