// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// quorvel-calc --report: the same bytes to a file and to standard output, the refusal of a
// non-empty file, the weekday options, and messages with exit code 1.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "cli/calc_command.hpp"
#include "tests/support/calc_test_fixture.hpp"
#include "tests/support/test_files.hpp"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

using ReportCommandTest = CalcCommandFixture;

// Runs the command through the fixture's Run and checks the exit code, the captured out and err,
// and the files below Path. Input files are written before the run that reads them, and each Run
// replaces the text captured by the one before. Two checks go round the fixture: one calls RunCalc
// with a stream on a full device, and one starts the installed program through the shell because
// it needs its own environment variable.
TEST_F(ReportCommandTest, StandardOutputGetsTheBytesOfTheFile) {
  for (const char* report : {"summary", "worksheet", "csv"}) {
    const std::string file = Path(std::string(report) + ".out");
    ASSERT_EQ(Run({"--runs", "3,3,3,3,3,1,1", "--report", report, "--output", file}), 0) << err;
    EXPECT_TRUE(out.empty());
    const std::string bytes = testing::ReadAll(file);
    ASSERT_EQ(Run({"--runs", "3,3,3,3,3,1,1", "--report", report}), 0) << err;
    EXPECT_EQ(out, bytes) << report;
    EXPECT_TRUE(err.empty());
  }
  EXPECT_TRUE(fs::exists(Path("csv.out")));  // the name exactly as given: no extension
}

// The order matters: the refused run must leave "keep me" in place, so that the second run meets
// the same non-empty file and differs only by --force.
TEST_F(ReportCommandTest, ANonEmptyFileIsReplacedOnlyWithForce) {
  const std::string file = Path("week.csv");
  testing::WriteAll(file, "keep me");
  EXPECT_EQ(Run({"--runs", "5", "--report", "csv", "--output", file}), 1);
  EXPECT_EQ(testing::ReadAll(file), "keep me");
  EXPECT_NE(err.find(file + " already holds data"), std::string::npos) << err;
  EXPECT_NE(err.find("--force"), std::string::npos);
  EXPECT_EQ(Run({"--runs", "5", "--report", "csv", "--output", file, "--force"}), 0);
  // The new content opens with an empty quoted field, so nothing of the old text is left at the
  // start.
  EXPECT_EQ(testing::ReadAll(file).substr(0, 4), "\"\",\"");
}

// Needs a run file for all seven days, because the assignment report is refused if a day with runs
// has none. The days are spelled in different ways on purpose: names in mixed case and digits.
TEST_F(ReportCommandTest, OptionsSetHeaderNumbersNamesAndRunFiles) {
  testing::WriteAll(Path("wk.txt"), "r1\nr2\nr3\n");
  testing::WriteAll(Path("we.txt"), "s1\n");
  testing::WriteAll(Path("names.txt"), "Ann\nBo\nCy\n");
  std::vector<std::string> args = {"--runs",        "3,3,3,3,3,1,1",
                                   "--report",      "assignment",
                                   "--header",      "Pick",
                                   "--first-extra", "50",
                                   "--names",       Path("names.txt"),
                                   "--run-file",    "Sa=" + Path("we.txt"),
                                   "--run-file",    "7=" + Path("we.txt")};
  // With "Sa" and "7" above, these five complete the week: mo is 1, Tu 2, FR 5. The weekday file
  // has three lines for three runs, the weekend file one line for one run.
  for (const char* day : {"mo", "Tu", "3", "4", "FR"})
    args.insert(args.end(), {"--run-file", std::string(day) + "=" + Path("wk.txt")});
  ASSERT_EQ(Run(args), 0) << err;
  EXPECT_EQ(out.substr(0, 6), "Pick\r\n");
  // The first name in the list stands in place of combination number 1 and gets the first run
  // line.
  EXPECT_NE(out.find("\r\nAnn    : r1\r\n"), std::string::npos);
  // The first extra carries number 50 from --first-extra, and takes the third and last line of a
  // weekday file.
  EXPECT_NE(out.find("\r\nX50    : r3\r\n"), std::string::npos);

  // "Xy" is neither a digit from 1 to 7 nor a day name, so the run ends as a usage error before a
  // report is begun.
  EXPECT_EQ(Run({"--runs", "5", "--report", "signup", "--run-file", "Xy=a"}), kExitUsage);
  EXPECT_NE(err.find("\"Xy\" is not a weekday"), std::string::npos);
  // One past the top of the range 0..99999, so the parser itself refuses it.
  EXPECT_EQ(Run({"--runs", "5", "--report", "csv", "--first-combo", "100000"}), kExitUsage);
}

