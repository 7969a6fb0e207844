// First values of the report settings and the file-name rule.
#include "reports/report_settings.hpp"

#include "reports/utf8_text.hpp"
#include "settings/settings_file.hpp"

namespace quorvel {

// The report header starts out equal to the default header. Fields not assigned here keep their
// initial values, so the kind is the summary report and no name list is in use.
ReportSettings MakeReportSettings(const SettingsData& data) {
  ReportSettings s;
  s.ReportHeader = data.DefaultHeader;
  s.DefaultHeader = data.DefaultHeader;
  s.FirstComboNumber = data.FirstComboNumber;
  s.FirstComboDefaultText = data.FirstComboDefaultText;
  s.FirstExtraNumber = data.FirstExtraNumber;
  s.FirstExtraDefaultText = data.FirstExtraDefaultText;
  s.ReportDestination = data.ReportDestination;
  return s;
}

std::string PrintDocumentName(int reportKind) {
  static constexpr std::array<std::string_view, 6> kNames = {
      "report", "summary", "worksheet template", "CSV report", "signup sheet", "assignment list"};
  // A kind outside 1 to 5, kTodsReport (6) included, takes entry 0: 6 gives "Quorvel report", 3
  // gives "Quorvel CSV report".
  const bool known = reportKind >= kSummaryReport && reportKind <= kAssignmentReport;
  std::string name = "Quorvel ";
  name += kNames[known ? static_cast<std::size_t>(reportKind) : 0];
  return name;
}

std::string_view DefaultExtension(int reportKind) {
  static constexpr std::array<std::string_view, 6> kExtensions = {"",     ".RSS", ".RSW",
                                                                  ".CSV", ".SUS", ".ASG"};
  // The range test keeps the index inside the table; other kinds, such as 6, get an empty
  // extension.
  return reportKind >= 1 && reportKind <= 5 ? kExtensions[static_cast<std::size_t>(reportKind)]
                                            : std::string_view();
}

std::string ReportFileName(std::string_view typed, int reportKind) {
  // The last four characters, counted as characters so a multi-byte name is not misread.
  const std::size_t count = CharacterCount(typed);
  // A name of four characters or fewer is searched whole.
  const std::size_t skip = count > 4 ? count - 4 : 0;
  const std::string_view tail = typed.substr(FirstCharacters(typed, skip).size());
  std::string name(typed);
  // With kind 3, "week.txt" stays as typed, while "week.html" has the tail "html" without a period
  // and becomes "week.html.CSV".
  if (tail.find('.') == std::string_view::npos) name += DefaultExtension(reportKind);
  return name;
}

}  // namespace quorvel
