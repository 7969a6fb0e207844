#pragma once
// The report settings: one object created in main() and shared by the reports screen, the
// report channel and the writers. Also the report kinds, destinations and the file-name rule.
// No Qt.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace quorvel {

struct SettingsData;
struct TodsWeek;

// ReportKind values, set by the report buttons.
inline constexpr int kSummaryReport = 1;
inline constexpr int kWorksheetReport = 2;
inline constexpr int kCsvReport = 3;
inline constexpr int kSignupReport = 4;
inline constexpr int kAssignmentReport = 5;
// employee_run_dates.txt of a feed's week (quorvel-calc only: no button).
inline constexpr int kTodsReport = 6;

// ReportDestination values, chosen with the option buttons.
inline constexpr int kToPrinter = 1;
inline constexpr int kToFile = 2;
inline constexpr int kToClipboard = 3;

inline constexpr std::size_t kHeaderCharacters = 66;

struct ReportSettings {
  std::string ReportHeader;   // at most 66 characters once a report has started
  std::string DefaultHeader;  // the settings file's header, for Esc in the header box
  std::int32_t FirstComboNumber = 1;
  std::string FirstComboDefaultText = "1";
  std::int32_t FirstExtraNumber = 1;
  std::string FirstExtraDefaultText = "1";
  bool UseNameList = false;  // exactly when NameListFile is not empty
  std::string NameListFile;
  std::array<std::string, 8> RunInfoFiles{};  // index Weekday 1..7
  // The runs of a week read from a feed, when one was given: a weekday whose file name is
  // empty reads its run lines from here, and the employee run dates report deals them.
  std::shared_ptr<const TodsWeek> FeedWeek;
  int ReportDestination = kToFile;
  int ReportKind = kSummaryReport;
  bool StopRequested = false;
  int CurrentEntryBox = 0;  // 1..12 on the reports screen, 0 when it is closed

  // The name list box changed: it is in use exactly when its text is not empty.
  void SetNameListFile(std::string_view text) {
    NameListFile = text;
    UseNameList = !NameListFile.empty();
  }
};

// The first values of the report settings, from the settings file.
ReportSettings MakeReportSettings(const SettingsData& data);

// The name a print queue shows for a report and a PDF file's title ("Quorvel CSV report").
std::string PrintDocumentName(int reportKind);

// ".RSS", ".RSW", ".CSV", ".SUS" or ".ASG".
std::string_view DefaultExtension(int reportKind);

// The file-name rule of the file box: the default extension is appended unless a period is
// among the last four characters of the name.
std::string ReportFileName(std::string_view typed, int reportKind);

}  // namespace quorvel
