// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// First values of the report settings and the file-name rule.
#include "reports/report_settings.hpp"

#include "reports/workbook_output.hpp"
#include "settings/settings_file.hpp"
#include "text/utf8_text.hpp"

namespace quorvel {

// Fills the report settings from the settings file, copies them into a separate request for each
// report, and derives document titles and file names from the report kind. The functions keep no
// state between calls. Titles and extensions come from one switch, so a new kind is named in one
// place.
ReportSettings MakeReportSettings(const SettingsData& data) {
  ReportSettings s;
  s.ReportHeader = data.DefaultHeader;
  s.DefaultHeader = data.DefaultHeader;
  s.FirstComboNumber = data.FirstComboNumber;
  s.FirstComboDefaultText = data.FirstComboDefaultText;
  s.FirstExtraNumber = data.FirstExtraNumber;
  s.FirstExtraDefaultText = data.FirstExtraDefaultText;
  s.Destination = static_cast<ReportDestination>(data.ReportDestination);
  return s;
}

ReportRequest MakeReportRequest(const ReportSettings& settings, ReportKind kind) {
  ReportRequest r;
  r.Kind = kind;
  r.Destination = settings.Destination;
  r.ReportHeader = settings.ReportHeader;
  r.FirstComboNumber = settings.FirstComboNumber;
  r.FirstExtraNumber = settings.FirstExtraNumber;
  // Goes through the setter so that UseNameList stays in step with the text.
  r.SetNameListFile(settings.NameListFile);
  r.RunInfoFiles = settings.RunInfoFiles;
  r.FeedWeek = settings.FeedWeek;
  return r;
}

namespace {

struct KindNames {
  std::string_view document, extension;
};

// The views point at string literals, so callers may keep them.
constexpr KindNames NamesOf(ReportKind kind) {
  switch (kind) {
    case ReportKind::Summary:
      return {"summary", ".RSS"};
    case ReportKind::Worksheet:
      return {"worksheet template", ".RSW"};
    case ReportKind::Csv:
      return {"CSV report", ".CSV"};
    case ReportKind::Signup:
      return {"signup sheet", ".SUS"};
    case ReportKind::Assignment:
      return {"assignment list", ".ASG"};
    case ReportKind::Rotation:
      return {"rotation", ".ROT"};
    // Leaves the switch for the generic name and an empty extension, so ReportFileName adds
    // nothing for this kind.
    case ReportKind::EmployeeRunDates:
      break;
  }
  return {"report", ""};
}

}  // namespace

std::string PrintDocumentName(ReportKind kind) {
  std::string name = "Quorvel ";
  name += NamesOf(kind).document;
  return name;
}

std::string_view DefaultExtension(ReportKind kind) {
  return NamesOf(kind).extension;
}

std::string ReportFileName(std::string_view typed, ReportKind kind) {
  // The last four characters, counted as characters so a multi-byte name is not misread.
  const std::size_t count = CharacterCount(typed);
  const std::size_t skip = count > 4 ? count - 4 : 0;
  // The size of the skipped prefix is in bytes: "dépôt.txt" has 9 characters, skips 5, and cuts at
  // byte 7, leaving ".txt".
  const std::string_view tail = typed.substr(FirstCharacters(typed, skip).size());
  std::string name(typed);
  // A name like "plan.xlsx" needs the second test, since its last four characters, "xlsx", hold no
  // period.
  if (tail.find('.') == std::string_view::npos && !IsWorkbookFileName(typed))
    name += DefaultExtension(kind);
  return name;
}

}  // namespace quorvel
