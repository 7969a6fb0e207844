// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal dialogue of the report channel: messages to standard error, a progress bar on
// standard error when it is a terminal, the replace question answered by --force, and
// Ctrl+C as the Stop button (the report ends after the item being written, or where a read
// waited for data that did not come).
#include "cli/report_command.hpp"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cctype>
#include <csignal>
#include <iostream>
#include <ostream>

#include "cli/calc_command.hpp"
#include "reports/file_output.hpp"
#include "reports/report_channel.hpp"

namespace quorvel {
namespace {

// Carries the report options from the parser to the report channel and turns the outcome into an
// exit code. CheckReportOptions must run first: it fills the weekday table of run files that
// MissingRunFiles and RunReport only read. MissingRunFiles also needs a calculated session, since
// it looks at the daily run counts. RunReport then builds a request, answers the channel's
// questions through TerminalDialogue and catches Ctrl+C only while ProduceReport runs. The signal
// handler and the dialogue share one flag, g_interrupted.
struct ReportName {
  std::string_view name;
  ReportKind kind;
};
// RunReport looks names up here, and AddReportOptions lists the accepted words separately. A word
// added there but not here would be parsed and then produce a summary, because that is the kind
// the request starts with.
constexpr ReportName kReportNames[] = {{"summary", ReportKind::Summary},
                                       {"worksheet", ReportKind::Worksheet},
                                       {"csv", ReportKind::Csv},
                                       {"signup", ReportKind::Signup},
                                       {"assignment", ReportKind::Assignment},
                                       {"tods", ReportKind::EmployeeRunDates},
                                       {"rotation", ReportKind::Rotation}};

// volatile sig_atomic_t is the type a signal handler may portably write. The flag is process-wide,
// so RunReport clears it before each report; otherwise an interrupt from an earlier report would
// stop the next one at once.
volatile std::sig_atomic_t g_interrupted = 0;

extern "C" void OnInterrupt(int) {
  g_interrupted = 1;
}

// Keeps references to the options and the error stream, so both must outlive it. m_barShown and
// m_drawnPercent remember what is on the terminal, and the methods that print a message clear the
// bar first so that the text does not land behind it.
class TerminalDialogue : public ReportDialogue {
 public:
  TerminalDialogue(const ReportOptions& options, std::ostream& err, bool progressBar)
      : m_options(options), m_err(err), m_progressBar(progressBar) {}

  Answer Ask(Question question, std::string_view text) override {
    ClearBar();
    if (question == Question::ReplaceFile) {
      // --force answers only the replace question. Other questions are cancelled below, with or
      // without it.
      if (m_options.force) return Answer::Ok;
      m_err << "quorvel-calc: " << m_options.output
            << " already holds data; it was left unchanged (use --force to replace it)\n";
      return Answer::Cancel;
    }
    PrintError(m_err, text);
    return Answer::Cancel;  // a terminal cannot retry a printer
  }

  void Tell(std::string_view text) override {
    ClearBar();
    PrintError(m_err, text);
  }

  // `done` is a fraction from 0 to 1: well above 1, the count of blanks would turn negative and
  // become a huge size in the cast. An empty text means the work is over and removes the bar.
  void ShowProgress(std::string_view text, double done) override {
    if (!m_progressBar) return;
    if (text.empty()) {
      ClearBar();
      return;
    }
    const int percent = static_cast<int>(done * 100);
    // Redraws only when the whole percent changes: 0.421 and 0.429 both give 42, so the second
    // call writes nothing, even with a different text.
    if (percent == m_drawnPercent) return;
    m_drawnPercent = percent;
    constexpr int kWidth = 30;
    // Rounds down: 47 percent gives 1410 / 100 = 14 marks and 16 blanks, and all 30 marks appear
    // only at 100.
    const int filled = percent * kWidth / 100;
    // The carriage return draws over the old bar, and the erase sequence at the end removes what a
    // longer earlier text left behind. There is no newline, hence the flush.
    m_err << "\r[" << std::string(static_cast<std::size_t>(filled), '#')
          << std::string(static_cast<std::size_t>(kWidth - filled), ' ') << "] " << percent << "% "
          << text << "\x1b[K" << std::flush;
    m_barShown = true;
  }