TEST_F(ReportCommandTest, MessagesGoToStandardErrorAndWhatWasWrittenStays) {
  // One line for three runs a day: the first assignment of Monday succeeds and the second finds no
  // data.
  testing::WriteAll(Path("wk.txt"), "r1\n");
  std::vector<std::string> args = {"--runs", "3,3,3,3,3", "--report", "assignment"};
  for (int d = 1; d <= 5; ++d)
    args.insert(args.end(), {"--run-file", std::to_string(d) + "=" + Path("wk.txt")});
  EXPECT_EQ(Run(args), kExitFailure);
  EXPECT_EQ(err, "quorvel-calc: Out of data in the run information file for Mo\nquorvel-calc: (" +
                     Path("wk.txt") + ").\n");
  // The heading and the one complete item stay in the output although the run fails.
  EXPECT_EQ(out, "Assignments for Mo:\r\n" + std::string(75, '-') + "\r\n1      : r1\r\n");

  // The directory no/dir is not created here, so the file cannot be opened.
  EXPECT_EQ(Run({"--runs", "5", "--report", "csv", "--output", Path("no/dir/x.csv")}),
            kExitFailure);
  // Compares just the first 58 characters, the opening line of a longer message.
  EXPECT_EQ(err.substr(0, 58), "quorvel-calc: Error saving file.  Possible causes include:");

  // Standard output on a full disk gives the same message as a named file there.
  {
    // Opening /dev/full succeeds and writing to it fails with "no space left", so the error
    // appears only once report data goes out.
    std::ofstream full("/dev/full", std::ios::binary);
    ASSERT_TRUE(full.is_open());
    std::ostringstream e;
    const char* argv[] = {"quorvel-calc", "--settings",    QUORVEL_SOURCE_DIR "/QRVLWIN.INI",
                          "--runs",       "3,3,3,3,3,0,2", "--report",
                          "csv"};
    // The 7 is the number of entries in argv and must change with them.
    EXPECT_EQ(RunCalc(7, argv, full, e), kExitFailure);
    EXPECT_EQ(e.str(), "quorvel-calc: Disk is full.\n");
  }

  // Without --runs there are no combinations and no extras, which a worksheet cannot do without.
  EXPECT_EQ(Run({"--report", "worksheet"}), kExitFailure);
  EXPECT_NE(err.find("nothing to report"), std::string::npos);
  EXPECT_TRUE(out.empty());
}

// The name decides the format unless --format says; standard output takes PDF when asked.
TEST_F(ReportCommandTest, ANameEndingInPdfOrTheFormatOptionWritesPdf) {
  struct Case {
    std::string name, format;
    bool pdf;
  };
  // "x.pdf.txt" shows that only the end of the name counts; the last two cases show --format
  // winning over the name in both directions.
  const Case cases[] = {{"w.pdf", "", true},
                        {"W.PDF", "", true},
                        {"x.pdf.txt", "", false},
                        {"plain.pdf", "text", false},
                        {"named.txt", "pdf", true}};
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--runs",    "3,3,3,3,3", "--report",
                                     "worksheet", "--output",  Path(c.name)};
    if (!c.format.empty()) args.insert(args.end(), {"--format", c.format});
    ASSERT_EQ(Run(args), kExitOk) << c.name << ": " << err;
    EXPECT_EQ(testing::ReadAll(Path(c.name)).substr(0, 5) == "%PDF-", c.pdf) << c.name;
  }
  ASSERT_EQ(Run({"--runs", "3,3,3,3,3", "--report", "worksheet", "--format", "pdf"}), kExitOk);
  EXPECT_EQ(out.substr(0, 5), "%PDF-");
  // Searches only the last 8 bytes, so the end marker must close the output: a cut-off PDF would
  // fail.
  EXPECT_NE(out.find("%%EOF", out.size() - 8), std::string::npos);
  EXPECT_EQ(Run({"--runs", "3", "--report", "csv", "--format", "html"}), kExitUsage);
}

// The program started as it is installed, with its PDF module missing: a message that says
// so, and the file is neither created nor changed.
TEST_F(ReportCommandTest, WithoutThePdfModuleAPdfReportLeavesTheFileUntouched) {
  testing::WriteAll(Path("kept.pdf"), "old");
  // The variable is set for this one command only. --force gets kept.pdf past the replace
  // question, so the failure has to come from the missing module.
  const std::string command = "QUORVEL_PDF_MODULE='" + Path("missing.so") +
                              "' '" QUORVEL_CALC "' --settings '" QUORVEL_SOURCE_DIR
                              "/QRVLWIN.INI' --runs 3 "
                              "--report summary --force --output ";
  for (const std::string name : {"new.pdf", "kept.pdf"}) {
    const std::string run = command + "'" + Path(name) + "' 2>'" + Path("err.txt") + "'";
    // system returns a wait status, not the exit code, which WEXITSTATUS extracts.
    EXPECT_EQ(WEXITSTATUS(std::system(run.c_str())), kExitFailure) << name;
    EXPECT_NE(testing::ReadAll(Path("err.txt")).find("PDF files cannot be written"),
              std::string::npos)
        << testing::ReadAll(Path("err.txt"));
  }
  EXPECT_FALSE(fs::exists(Path("new.pdf")));
  EXPECT_EQ(testing::ReadAll(Path("kept.pdf")), "old");
}

}  // namespace
}  // namespace quorvel
