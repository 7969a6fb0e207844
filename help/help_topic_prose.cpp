// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The help topics we word ourselves: how to use each screen, naming its real access keys.
#include "help/help_topic_texts.hpp"

namespace quorvel {
namespace {

// Each element is one line on screen, and ProseTopicLines hands the array out as a view, not a
// copy. The tests hold a topic to kHelpMaxLines (19) lines of kHelpMaxLineLength (57) characters,
// and this one already uses all 19. kGuideFileLine is a marker that WithGuideFile swaps for the
// guide's path. A path cut in two also takes the empty line after the marker, so the count stays
// 19. That empty line must therefore stay directly below the marker.
constexpr std::string_view kHelpBasics[] = {
    "To use the help system, click on the topic of your",
    "choice in the list at the left, or move through the",
    "list with the arrow keys or by typing the first letter",
    "of a topic's name.  The text of the topic appears here.",
    "",
    "You can enter help at any time by pressing F1, except",
    "while an error or warning message is showing.  F1 opens",
    "the topic that explains what you are doing.",
    "",
    "To print the topic shown, choose Print (Alt+P).  To",
    "copy it to the clipboard, choose Copy to clipboard",
    "(Alt+B) or press Ctrl+C.  Neither works while reports",
    "are being printed or saved.",
    "",
    "Complete instructions are in the User's Guide, the file",
    kGuideFileLine,
    "",
    "To leave help, choose Cancel (Alt+C), press Escape, or",
    "press Alt+F4.",
};

// The middle dot takes two bytes in UTF-8 but one column on screen, so the width limit is checked
// in characters, not bytes. Lines that continue a bullet start with three blanks to stand under
// its text. The tests fix this topic at 17 lines and look for the word Statistics in it.
constexpr std::string_view kProgramBasics[] = {
    "The calculator allocates crew members throughout the",
    "7-day week when the number of crew members needed",
    "differs from day to day, so that the days off of each",
    "crew member are as desirable as possible.",
    "",
    "·  Enter the runs (shifts) needed on each day.",
    "·  Select a workweek length and a calculation strategy.",
    "·  If you wish, send reports to the printer, to a",
    "   disk file or to the clipboard.",
    "The Statistics column counts the runs, combinations",
    "and extras.  For 4- and 5-day workweeks it splits the",
    "combinations by days off (consecutive or split, with",
    "percentages of all combinations) and may show Best",
    "possible: the most with consecutive days off.",
    "",
    "To run a command, hold down Alt and press the letter",
    "or number underlined in the command's name.",
};

// All 19 lines are in use, so a new line here has to replace another. The tests search this text
// for "Best possible" and "TODS feed" after joining the lines with one blank each. A phrase broken
// before an indented line would then have four blanks in its middle and not be found, so keep each
// phrase on one line.
constexpr std::string_view kMainScreenInputs[] = {
    "Main screen inputs and what they do:",
    "",
    "Daily runs (Alt+D):  The runs needed on each day, 0 to",
    "   99,999 (a larger pasted number becomes 99999).",
    "   A TODS feed dropped here (or Ctrl+O) fills them.",
    "Workweek length:  4-day (Alt+4), 5-day (Alt+5) or",
    "   6-day (Alt+6).  Use the digits of the main",
    "   keyboard, not those of the number pad.",
    "Maximize consecutive (Alt+M):  When checked, more",
    "   combinations get their days off together, even if",
    "   fewer then get the most desirable groups.  In 4-",
    "   and 5-day workweeks a line Best possible shows how",
    "   many the week allows when more are possible; see",
    "   the Workweek lengths topic.",
    "Extra-day priority (Alt+P):  The order in which days",
    "   receive extra runs.  Each workweek length has its",
    "   own sequence.  See the Extra days topic.",
    "",
    "Every change is calculated, and shown, at once.",
};

// The access keys hold for the main screen alone: Alt+R is Report here but First extra on the
// Reports screen, and Alt+U is Sound here but Summary there. The wording of Clear and Undo recurs
// in the Shortcut entry topic, so a change to either command means editing both. The tests fix the
// length at 16 lines.
constexpr std::string_view kMainScreenCommands[] = {
    "Main screen commands and what they do:",
    "",
    "Clear (Alt+L):  Resets the run totals of all 7 days",
    "   to zero.",
    "Report (Alt+R):  Goes to the Reports screen.",
    "Undo (Alt+O or Ctrl+Z):  Restores the current box to",
    "   what it held when the cursor last moved there.",
    "Exit (Alt+X or Alt+F4):  Quits the calculator.",
    "Help (Alt+H):  Opens this help window.",
    "Sound (Alt+U):  Turns sound on or off; with sound on,",
    "   refused keys and messages beep.",
    "",
    "The keypad beside the daily runs types digits and",
    "the shortcut keys into the current box; see the",
    "Shortcut entry topic.  Tab moves between the entry",
    "boxes.",
};

// As the text has it, "/" in a Wednesday box holding 30 puts 30 in all five weekday boxes and
// moves to Saturday. An escaped quote is two characters in the source but one on screen: the line
// that begins with "digits" takes 57 characters between its quotes here and 51 in the window.
// Measure the width without the backslashes. The topic is full at 19 lines.
constexpr std::string_view kShortcutEntry[] = {
    "You can speed data entry using these keys:",
    "",
    "/   In a box from Monday to Friday, copies that day's",
    "    runs to all 5 weekdays and moves to Saturday.",
    "    After Saturday it moves to Sunday, and after",
    "    Sunday to Monday, without copying the weekend",
    "    totals.",
    ">   Adds 1 to the runs in the current box.",
    "<   Subtracts 1 from the runs in the current box.",
    "Enter  Moves to the next day's box.",
    "Esc    Empties the current box (0 runs).",
    "",
    "The keypad on the screen works like these keys: its",
    "digits, \"<\", \">\", Copy (\"/\"), Esc, Bksp (Backspace)",
    "and Del (Delete) act on the current box, and the",
    "cursor stays there.",
    "",
    "Clear (Alt+L) resets the run totals of all 7 days to",
    "zero; Undo (Alt+O or Ctrl+Z) restores the current box.",
};

// The tests look for "Best possible" in this topic too, and for exactly 13 lines. The text names a
// numbered data line of an INI file, so it holds true just as long as the setting keeps that
// position.
constexpr std::string_view kWorkweekLengths[] = {
    "The calculator works with 4-, 5-, or 6-day workweeks.",
    "Select one with Alt+4, Alt+5 or Alt+6 at any time;",
    "each length keeps its own extra-day priority.",
    "",
    "Maximize consecutive (Alt+M) groups the runs of 4- and",
    "5-day workweeks so that more combinations have",
    "consecutive days off, even if fewer then get the most",
    "desirable groups.  A line \"Best possible\" shows how",
    "many combinations with consecutive days off the week",
    "allows when more are possible.  A site gets them with",
    "1 on data line 81 of QRVLWIN.INI: its highest-ranked",
    "consecutive groups then get as many as the best",
    "allows, and the other combinations follow its ranking.",
};

// A valid sequence uses each digit from 1 to 7 once. Thus 3241567, the one in the summary sample,
// ranks Wednesday first, then Tuesday, Thursday, Monday, Friday, Saturday and Sunday, while
// 3341567 would be invalid because it repeats 3 and lacks 2. The blanks inside the day code lines
// set up columns and rely on the fixed-pitch font. This topic has no line to spare.
constexpr std::string_view kExtraDays[] = {
    "The calculator tries to assign any needed extra runs",
    "to mid-week days first.  The priority sequence shown",
    "on the main screen is that of the current workweek",
    "length.  To enter a new one, type it in the box",
    "(Alt+P) or use the keypad's digits 1 to 7.",
    "",
    "The sequence is always the 7 digits 1 to 7, each once,",
    "read left to right from highest to lowest priority.",
    "The day codes are:",
    "",
    "   1 Monday     2 Tuesday    3 Wednesday  4 Thursday",
    "   5 Friday     6 Saturday   7 Sunday",
    "",
    "While the sequence is invalid, the calculator neither",
    "combines runs nor opens the Reports screen, and the",
    "main screen says that the sequence is invalid.",
    "",
    "To restore the default priority of the current",
    "workweek length, press Esc twice in the box.",
};

// The 5 in the first line has to agree with the bullets below it, and each report named there has
// its own sample in topics 12 to 16. The tests want ".pdf" in this text and the word "ASCII" kept
// out of it, and they fix the length at 17 lines.
constexpr std::string_view kReportBasics[] = {
    "The calculator can produce any of 5 reports:",
    "",
    "·  Summary:  a one-page summary of the combinations",
    "   and extras.",
    "·  Worksheet template:  a printed grid for grouping",
    "   runs into combinations by hand.",
    "·  CSV:  comma-separated values for spreadsheet and",
    "   database programs (a delimited text file).",
    "·  Signup sheet:  a sheet on which operators pick",
    "   their combinations.",
    "·  Assignment list:  each operator's assignment for",
    "   each of the 7 days.",
    "",
    "Reports are printed, copied to the clipboard as text,",
    "or saved as a text file, or as a PDF of the printed",
    "pages when the file name ends in .pdf.  Choose Report",
    "(Alt+R) on the main screen to go to the Reports screen.",
};

// Enter and Tab follow different rounds of boxes, so the last two lines describe them apart; the
// tests refuse the wordings "Enter or Tab" and "Tab or Enter". They also require ".pdf" here.
// Several letters mean something else on the main screen: Alt+D is Header here and Daily runs
// there, Alt+P the input files here and Extra-day priority there.
constexpr std::string_view kReportsScreenInputs[] = {
    "Reports screen inputs and what they do:",
    "",
    "File name (Alt+N):  Where File saves; a name ending in",
    "   .pdf saves a PDF of the printed pages.",
    "First combo (Alt+I), First extra (Alt+R):  The numbers",
    "   (0 to 99,999) at which printed combination and",
    "   extra numbers begin in the CSV, worksheet, signup",
    "   sheet and assignment list reports.",
    "Header (Alt+D):  One line of up to 66 characters at",
    "   the top of each page (once at the top of CSV and",
    "   assignment list reports).",
    "Name list (Alt+L):  The name list file's name, with",
    "   any extension (not the names themselves).",
    "Signup sheet/assignment list input data files (Alt+P):",
    "   The names of the input files, one for each day,",
    "   with any extension.  Type only the file names, not",
    "   the data.  See the Info files topic.",
    "Enter goes round File name to Header and the day boxes;",
    "Tab visits every box; Tab or an Alt key selects its text.",
};

// Alt+F4 depends on the window: here it goes back to the main screen, on the main screen it quits
// the calculator, and in help it closes help. Ctrl+Z carries an exception for the header box that
// Alt+O does not have. At 18 lines there is room for one more, but the expected count in the tests
// would have to follow.
constexpr std::string_view kReportsScreenCommands[] = {
    "Reports screen commands and what they do:",
    "",
    "Printer (Alt+E), File (Alt+F), Clipboard (Alt+B):",
    "   Choose where reports go.",
    "CSV (Alt+S), Summary (Alt+U), Worksheet (Alt+W),",
    "Signup (Alt+G), Assignment (Alt+A):  Print or save",
    "   the report.  During a print or save only Stop and",
    "   Help are available.",
    "Undo (Alt+O, or Ctrl+Z outside the header box):",
    "   Restores the current box to what it held when the",
    "   cursor last moved there.",
    "Cancel (Alt+C or Alt+F4):  Returns to the main screen.",
    "Help (Alt+H):  Opens this help window.",
    "Open feed (Ctrl+O):  Reads a TODS feed's week: asks",
    "   the feed, the week and the job type.",
    "Stop (Alt+T):  Stops the print or save.  It is",
    "   visible only while a report is printed or saved.",
    "The size and page estimates are at the top right.",
};

// This is the last topic in the list, index 18, and is full at 19 lines. "TODS feed" is one of the
// phrases the tests search for here.
constexpr std::string_view kInfoFiles[] = {
    "Before the calculator can prepare a signup sheet or an",
    "assignment list, you need ASCII text files with the",
    "details of each of the day's runs, one run to a line of",
    "no more than 66 characters.  Give their names in the",
    "input data file boxes of the Reports screen (Alt+P).",
    "One file may serve several days; \"/\" copies file names",
    "among the weekdays.  A day without runs needs no file.",
    "Once a TODS feed (a folder or a zip file) is open, by",
    "Ctrl+O here, a drop on the main screen or --tods, a",
    "blank box takes its runs from it and shows its week.",
    "",
    "A name list file is an ASCII text file with one name,",
    "or other data of up to 7 characters, on each line.",
    "Give its name in the Name list box (Alt+L).  The",
    "calculator then puts a name with each run in the",
    "worksheet, CSV, signup sheet and assignment list",
    "reports.",
    "F1 in the Name list box or an input data file box",
    "opens this topic.",
};

}  // namespace

// The returned span points into arrays that live as long as the program, so a caller may keep it.
// The case numbers are row positions in kNames, and moving a topic in the list means renumbering
// here as well.
std::span<const std::string_view> ProseTopicLines(int index) {
  switch (index) {
    // These lines still contain the guide marker; BuildTable replaces it before the topic reaches
    // a reader.
    case 0:
      return kHelpBasics;
    case 1:
      return kProgramBasics;
    case 4:
      return kMainScreenInputs;
    case 5:
      return kMainScreenCommands;
    case 6:
      return kShortcutEntry;
    case 7:
      return kWorkweekLengths;
    case 8:
      return kExtraDays;
    case 9:
      return kReportBasics;
    case 10:
      return kReportsScreenInputs;
    case 11:
      return kReportsScreenCommands;
    case 18:
      return kInfoFiles;
    default:
      // An empty span tells BuildTable to ask FixedTopicLines next, which is how indexes 2 and 12
      // to 17 get their lines. Index 3 is empty in both functions and is filled from kMakerNotice.
      return {};
  }
}

}  // namespace quorvel