  bool StopRequested() const override { return g_interrupted != 0; }
  // Gives out the flag's address so that code without the dialogue at hand can poll it. The flag
  // has static storage, so the pointer stays valid.
  const volatile std::sig_atomic_t* StopFlag() const override { return &g_interrupted; }

 private:
  void ClearBar() {
    if (!m_barShown) return;
    m_err << "\r\x1b[K" << std::flush;
    m_barShown = false;
    // No real percent is -1, so the next ShowProgress draws again even at the percent shown before
    // the message.
    m_drawnPercent = -1;
  }

  const ReportOptions& m_options;
  std::ostream& m_err;
  bool m_progressBar;
  bool m_barShown = false;
  int m_drawnPercent = -1;
};

// Equal ignoring ASCII case.
bool SameName(std::string_view a, std::string_view b) {
  // Keeps b[i] in range below, and stops a mere prefix from matching a longer day name.
  if (a.size() != b.size()) return false;
  // tolower is undefined for negative values, which a plain char above 127 can have; hence the
  // casts.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

CLI::Option* AddReportOptions(CLI::App& app, ReportOptions& o) {
  auto* report =
      app.add_option("--report", o.report,
                     "Write a report: summary, worksheet, csv, signup, assignment, tods (the "
                     "feed's employee_run_dates.txt; needs --tods), or rotation (needs "
                     "--rotation FILE or --rotation-from-week)")
          ->check(CLI::IsMember(
              {"summary", "worksheet", "csv", "signup", "assignment", "tods", "rotation"}))
          ->option_text("summary|worksheet|csv|signup|assignment|tods|rotation");
  // The rest only shape a report: given without one, they would do nothing.
  app.add_option("--output", o.output,
                 "Report file, used exactly as given (default -, standard output)")
      ->option_text("FILE")
      ->needs(report);
  app.add_option("--format", o.format,
                 "Report file format: text, pdf or xlsx (default: pdf when the --output name "
                 "ends in .pdf, xlsx when it ends in .xlsx, in any case, else text)")
      ->check(CLI::IsMember({"text", "pdf", "xlsx"}))
      ->option_text("text|pdf|xlsx")
      ->needs(report);
  // With --report or --write-run-files (CheckTodsOptions).
  app.add_flag("--force", o.force,
               "Replace a report file that already holds data, and run files already there "
               "(--write-run-files)");
  app.add_option("--header", o.header, "Report header (cut to 66 characters)")
      ->option_text("HEADER")
      ->needs(report);
  app.add_option("--first-combo", o.firstCombo, "Number of the first combination (0..99999)")
      ->check(CLI::Range(0, 99999))
      ->option_text("N")
      ->needs(report);
  app.add_option("--first-extra", o.firstExtra, "Number of the first extra (0..99999)")
      ->check(CLI::Range(0, 99999))
      ->option_text("N")
      ->needs(report);
  app.add_option("--names", o.names, "Name list file, one name per line")
      ->option_text("FILE")
      ->needs(report);
  // Only collected here: the DAY part can be a name from the settings, so CheckReportOptions
  // splits the items once a session exists.
  app.add_option("--run-file", o.runFiles,
                 "DAY=FILE: run information file of a weekday (DAY 1..7 or a day name); "
                 "repeatable, one file may serve several days")
      ->option_text("DAY=FILE")
      ->needs(report);
  return report;
}

// Stops at the first bad item, with the earlier ones already stored in runFiles. A day given twice
// keeps its last file.
std::optional<std::string> CheckReportOptions(const ReportOptions& o, const CalcSession& s,
                                              std::array<std::string, 8>& runFiles) {
  for (const std::string& item : o.runFiles) {
    // Splits at the first '=', so a file name may hold more of them: "3=a=b.txt" is day 3 with
    // file "a=b.txt".
    const std::size_t eq = item.find('=');
    if (eq == std::string::npos) return "--run-file takes DAY=FILE, not \"" + item + "\"";
    const std::string day = item.substr(0, eq);
    // 0 stands for no day found yet. Days count from 1, so slot 0 of the eight is not filled.
    Weekday d = 0;
    if (day.size() == 1 && day[0] >= '1' && day[0] <= '7') d = day[0] - '0';
    // A digit has already set d, so the loop is skipped; for a name it ends at the first match.
    for (Weekday n = 1; n <= 7 && d == 0; ++n)
      if (SameName(day, s.engine.DayName[n])) d = n;
    if (d == 0) return "--run-file: \"" + day + "\" is not a weekday (1..7 or a day name)";
    runFiles[d] = item.substr(eq + 1);
  }
  return std::nullopt;
}

std::optional<std::string> MissingRunFiles(const ReportOptions& o, const CalcSession& s,
                                           const std::array<std::string, 8>& runFiles) {
  if (o.report != "signup" && o.report != "assignment") return std::nullopt;
  // A feed gives the run lines of every day its week has.
  if (s.feed) return std::nullopt;
  std::string days;
  for (Weekday d = 1; d <= 7; ++d) {
    const auto at = static_cast<std::size_t>(d);
    // A day without runs needs no file. With runs on days 1 and 2 and a file only for day 1, just
    // the name of day 2 enters the message.
    if (s.engine.Result.DailyRuns[at] <= 0 || !runFiles[at].empty()) continue;
    days.append(days.empty() ? "" : ", ").append(s.engine.DayName[at]);
  }
  if (days.empty()) return std::nullopt;
  return "--report " + o.report +
         " needs a run information file for each day with runs, but none is given for " + days +
         ": add --run-file DAY=FILE (or read a feed with --tods)";
}

int RunReport(CalcSession& s, const ReportOptions& o, const std::array<std::string, 8>& runFiles,
              std::ostream& out, std::ostream& err,
              std::shared_ptr<const rotation::RotationReport> rotation) {
  // Starts from the session's settings, and options that were given replace single values. This
  // has to be finished before MakeReportRequest reads them.
  ReportSettings settings = MakeReportSettings(s.settings);
  if (o.firstCombo) settings.FirstComboNumber = *o.firstCombo;
  if (o.firstExtra) settings.FirstExtraNumber = *o.firstExtra;
  settings.SetNameListFile(o.names);
  settings.RunInfoFiles = runFiles;
  settings.FeedWeek = s.feed;
  settings.Destination = ReportDestination::File;
  if (o.header) settings.ReportHeader = *o.header;
  ReportRequest request = MakeReportRequest(settings, ReportKind::Summary);
  for (const ReportName& r : kReportNames)
    if (o.report == r.name) request.Kind = r.kind;
  request.Rotation = std::move(rotation);
  request.FileName = o.output;
  request.AddDefaultExtension = false;
  // The descriptor is passed only when `out` really is std::cout; another stream, such as a test's
  // string stream, gets -1. The object is local, which suffices because ProduceReport returns
  // before it goes out of scope.
  StreamOutput standardOutput(out, &out == &std::cout ? STDOUT_FILENO : -1);
  if (o.output == "-") request.StandardOutput = &standardOutput;
  // Without --format none of these lines applies, and the request keeps the format setting it was
  // made with.
  if (o.format == "text") request.Format = FileFormat::Text;
  if (o.format == "pdf") request.Format = FileFormat::Pdf;
  if (o.format == "xlsx") request.Format = FileFormat::Workbook;
  // Both tests are needed: standard error may be a terminal while `err` is some other stream,
  // which must not receive control sequences.
  TerminalDialogue dialogue(o, err, ::isatty(STDERR_FILENO) == 1 && &err == &std::cerr);

  // Without SA_RESTART, so that a read waiting for a writer that never writes returns.
  g_interrupted = 0;
  struct sigaction interrupt = {};
  struct sigaction previous = {};
  interrupt.sa_handler = OnInterrupt;
  sigemptyset(&interrupt.sa_mask);
  ::sigaction(SIGINT, &interrupt, &previous);
  // The handler is in place only around this call. Restoring the previous action afterwards gives
  // Ctrl+C its former effect on the rest of the program.
  const ReportOutcome outcome = ProduceReport(s.engine, request, dialogue);
  ::sigaction(SIGINT, &previous, nullptr);

  switch (outcome.ending) {
    case ReportEnding::Written:
      return kExitOk;
    case ReportEnding::NothingToReport:
      err << "quorvel-calc: nothing to report: the schedule has no combinations and no extras "
             "(only --report summary can be written)\n";
      return kExitFailure;
    case ReportEnding::Stopped:
      err << "quorvel-calc: report stopped; the output ends after the last complete item\n";
      return kExitFailure;
    // Other endings fail too, with no further text from here.
    default:
      return kExitFailure;
  }
}

}  // namespace quorvel
