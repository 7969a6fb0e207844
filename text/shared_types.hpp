// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The typed names several layers share: weekdays, report kinds and destinations, the message
// kinds with their buttons, and the questions the report channel asks with their answers.
// Defined here once; the engine, the report channel, the message dialog and both programs use
// them. No Qt.
#include <cstddef>
#include <string_view>

namespace quorvel {

using Weekday = int;  // 1..7 = Monday..Sunday; index 0 of per-day arrays is never used

// The report buttons' numbering; the employee run dates of a feed's week have no button.
enum class ReportKind {
  Summary = 1,
  Worksheet,
  Csv,
  Signup,
  Assignment,
  EmployeeRunDates,
  Rotation,  // a rotating roster, as its grid, CSV rows or one JSON object
};
inline constexpr ReportKind kScreenReportKinds[] = {ReportKind::Summary, ReportKind::Worksheet,
                                                    ReportKind::Csv, ReportKind::Signup,
                                                    ReportKind::Assignment};

// The option buttons' numbering, as the settings file gives the first one.
enum class ReportDestination { Printer = 1, File, Clipboard };
inline constexpr ReportDestination kReportDestinations[] = {
    ReportDestination::Printer, ReportDestination::File, ReportDestination::Clipboard};

// The message dialog's kinds. Its result is 1 for the first button and 2 for the second.
inline constexpr int kMessageOk = 2;                       // "&OK"
inline constexpr int kMessageRetryCancel = 3;              // "&Retry", "&Cancel"
inline constexpr int kMessageOkCancelDefaultCancel = 257;  // "&OK", "&Cancel" (the default)

struct MessageButtons {
  std::string_view first;   // "&OK" or "&Retry"
  std::string_view second;  // "" when there is no second button
  int cancelButton;         // 1 or 2: the button Esc and closing the window press
  int defaultButton;        // 1 or 2: the button Enter presses, first in tab order
};

// The buttons of a kind: the low byte chooses the set, 256 makes the second the default.
constexpr MessageButtons ButtonsOfKind(int messageKind) {
  MessageButtons b{"&OK", "&Cancel", 2, 1};
  if (messageKind % 256 == kMessageOk) b = {"&OK", "", 1, 1};
  if (messageKind % 256 == kMessageRetryCancel) b = {"&Retry", "&Cancel", 2, 1};
  if (messageKind > 256) b.defaultButton = 2;
  return b;
}

// What the report channel asks while it works, and what it can be told.
enum class Question {
  ReplaceFile,   // "Replace NAME?" before a file that holds data is emptied: OK or Cancel
  RetryPrinter,  // the printer failed: Retry the step or Cancel the report
};
enum class Answer { Ok, Retry, Cancel };

constexpr int MessageKindOf(Question question) {
  return question == Question::ReplaceFile ? kMessageOkCancelDefaultCancel : kMessageRetryCancel;
}

// The answer a dialog result (1 the first button, 2 the second) gives to a question.
constexpr Answer AnswerOf(Question question, int messageResult) {
  if (messageResult != 1) return Answer::Cancel;
  return question == Question::ReplaceFile ? Answer::Ok : Answer::Retry;
}

}  // namespace quorvel
