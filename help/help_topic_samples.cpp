// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The help topics whose wording is fixed line for line: the glossary, the condensed report
// format samples and the file name extensions. Leading and double blanks are deliberate.
#include "help/help_topic_texts.hpp"

namespace quorvel {
namespace {

// FixedTextsAreVerbatim compares this topic and the others in these arrays byte for byte with its
// own copy, so an edit here needs the same edit there. The terms are in alphabetical order, and
// the lines that continue a definition are indented by three blanks.
constexpr std::string_view kGlossary[] = {
    "Though the calculator is useful for any crew-scheduling",
    "application, it is designed first for the public",
    "transit industry, and it uses transit-specific",
    "terminology.  The following terms are defined as used",
    "by the calculator:",
    "",
    "Combination:  A group of 4, 5, or 6 runs, one each on",
    "   4, 5, or 6 different days of the week, that together",
    "   comprise an operator's workweek.",
    "Extra:  A run on a given day of the week that cannot be",
    "   grouped into a 4-, 5-, or 6-day combination.  Such",
    "   runs will have to be worked on the given day each",
    "   week by the extra board, part-timers, regular",
    "   operators on a day off, etc.",
    "Extra board:  A group of floating substitute operators.",
    "Operator:  A crew member; a person who works a run, or",
    "   has a day off, each day.",
    "Run:  A daily work shift.",
};

// Every row has eight fields, a label and seven days. Row 1 is off on Saturday and Sunday and
// leaves its five working days empty. Row X1 is an extra on Monday: that field is empty and the
// other six hold XX.
constexpr std::string_view kCsvFormat[] = {
    "This format is condensed to fit this help screen.",
    "",
    "\"\",\"Mo\",\"Tu\",\"We\",\"Th\",\"Fr\",\"Sa\",\"Su\"",
    "\"1\",\"\",\"\",\"\",\"\",\"\",\"OFF\",\"OFF\"",
    "\"2\",\"OFF\",\"OFF\",\"\",\"\",\"\",\"\",\"\"",
    "\"X1\",\"\",\"XX\",\"XX\",\"XX\",\"XX\",\"XX\",\"XX\"",
    "",
    "If you have specified a name list file, the calculator",
    "will show a name with each combination (except extras).",
};

// The Saturday run has one piece of work where the others have two, and the run of blanks fills
// the gap so that Hrs and Pay stay in their columns. A run line is 55 characters wide, two below
// the limit, and the topic uses all 19 lines.
constexpr std::string_view kSignupFormat[] = {
    "This format is condensed to fit this help screen.",
    "",
    "=======================================================",
    "Combination #1:",
    "Mo: OFF",
    "Tu: (32) 44a 532A 1023A  53b 315P 600P  Hrs 736 Pay 824",
    "We: (32) 44a 532A 1023A  53b 315P 600P  Hrs 736 Pay 824",
    "Th: (32) 44a 532A 1023A  53b 315P 600P  Hrs 736 Pay 824",
    "Fr: (32) 44a 532A 1023A  53b 315P 600P  Hrs 736 Pay 824",
    "Sa: (75) 88a 737A  354P                 Hrs 817 Pay 827",
    "Su: OFF",
    "-------------------------------------------------------",
    "Name:",
    "=======================================================",
    "",
    "Page 1 of 3",
    "",
    "If you have specified a name list file, the calculator",
    "will show a name with each combination (except extras).",
};

// The totals agree with each other: 19 combinations of 5 runs plus 5 extras make 100 runs. The
// rows above them are a selection and do not add up, for instance 3 and 10 against 19
// combinations, or 3 and 1 against 5 extras. Keep the totals consistent if a number changes.
constexpr std::string_view kSummaryFormat[] = {
    "This format is condensed to fit this help screen.",
    "",
    "Runs per day:",
    "Mo: 30",
    "Su: 5",
    "Total runs per week: 100",
    "",
    "5-day combinations by days off:",
    "Mo/Tu: 3",
    "Sa/Su: 10",
    "Total 5-day combinations: 19",
    "",
    "Extra runs:",
    "Mo: 3",
    "Fr: 1",
    "Total extras: 5",
    "",
    "Extra-day priority:   3241567",
    "Calculation strategy: Maximize",
};

// The leading blanks place the day names over their cells, so trimming them would shift the grid.
// X1 is the same Monday extra as in the CSV sample, with XXX in the six days it does not cover.
constexpr std::string_view kWorksheetFormat[] = {
    "This format is condensed to fit this help screen.",
    "",
    "       Mo    Tu    We    Th    Fr    Sa    Su",
    "     -------------------------------------------",
    "     !     !     !     !     !     !     !     !",
    "  1  !     !     !     !     !     ! OFF ! OFF !",
    "     !     !     !     !     !     !     !     !",
    "     -------------------------------------------",
    "     !     !     !     !     !     !     !     !",
    "  X1 !     ! XXX ! XXX ! XXX ! XXX ! XXX ! XXX !",
    "     !     !     !     !     !     !     !     !",
    "     -------------------------------------------",
    "",
    "Page 1 of 3",
    "",
    "If you have specified a name list file, the calculator",
    "will show a name with each combination (except extras).",
};

// This report goes by day where the signup sheet goes by combination: number 2 is off on Monday
// and has run 75 on Tuesday. Labels are padded to four columns, "1:" with two blanks and "X1:"
// with one, so that the runs line up.
constexpr std::string_view kAssignmentFormat[] = {
    "This format is condensed to fit this help screen.",
    "",
    "Assignments for Mo:",
    "-------------------------------------------------------",
    "1:  (32) 44a 532A 1023A  53b 315P 600P  Hrs 736 Pay 824",
    "2:  OFF",
    "X1: (75) 88a 737A  354P                 Hrs 817 Pay 827",
    "",
    "Assignments for Tu:",
    "-------------------------------------------------------",
    "1:  (32) 44a 532A 1023A  53b 315P 600P  Hrs 736 Pay 824",
    "2:  (75) 88a 737A  354P                 Hrs 817 Pay 827",
    "",
    "If you have specified a name list file, the calculator",
    "will show a name instead of a number with each run",
    "(except extras).",
};

// The blanks after each colon align the extensions in one column.
constexpr std::string_view kFileNameExtensions[] = {
    "Default file name extensions are as follows:",
    "",
    "·  CSV files:         .CSV",
    "·  Summary files:     .RSS",
    "·  Worksheet files:   .RSW",
    "·  Signup sheets:     .SUS",
    "·  Assignment lists:  .ASG",
    "",
    "To override a default, specify the extension of",
    "your choice.  If you want your file not to have an",
    "extension, type a period (.) at the end of the name.",
    "",
    "A name ending in .pdf (or .PDF) saves the report as",
    "a PDF file of the pages printing would give, and one",
    "ending in .xlsx (or .XLSX) as a spreadsheet workbook.",
};

}  // namespace

// Works like ProseTopicLines and shares its numbering; no index has lines in both functions. If
// one did, BuildTable would take the prose text, since it asks for that first.
std::span<const std::string_view> FixedTopicLines(int index) {
  switch (index) {
    case 2:
      return kGlossary;
    case 12:
      return kCsvFormat;
    case 13:
      return kSignupFormat;
    case 14:
      return kSummaryFormat;
    case 15:
      return kWorksheetFormat;
    case 16:
      return kAssignmentFormat;
    case 17:
      return kFileNameExtensions;
    default:
      // Reached for index 3 as well, which BuildTable fills itself.
      return {};
  }
}

}  // namespace quorvel
