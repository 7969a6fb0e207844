// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reports as workbooks, through the built quorvel-calc: each workbook is read back with an
// independent reader (openpyxl, through tests/xlsx_cells.py) and must hold exactly the cells
// that the same report as text implies, numbers as numbers; a stopped or failed workbook is
// checked too.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/test_files.hpp"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using Row = std::vector<std::string>;

// One worksheet as the reader printed it. Cells fills the seven strings by position from one
// tab-separated line, so their order here must match the order in which the reader prints them.
// They stay text, which is why `bold` and `fit` are compared with "True".
struct Sheet {
  std::string name, freeze, filter, bold, fit, header, footer;
  std::vector<Row> rows;  // the header row first
};

// The document properties and the sheets in the reader's order. A field that the reader did not
// print stays empty.
struct Book {
  std::string title, subject;
  std::vector<Sheet> sheets;
};

// Cuts a line at each separator and keeps empty parts, since an empty part stands for an empty
// cell or field. "a,,b," by ',' gives "a", "", "b", "". An empty line gives no parts at all, not
// one empty part.
std::vector<std::string> Split(const std::string& line, char by) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(line);
  while (std::getline(in, part, by)) parts.push_back(part);
  // getline yields nothing after a final separator, so the empty last part is added by hand.
  // Without it a row ending in an empty field would come out one column short.
  if (!line.empty() && line.back() == by) parts.emplace_back();
  return parts;
}

// Strips spaces only; tabs and other white space stay. A string of nothing but spaces gives "",
// which Text then turns into an empty cell.
std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// Text cells as the reader shows them: "s:TEXT", "n:NUMBER", "" for none.
std::string Text(const std::string& s) {
  // Empty text must stay empty and not become "s:", because a cell without a value is read back as
  // "". The expected rows rely on this for blank boxes and absent names.
  return s.empty() ? "" : "s:" + s;
}
// The "n:" prefix makes the type part of the comparison: 100 stored as text would read back as
// "s:100" and fail.
std::string Number(long long n) {
  return "n:" + std::to_string(n);
}

// Gives each test its own scratch folder holding seven run files and a name list, and the helpers
// that run the program there. The usual path is With to complete the options, Both to write the
// text and the workbook, and Cells to read the workbook back; the test then builds its expected
// rows from the text.
class Workbooks : public ::testing::Test {
 protected:
  fs::path dir;
  // Option pairs such as "--run-file", "1=Mo.txt". The file names are relative, so they work only
  // for commands that first change to `dir`.
  std::vector<std::string> runFiles;

