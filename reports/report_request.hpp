// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A report as a plain value: what to write, where, from which inputs, and how it ended. The
// reports screen and quorvel-calc each build a request; the channel reads nothing else from
// them. No Qt.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "text/shared_types.hpp"

namespace quorvel {

class ReportOutput;
struct TodsWeek;
namespace rotation {
struct RotationReport;
}

inline constexpr std::size_t kHeaderCharacters = 66;

// Beyond this many bytes the clipboard text cannot grow: "Clipboard is full."
inline constexpr std::size_t kClipboardCapacity = 64u * 1024 * 1024;

// What the file destination writes: PDF when the name ends in ".pdf", a workbook when it ends
// in ".xlsx", or as chosen.
enum class FileFormat { FromName, Text, Pdf, Workbook };

struct ReportRequest {
  ReportKind Kind = ReportKind::Summary;
  ReportDestination Destination = ReportDestination::File;
  std::string ReportHeader;  // as typed; the report uses its first 66 characters
  std::string FileName;      // as typed
  std::int32_t FirstComboNumber = 1;
  std::int32_t FirstExtraNumber = 1;
  bool UseNameList = false;  // exactly when NameListFile is not empty
  std::string NameListFile;
  std::array<std::string, 8> RunInfoFiles{};  // index Weekday 1..7
  // The runs of a week read from a feed, when one was given: a weekday whose file name is
  // empty reads its run lines from here, and the employee run dates report deals them.
  std::shared_ptr<const TodsWeek> FeedWeek;
  // The roster the rotation report writes, solved before the report starts.
  std::shared_ptr<const rotation::RotationReport> Rotation;
  FileFormat Format = FileFormat::FromName;
  // The reports screen appends the default extension to a typed name; quorvel-calc uses the
  // name exactly as given.
  bool AddDefaultExtension = true;
  // When set, the file destination writes here instead of opening a file.
  ReportOutput* StandardOutput = nullptr;
  std::size_t ClipboardCapacity = kClipboardCapacity;

  void SetNameListFile(std::string_view text) {
    NameListFile = text;
    UseNameList = !NameListFile.empty();
  }
};

// How a report ended.
enum class ReportEnding {
  Written,
  NothingToReport,  // no combinations and no extras: only the summary can be produced
  Stopped,          // the stop request ended it after a complete item
  Failed,           // a message was shown; what was written stays
  Declined,         // Cancel on the replace question: the file is untouched
};

// The fields of a request the user may have to fix.
enum class ReportField { None, NameListFile, RunInfoFile };

struct ReportOutcome {
  ReportEnding ending = ReportEnding::Written;
  std::string header;  // the header the report used: the first 66 characters of the request's
  // The field at fault when an input file could not be opened; for RunInfoFile, its weekday.
  ReportField fieldToFix = ReportField::None;
  Weekday day = 0;
};

// The header a report uses: the first 66 characters of the typed one.
std::string_view ReportHeaderOf(std::string_view typed);

}  // namespace quorvel
