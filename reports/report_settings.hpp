// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The report settings: one object created in main() and kept by the reports screen between
// reports; each report is a request made from them. Also the document names, the default
// extensions and the file-name rule. No Qt.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "reports/report_request.hpp"

namespace quorvel {

struct SettingsData;
struct TodsWeek;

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
  ReportDestination Destination = ReportDestination::File;

  // The name list box changed: it is in use exactly when its text is not empty.
  void SetNameListFile(std::string_view text) {
    NameListFile = text;
    UseNameList = !NameListFile.empty();
  }
};

// The first values of the report settings, from the settings file.
ReportSettings MakeReportSettings(const SettingsData& data);

// A request for a report of this kind from the settings: header, numbers, name list, run
// files, feed and destination. The caller adds what the settings do not hold.
ReportRequest MakeReportRequest(const ReportSettings& settings, ReportKind kind);

// The name a print queue shows for a report and a PDF file's title ("Quorvel CSV report").
std::string PrintDocumentName(ReportKind kind);

// ".RSS", ".RSW", ".CSV", ".SUS" or ".ASG".
std::string_view DefaultExtension(ReportKind kind);

// The file-name rule of the file box: the default extension is appended unless a period is
// among the last four characters of the name.
std::string ReportFileName(std::string_view typed, ReportKind kind);

}  // namespace quorvel