  void SetUp() override {
    dir = testing::FreshScratchDirectory("quorvel_workbook");
    const char* days[] = {"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};
    // Each day gets 120 runs, more than the 99 a day that the largest test asks for, so only a
    // test that brings its own shorter file runs out. The umlaut and the quotes in the text must
    // survive the way into the workbook.
    for (int d = 0; d < 7; ++d) {
      std::string lines;
      for (int i = 1; i <= 120; ++i)
        lines.append(days[d])
            .append(" run ")
            .append(std::to_string(i))
            .append(" Güterbahnhof \"7\"\r\n");
      testing::WriteAll(dir / (std::string(days[d]) + ".txt"), lines);
      runFiles.push_back("--run-file");
      runFiles.push_back(std::to_string(d + 1) + "=" + days[d] + ".txt");
    }
    // Odd names end in "ö" and CR LF, even ones are plain ASCII with a bare LF, so one list covers
    // both line endings and non-ASCII text.
    std::string names;
    for (int i = 1; i <= 90; ++i)
      names.append("N").append(std::to_string(i)).append(i % 2 ? "ö\r\n" : "\n");
    testing::WriteAll(dir / "names.txt", names);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs quorvel-calc in the scratch folder; its exit code.
  int Calc(std::vector<std::string> args) const {
    // `exec` puts the program in the shell's place, so the status is the program's own. The
    // arguments are wrapped in single quotes, so none of them may contain one.
    std::string command = "cd '" + dir.string() + "' && exec '" QUORVEL_CALC "' --settings '" +
                          QUORVEL_SOURCE_DIR "/QRVLWIN.INI'";
    for (const std::string& a : args) command += " '" + a + "'";
    // Both streams go to fixed names in the scratch folder and are overwritten by each call.
    // Read("stderr") therefore tells of the latest call only and has to be checked before the next
    // one.
    command += " >stdout 2>stderr </dev/null";
    const int status = std::system(command.c_str());
    // A program ended by a signal gives -1, which matches neither of the exit codes the tests
    // expect, 0 and 1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string Read(const std::string& name) const { return testing::ReadAll(dir / name); }

  // Runs the reader on a workbook and parses what it prints: a "title" line, then for each sheet a
  // "sheet" line followed by its rows. The reader's error output lands in the same file, so a
  // failed read shows its reason in the test message.
  Book Cells(const std::string& name) const {
    const std::string command = "/usr/bin/python3 '" QUORVEL_SOURCE_DIR "/tests/xlsx_cells.py' '" +
                                (dir / name).string() + "' >'" + (dir / "cells").string() +
                                "' 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Read("cells");
    Book book;
    std::istringstream in(Read("cells"));
    for (std::string line; std::getline(in, line);) {
      const std::vector<std::string> parts = Split(line, '\t');
      // A row of cells is not mistaken for a "title" or "sheet" line, because a filled cell begins
      // with "s:" or "n:" and an empty one with nothing.
      if (parts.size() >= 2 && parts[0] == "title") {
        book.title = parts[1];
        book.subject = parts.size() > 2 ? parts[2] : "";
      } else if (parts.size() >= 8 && parts[0] == "sheet") {
        book.sheets.push_back(
            {parts[1], parts[2], parts[3], parts[4], parts[5], parts[6], parts[7], {}});
      } else if (!book.sheets.empty()) {
        // Rows belong to the latest sheet line. A blank line is kept as an empty row, so the rows
        // after it hold their positions.
        book.sheets.back().rows.push_back(parts);
      }
    }
    return book;
  }

  // Writes the report as text and as a workbook with the same options; the text's lines.
  std::vector<std::string> Both(const std::string& kind, std::vector<std::string> options,
                                Book& book) {
    // `options` is a copy, so the kind can be put in front and the two command lines built from
    // the same list without touching the caller's.
    options.insert(options.begin(), {"--report", kind});
    std::vector<std::string> text = options, workbook = options;
    text.insert(text.end(), {"--output", "report.txt", "--force"});
    // No --format is given here: the suffix alone must select a workbook, in capitals too.
    workbook.insert(workbook.end(), {"--output", "report.XLSX", "--force"});
    // EXPECT and not ASSERT, since the ASSERT macros return without a value and do not compile in
    // a function that returns one. The comparison therefore goes on after a failed run.
    EXPECT_EQ(Calc(text), 0) << Read("stderr");
    EXPECT_EQ(Calc(workbook), 0) << Read("stderr");
    book = Cells("report.XLSX");
    std::vector<std::string> lines;
    // A file that ends with a line break gives one more, empty line at the end. The callers match
    // or skip lines by their form, so it does no harm there.
    for (std::string line : Split(Read("report.txt"), '\n')) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    return lines;
  }

  std::vector<std::string> With(std::vector<std::string> options, bool names) const {
    options.insert(options.end(), runFiles.begin(), runFiles.end());
    if (names) options.insert(options.end(), {"--names", "names.txt"});
    return options;
  }
};

// Rows without trailing empty cells, as the reader gives them.
Row Cut(Row row) {
  while (!row.empty() && row.back().empty()) row.pop_back();
  return row;
}

// Checks what the sheets have in common: the header row frozen and bold, fit to page, the page
// footer, and a filter over exactly the filled area.
void ExpectSheetSetUp(const Sheet& sheet, std::size_t columns) {
  EXPECT_EQ(sheet.freeze, "A2") << sheet.name;
  EXPECT_EQ(sheet.bold, "True") << sheet.name;
  EXPECT_EQ(sheet.fit, "True") << sheet.name;
  EXPECT_EQ(sheet.footer, "Page &P of &N") << sheet.name;
  // The last column is a single letter, so this holds for 1 to 26 columns. With 4 columns and 11
  // rows, header included, the filter must be "A1:D11".
  const std::string lastColumn(1, static_cast<char>('A' + columns - 1));
  EXPECT_EQ(sheet.filter, "A1:" + lastColumn + std::to_string(sheet.rows.size())) << sheet.name;
}

struct Week {
  const char* runs;
  const char* workweek;
};
// Workweeks of 5, 4 and 6 days give two, three and one days off. The second and third weeks also
// have days without any runs.
constexpr Week kWeeks[] = {
    {"10,10,10,10,10,4,4", "5"}, {"7,3,9,1,12,0,5", "4"}, {"13,0,13,0,13,0,13", "6"}};

// The text grids have no column of days off, so that cell is checked apart, against the boxes
// marked OFF. All other cells must equal the rows rebuilt from the CSV or worksheet text.
TEST_F(Workbooks, GridsHoldTheCellsOfTheTextReport) {
  for (const Week& week : kWeeks) {
    for (bool names : {false, true}) {
      for (const std::string kind : {"csv", "worksheet"}) {
        SCOPED_TRACE(std::string(week.runs) + " " + kind + (names ? " with names" : ""));
        Book book;
        // Numbering from 100 and from 7 shows that the number cells follow the options and are not
        // just row counts, and it keeps combinations and extras apart.
        const std::vector<std::string> options =
            With({"--runs", week.runs, "--workweek", week.workweek, "--first-combo", "100",
                  "--first-extra", "7"},
                 names);
        // The text grid: the CSV report's fields, or the worksheet's boxes.
        std::vector<Row> expected;
        const std::vector<std::string> lines = Both(kind, options, book);
        // Matches a worksheet line such as "     X7  !OFF!...!": the X that marks an extra, the
        // number, and the boxes between the first and the last "!".
        const std::regex box(R"(^     (X?)(\d+) +!(.*)!$)");
        std::vector<std::string> dayNames;
        for (std::size_t i = 0; i < lines.size(); ++i) {
          std::smatch m;
          Row cells;
          std::string label, name;
          std::vector<std::string> days;
          if (kind == "csv") {
            // Skips blank lines and the heading line, which begins with an empty quoted field.
            if (lines[i].empty() || lines[i].rfind("\"\"", 0) == 0) continue;
            // With the outer quotes gone, cutting at '"' leaves fields at even places and the
            // commas between them at odd ones: "100","OFF","" becomes 100 , OFF , and an empty
            // last field. This works as long as no field contains a quote itself.
            std::vector<std::string> fields = Split(lines[i].substr(1, lines[i].size() - 2), '"');
            std::vector<std::string> f;
            for (std::size_t k = 0; k < fields.size(); k += 2) f.push_back(fields[k]);
            label = f[0];
            std::size_t at = 1;
            if (names) name = f[at++];
            days.assign(f.begin() + static_cast<long>(at), f.end());
          } else {
            if (!std::regex_match(lines[i], m, box)) continue;
            label = m[1].str() + m[2].str();
            for (const std::string& c : Split(m[3].str(), '!')) days.push_back(Trim(c));
            // In the worksheet the name stands on the line below the boxes, in its first 13
            // characters, padded with spaces.
            if (names) name = Trim(lines[i + 1].substr(0, 13));
          }
          const bool extra = label[0] == 'X';
          const std::string number = Number(std::stoll(extra ? label.substr(1) : label));
          // The column order is combination, extra, days off, the name if there is a list, then
          // the seven days. Just one of the first two is filled; the days off stay blank here.
          cells = {extra ? "" : number, extra ? number : "", ""};
          if (names) cells.push_back(Text(name));
          for (const std::string& d : days) cells.push_back(Text(d));
          expected.push_back(cells);
        }
        ASSERT_EQ(book.sheets.size(), 1u);
        const Sheet& sheet = book.sheets[0];
        // If the text layout changed and no line matched, a workbook with only a header would
        // otherwise pass.
        ASSERT_FALSE(expected.empty());
        ASSERT_EQ(sheet.rows.size(), expected.size() + 1);
        const Row header = sheet.rows[0];
        ExpectSheetSetUp(sheet, header.size());
        EXPECT_EQ(header[0], "s:Combination");
        EXPECT_EQ(header[1], "s:Extra");
        EXPECT_EQ(header[2], "s:Days off");
        for (std::size_t r = 0; r < expected.size(); ++r) {
          Row got = sheet.rows[r + 1];
          // The reader leaves out empty cells at the end of a row, so the row is widened before
          // its third cell is used.
          got.resize(header.size());
          // The days off name the days the text marks OFF.
          std::set<std::string> off, named;
          // The days are the last seven columns, so counting from the end works with and without
          // the name column: Monday is at index 4 of 11 or index 3 of 10. substr(2) takes the "s:"
          // off the heading.
          for (std::size_t d = 0; d < 7; ++d)
            if (expected[r][expected[r].size() - 7 + d] == "s:OFF")
              off.insert(header[header.size() - 7 + d].substr(2));
          // An empty cell has no "s:" to cut off, and substr(2) on it would throw. Comparing sets
          // leaves the order of the day names open.
          if (!got[2].empty())
            for (const std::string& day : Split(got[2].substr(2), '/')) named.insert(day);
          EXPECT_EQ(named, off) << "row " << r + 2;
          got[2].clear();
          EXPECT_EQ(Cut(got), Cut(expected[r])) << "row " << r + 2;
        }
      }
    }
  }
}

// In the text each item is a title line, seven day lines and, with names, a name line two below
// the last day. The rows are rebuilt by these fixed distances from the title.
TEST_F(Workbooks, SignupSheetHoldsEachItemsRuns) {
  for (const Week& week : kWeeks) {
    for (bool names : {false, true}) {
      SCOPED_TRACE(std::string(week.runs) + (names ? " with names" : ""));
      Book book;
      const std::vector<std::string> lines =
          Both("signup", With({"--runs", week.runs, "--workweek", week.workweek}, names), book);
      std::vector<Row> expected;
      const std::regex title(R"(^    (Combination #|Extra #X)(\d+):$)");
      for (std::size_t i = 0; i < lines.size(); ++i) {
        std::smatch m;
        if (!std::regex_match(lines[i], m, title)) continue;
        const bool extra = m[1].str() == "Extra #X";
        const std::string number = Number(std::stoll(m[2].str()));
        Row cells = {extra ? "" : number, extra ? number : "", ""};
        // Drops the eight-character day label in front of the run. A day line shorter than that
        // would make substr throw.
        for (int d = 1; d <= 7; ++d) cells.push_back(Text(lines[i + d].substr(8)));
        if (names) {
          const std::string name = lines[i + 9];
          // Extras have no name. The length test also keeps substr from throwing on a name line
          // shorter than its ten-character label.
          cells.push_back(extra ? "" : Text(name.size() > 10 ? name.substr(10) : ""));
        }
        expected.push_back(Cut(cells));
      }
      ASSERT_EQ(book.sheets.size(), 1u);
      const Sheet& sheet = book.sheets[0];
      ExpectSheetSetUp(sheet, sheet.rows[0].size());
      EXPECT_EQ(sheet.name, "Quorvel signup sheet");
      EXPECT_EQ(book.title, "Quorvel signup sheet");
      ASSERT_EQ(sheet.rows.size(), expected.size() + 1);
      for (std::size_t r = 0; r < expected.size(); ++r) {
        Row got = sheet.rows[r + 1];
        got.resize(std::max<std::size_t>(got.size(), 3));
        got[2].clear();  // the days off are checked with the grids
        EXPECT_EQ(Cut(got), expected[r]) << "row " << r + 2;
      }
    }
  }
}

// The text has one section a day, and each must become a sheet of its own, in the same order and
// under the same name.
TEST_F(Workbooks, AssignmentListHasASheetAWeekday) {
  for (const Week& week : kWeeks) {
    for (bool names : {false, true}) {
      SCOPED_TRACE(std::string(week.runs) + (names ? " with names" : ""));
      Book book;
      const std::vector<std::string> lines = Both(
          "assignment",
          With({"--runs", week.runs, "--workweek", week.workweek, "--first-extra", "40"}, names),
          book);
      std::map<std::string, std::vector<Row>> expected;
      // The map sorts its keys alphabetically, so the order of the days in the text is kept
      // separately.
      std::vector<std::string> order;
      std::string day;
      for (const std::string& line : lines) {
        if (line.rfind("Assignments for ", 0) == 0) {
          // The fixed words take 16 characters, and one closing character is dropped: "Assignments
          // for Monday:" has 23, so 23 - 17 = 6 are taken, "Monday".
          day = line.substr(16, line.size() - 17);
          order.push_back(day);
          expected[day];
          continue;
        }
        if (day.empty() || line.empty() || line[0] == '-') continue;
        // Cuts at the first ": ", so a later one stays part of the run's text.
        const std::size_t colon = line.find(": ");
        const std::string label = Trim(line.substr(0, colon)), run = line.substr(colon + 2);
        const bool extra = label[0] == 'X';
        // The columns are combination, extra, run and, with names, the name. With a name list the
        // text gives no combination number, so that cell stays blank in the expected row.
        Row cells = {"", "", Text(run)};
        if (extra) cells[1] = Number(std::stoll(label.substr(1)));
        if (!extra && !names) cells[0] = Number(std::stoll(label));
        if (names && !extra) cells.push_back(Text(label));
        expected[day].push_back(cells);
      }
      ASSERT_EQ(book.sheets.size(), 7u);
      for (std::size_t s = 0; s < 7; ++s) {
        const Sheet& sheet = book.sheets[s];
        EXPECT_EQ(sheet.name, order[s]);
        ExpectSheetSetUp(sheet, names ? 4 : 3);
        const std::vector<Row>& rows = expected[order[s]];
        ASSERT_EQ(sheet.rows.size(), rows.size() + 1) << sheet.name;
        for (std::size_t r = 0; r < rows.size(); ++r) {
          Row got = sheet.rows[r + 1];
          // With a name list the text shows names in place of combination numbers.
          if (names && got[1].empty()) got[0].clear();
          EXPECT_EQ(Cut(got), Cut(rows[r])) << sheet.name << " row " << r + 2;
        }
      }
    }
  }
}

// Compares the figures in the order of the text, and the options by name. The last case has no
// runs at all and must still give a complete summary.
TEST_F(Workbooks, SummaryHoldsEveryFigureOfTheTextSummary) {
  const std::vector<std::vector<std::string>> cases = {
      {"--runs", "10,10,10,10,10,4,4"},
      {"--runs", "7,3,9,1,12,0,5", "--workweek", "4", "--consecutive"},
      {"--runs", "13,0,13,0,13,0,13", "--workweek", "6"},
      {"--runs", "0,0,0,0,0,0,0"}};
  for (const auto& options : cases) {
    SCOPED_TRACE(options[1]);
    Book book;
    std::vector<std::string> withHeader = options;
    // In a sheet header "&" starts a formatting code, so a literal one must be doubled there,
    // while the document's subject keeps it single.
    withHeader.insert(withHeader.end(), {"--header", "Spring & Fall"});
    const std::vector<std::string> lines = Both("summary", withHeader, book);
    // Every "Name: number" and "Name: number (P%)" line of the text, in order.
    std::vector<Row> expected;
    // The percentage is optional: "     Name: 12 (34%)" gives the cells s:Name, n:12, n:34, and
    // without the brackets the third cell is left out.
    const std::regex figure(R"(^     (.+): (\d+)(?: \((\d+)%\))?$)");
    for (const std::string& line : lines) {
      std::smatch m;
      if (!std::regex_match(line, m, figure)) continue;
      Row row = {Text(m[1].str()), Number(std::stoll(m[2].str()))};
      if (m[3].matched) row.push_back(Number(std::stoll(m[3].str())));
      expected.push_back(row);
    }
    ASSERT_EQ(book.sheets.size(), 1u);
    const Sheet& sheet = book.sheets[0];
    ExpectSheetSetUp(sheet, 4);
    EXPECT_EQ(sheet.header, "Spring && Fall");
    EXPECT_EQ(book.subject, "Spring & Fall");
    std::vector<Row> figures;
    std::map<std::string, std::string> options_;
    for (std::size_t r = 1; r < sheet.rows.size(); ++r) {
      Row row = sheet.rows[r];
      row.resize(4);
      // The first column names the group a row belongs to. Option rows go into the map; the others
      // are figures and are compared without the group.
      if (row[0] == "s:Options") {
        options_[row[1]] = row[2];
        continue;
      }
      figures.push_back(Cut({row[1], row[2], row[3]}));
    }
    EXPECT_EQ(figures, expected);
    std::string priority, strategy;
    for (const std::string& line : lines) {
      // 24 and 26 are the lengths of the two labels with their five leading spaces, so what
      // remains is the value.
      if (line.rfind("     Extra-day priority:", 0) == 0) priority = Trim(line.substr(24));
      if (line.rfind("     Calculation strategy:", 0) == 0) strategy = Trim(line.substr(26));
    }
    EXPECT_EQ(options_["s:Extra-day priority"], Text(priority));
    EXPECT_EQ(options_["s:Calculation strategy"], Text(strategy));
    // Only the type is checked, since two of the cases do not set a workweek and leave it to the
    // program.
    EXPECT_TRUE(options_["s:Workweek length"].rfind("n:", 0) == 0);
  }
}

TEST_F(Workbooks, StoppedOrFailedWorkbooks) {
  // A run file that runs out stops the signup after its last complete item: the workbook is
  // still complete and holds the items before it.
  testing::WriteAll(dir / "short.txt", "Mo one\nMo two\nMo three\n");
  std::vector<std::string> options = With({"--runs", "10,10,10,10,10,4,4"}, false);
  // Day 1 already has a file from With; this later option must replace it, or the signup would not
  // run out of data.
  options.insert(options.end(),
                 {"--run-file", "1=short.txt", "--report", "signup", "--output", "short.xlsx"});
  EXPECT_EQ(Calc(options), 1);
  EXPECT_NE(Read("stderr").find("Out of data in the run information file for Mo"),
            std::string::npos);
  const Book book = Cells("short.xlsx");
  ASSERT_EQ(book.sheets.size(), 1u);
  EXPECT_EQ(book.sheets[0].rows.size(), 4u);  // the header and three combinations

  // A full disk: its message, and the device is left as it is.
  EXPECT_EQ(Calc({"--runs", "10,10,10,10,10,4,4", "--report", "summary", "--output", "/dev/full",
                  "--format", "xlsx"}),
            1);
  EXPECT_NE(Read("stderr").find("Disk is full."), std::string::npos) << Read("stderr");

  // Standard output takes the workbook with --format xlsx; a text report stays text.
  EXPECT_EQ(Calc({"--runs", "10,10,10,10,10,4,4", "--report", "csv", "--format", "xlsx"}), 0);
  // A workbook is a ZIP archive, and "PK" is how such a file begins.
  EXPECT_EQ(Read("stdout").substr(0, 2), "PK");
  fs::rename(dir / "stdout", dir / "piped.xlsx");
  EXPECT_EQ(Cells("piped.xlsx").sheets.size(), 1u);
  EXPECT_EQ(Calc({"--runs", "10,10,10,10,10,4,4", "--report", "csv", "--output", "x.xlsx",
                  "--format", "text"}),
            0);
  // The explicit text format wins over the .xlsx suffix: the file starts like a CSV heading.
  EXPECT_EQ(Read("x.xlsx").substr(0, 4), "\"\",\"");

  // A file that cannot be written whole is not left behind half written.
  const std::string limited = "cd '" + dir.string() +
                              "' && ulimit -f 2 && exec '" QUORVEL_CALC
                              "' --settings '" QUORVEL_SOURCE_DIR
                              "/QRVLWIN.INI' --runs "
                              "99,99,99,99,99,99,99 --report signup --output big.xlsx " +
                              [&] {
                                std::string files;
                                // These arguments go to the shell unquoted, which works because
                                // none holds a space. The space after the last one also keeps it
                                // apart from "2>stderr".
                                for (const std::string& a : runFiles) files += a + " ";
                                return files;
                              }() +
                              "2>stderr";
  const int limitedStatus = std::system(limited.c_str());
  // Going over the file size limit raises SIGXFSZ, which ends a process by default. Asking for a
  // normal exit with 1 means the program must outlive the signal and report the error itself.
  EXPECT_TRUE(WIFEXITED(limitedStatus) && WEXITSTATUS(limitedStatus) == 1) << Read("stderr");
  EXPECT_NE(Read("stderr").find("Error saving file."), std::string::npos) << Read("stderr");
  EXPECT_FALSE(fs::exists(dir / "big.xlsx"));

  // Without the module: its message, and no file.
  const std::string module = "QUORVEL_XLSX_MODULE=/nonexistent/quorvel-xlsx.so ";
  // The variable is set in front of the command and so holds for this one run only.
  const std::string command = "cd '" + dir.string() + "' && " + module +
                              "'" QUORVEL_CALC "' --settings '" QUORVEL_SOURCE_DIR
                              "/QRVLWIN.INI' --runs 1 --report summary --output none.xlsx "
                              "2>stderr";
  const int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
  EXPECT_NE(Read("stderr").find("the workbook module could not be loaded"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir / "none.xlsx"));
}

}  // namespace
}  // namespace quorvel

namespace quorvel {
namespace {

// Writes the same rotation as CSV and as a workbook, with a fixed start date, and compares the
// first sheet with the CSV field by field.
TEST_F(Workbooks, RotationSheetHoldsTheCsvRowsAndTheFigures) {
  const std::string instance = QUORVEL_SOURCE_DIR "/tests/data/rotation/Example6.txt";
  const std::vector<std::string> base = {"--rotation",       instance,     "--report", "rotation",
                                         "--rotation-start", "2027-01-06", "--force"};
  std::vector<std::string> csv = base, xlsx = base;
  csv.insert(csv.end(), {"--rotation-format", "csv", "--output", "r.csv"});
  xlsx.insert(xlsx.end(), {"--output", "r.xlsx"});
  ASSERT_EQ(Calc(csv), 0) << Read("stderr");
  ASSERT_EQ(Calc(xlsx), 0) << Read("stderr");
  const Book book = Cells("r.xlsx");
  ASSERT_EQ(book.sheets.size(), 2u);
  const Sheet& lines = book.sheets[0];
  EXPECT_EQ(lines.name, "Rotation");
  std::vector<std::string> rows = Split(Read("r.csv"), '\n');
  // Split adds an empty part after the final line break; left in, it would count as one row too
  // many.
  rows.pop_back();  // after the last CR LF
  ASSERT_EQ(lines.rows.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    std::string line = rows[i];
    if (!line.empty() && line.back() == '\r') line.pop_back();
    Row expected;
    for (const std::string& field : Split(line, ',')) {
      // Only fields made up wholly of digits become numbers, and only below the heading: a heading
      // of digits must stay text. An empty field stays an empty cell.
      const bool number =
          i > 0 && !field.empty() && field.find_first_not_of("0123456789") == std::string::npos;
      expected.push_back(number ? Number(std::stoll(field)) : Text(field));
    }
    EXPECT_EQ(lines.rows[i], expected) << "row " << i;
  }
  ASSERT_EQ(book.sheets[1].name, "Summary");
  EXPECT_EQ(book.sheets[1].rows[1], (Row{"s:Lines", "n:7"}));
}

}  // namespace
}  // namespace quorvel
