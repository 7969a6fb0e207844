// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// quorvel-calc --tods: the week's run totals in place of --runs, its run lines in the signup
// sheet and the assignment list, the run files, employee_run_dates.txt against the assignment
// list, and the usage errors and feed problems with their exit codes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <vector>

#include "tests/support/calc_test_fixture.hpp"
#include "tests/support/test_files.hpp"
#include "text/utf8_text.hpp"
#include "tods/csv_file.hpp"
#include "tods/feed_files.hpp"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

// Runs the command against a feed in the source tree and judges it by exit code, out and err.
// RunWeek puts the feed options before a test's own. A later run replaces what out held, so a test
// that compares two runs keeps a copy of the first. The two DayDeals readers bring the assignment
// list and the CSV rows into one form, so that they can be compared directly.
const std::string kFeed = QUORVEL_SOURCE_DIR "/tods/testdata/feed";

class TodsCommandTest : public CalcCommandFixture {
 protected:
  // A week of the feed, then `more`.
  int RunWeek(std::vector<std::string> more) {
    // 2026-03-04 is a Wednesday, so the week counted runs from Monday 2 March to Sunday 8 March.
    more.insert(more.begin(), {"--tods", kFeed, "--week", "2026-03-04"});
    return Run(more);
  }
};

std::vector<std::string> Lines(const std::string& text) {
  return SplitCrLfLines(text);
}

TEST_F(TodsCommandTest, TheWeeksRunTotalsStandForRuns) {
  ASSERT_EQ(RunWeek({"--json"}), 0) << err;
  EXPECT_NE(out.find("\"DailyRuns\":[5,5,2,5,4,2,1]"), std::string::npos) << out;
  // The whole of err is compared: runs of unknown services bring a warning but leave the exit code
  // at 0.
  EXPECT_EQ(err, "quorvel-calc: warning: " + kFeed +
                     "/run_events.txt: 2 services that no calendar knows: SAX (line 9), GHOST "
                     "(line 12); 2 runs not counted\n");
  ASSERT_EQ(RunWeek({"--json", "--job-type", "Operator"}), 0) << err;
  // Against 5,5,2,5,4,2,1 the filter takes one run each off Monday, Tuesday, Thursday, Friday and
  // Saturday.
  EXPECT_NE(out.find("\"DailyRuns\":[4,4,2,4,3,1,1]"), std::string::npos) << out;
}

TEST_F(TodsCommandTest, UsageErrorsAndFeedProblems) {
  struct Case {
    std::vector<std::string> args;
    int exit;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{"--tods", kFeed, "--week", "2026-03-04", "--runs", "1,2"}, 2, "--runs excludes --tods"},
      {{"--tods", kFeed}, 2, "--tods needs --week DATE (YYYY-MM-DD)"},
      {{"--tods", kFeed, "--week", "4.3.2026"}, 2, "--week: \"4.3.2026\" is not a date"},
      {{"--week", "2026-03-04"}, 2, "--week requires --tods"},
      {{"--runs", "5", "--report", "tods"}, 2, "--report tods writes the assignments of a feed"},
      {{"--tods", kFeed, "--week", "2026-03-04", "--report", "tods", "--run-file", "Mo=x"},
       2,
       "--run-file does not go with it"},
      {{"--tods", "/nonexistent/feed", "--week", "2026-03-04"},
       1,
       "quorvel-calc: /nonexistent/feed: the feed does not exist (a folder or a zip file)\n"},
      {{"--tods", QUORVEL_SOURCE_DIR "/tods", "--week", "2026-03-04"},
       1,
       "quorvel-calc: " QUORVEL_SOURCE_DIR "/tods/run_events.txt: the feed has no run_events.txt"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.args), c.exit) << c.args[0] << " " << err;
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
    EXPECT_TRUE(out.empty());
  }
}

TEST_F(TodsCommandTest, SignupSheetReadsTheFeedWhereNoRunFileIsGiven) {
  ASSERT_EQ(RunWeek({"--report", "assignment"}), 0) << err;
  const std::vector<std::string> lines = Lines(out);
  // Monday's first working combination drives the earliest run of Monday.
  const auto monday = std::find(lines.begin(), lines.end(), "Assignments for Mo:");
  ASSERT_NE(monday, lines.end()) << out;
  EXPECT_NE(out.find(": 102  04:50 MAIN ST, NORTH - 12:10 NORTH GARAGE\r\n"), std::string::npos);

  // The run files written, named for every day, give the same signup sheet.
  const std::string runs = Path("runs");
  ASSERT_EQ(RunWeek({"--write-run-files", runs, "--report", "signup"}), 0) << err;
  const std::string fromFeed = out;
  // Giving the feed's own totals by hand leaves the source of the run lines as the one difference
  // between the two sheets.
  std::vector<std::string> args = {"--runs", "5,5,2,5,4,2,1", "--report", "signup"};
  for (const char* day : {"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"}) {
    args.push_back("--run-file");
    args.push_back(std::string(day) + "=" + runs + "/" + day + ".txt");
  }
  ASSERT_EQ(Run(args), 0) << err;
  EXPECT_EQ(out, fromFeed);

  // A run file named for one day stands for the feed on that day only.
  testing::WriteAll(Path("tu.txt"), "T1\r\nT2\r\nT3\r\nT4\r\nT5\r\n");
  // Tuesday has five runs and the file five lines. Monday, which has no file, must still show the
  // feed's run 102.
  ASSERT_EQ(RunWeek({"--report", "signup", "--run-file", "Tu=" + Path("tu.txt")}), 0) << err;
  EXPECT_NE(out.find("    Tu: T1\r\n"), std::string::npos);
  EXPECT_NE(out.find("    Mo: 102  04:50 MAIN ST"), std::string::npos);
}

// Run files already there stop the run, named, with nothing written (no other day's file, no
// report); --force replaces them, and a link in a file's place is replaced, not written
// through.
TEST_F(TodsCommandTest, RunFilesAlreadyThereAreReplacedOnlyWithForce) {
  const std::string runs = Path("runs");
  std::filesystem::create_directories(runs);
  testing::WriteAll(runs + "/Mo.txt", "hand-edited\r\n");
  testing::WriteAll(Path("elsewhere.txt"), "elsewhere\r\n");
  std::filesystem::create_symlink(Path("elsewhere.txt"), runs + "/Tu.txt");
  ASSERT_EQ(RunWeek({"--write-run-files", runs, "--report", "signup"}), 1);
  EXPECT_EQ(err, "quorvel-calc: " + runs + "/Mo.txt, " + runs +
                     "/Tu.txt exist already; no run file was written (use --force to replace "
                     "them)\n");
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(testing::ReadAll(runs + "/Mo.txt"), "hand-edited\r\n");
  EXPECT_FALSE(std::filesystem::exists(runs + "/We.txt"));

  ASSERT_EQ(RunWeek({"--write-run-files", runs, "--report", "signup", "--force"}), 0) << err;
  EXPECT_EQ(testing::ReadAll(runs + "/Mo.txt").rfind("102  04:50 MAIN ST", 0), 0u);
  EXPECT_FALSE(std::filesystem::is_symlink(runs + "/Tu.txt"));
  EXPECT_EQ(testing::ReadAll(Path("elsewhere.txt")), "elsewhere\r\n");
  EXPECT_TRUE(std::filesystem::exists(runs + "/Su.txt"));
  // Without a report, --force goes with --write-run-files alone.
  EXPECT_EQ(RunWeek({"--write-run-files", runs, "--force"}), 0) << err;
}

// Each weekday's (label, run id) pairs in the order of the assignment list, from that list and
// from employee_run_dates.txt.
using DayDeals = std::map<std::string, std::vector<std::pair<std::string, std::string>>>;

// Reads fixed columns: a label padded to seven characters, a colon and a space, then the run id up
// to the next double space. In "DOE, JA: 102  04:50" the double space is at 12, so the id is the
// three characters from 9. A day heading sets the date for the lines after it.
DayDeals FromAssignmentList(const std::string& text, const std::vector<std::string>& dates) {
  DayDeals deals;
  const std::vector<std::string> days = {"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};
  std::string date;
  for (const std::string& line : Lines(text)) {
    for (std::size_t d = 0; d < 7; ++d)
      if (line == "Assignments for " + days[d] + ":") date = dates[d];
    // The length test comes first because substr throws when its start lies past the end of the
    // line. An OFF line has no run to pair.
    if (line.size() < 10 || line.substr(7, 2) != ": " || line.substr(9) == "OFF") continue;
    std::string label = line.substr(0, 7);
    // For an all-blank label npos + 1 wraps to 0, and the label becomes empty.
    label.erase(label.find_last_not_of(' ') + 1);
    // Without a double space find gives npos, and the count is then large enough to take the rest
    // of the line.
    deals[date].emplace_back(label, line.substr(9, line.find("  ", 9) - 9));
  }
  return deals;
}

// Read back with the feed's own CSV reader.
DayDeals FromEmployeeRunDates(const std::string& file) {
  DayDeals deals;
  std::string problem;
  const auto folder = OpenFeed(fs::path(file).parent_path().string(), problem);
  const auto source = folder ? folder->Open(fs::path(file).filename().string(), problem) : nullptr;
  EXPECT_TRUE(source) << problem;
  if (!source) return deals;
  constexpr std::array<std::string_view, 4> kColumns{"date", "service_id", "run_id", "employee_id"};
  CsvReader reader(*source, file, kColumns);
  EXPECT_EQ(reader.ReadHeader(), std::nullopt);
  while (reader.Next())
    deals[std::string(reader.Field(0))].emplace_back(reader.Field(3), reader.Field(2));
  EXPECT_EQ(reader.problem(), std::nullopt);
  return deals;
}

TEST_F(TodsCommandTest, EmployeeRunDatesDealAsTheAssignmentList) {
  const std::vector<std::string> dates = {"20260302", "20260303", "20260304", "20260305",
                                          "20260306", "20260307", "20260308"};
  testing::WriteAll(Path("names.txt"), "DOE, JANE\r\nROE\r\n\"Q\" SMITH\r\nLEE\r\nKIM\r\nPARK\r\n");
  for (const std::vector<std::string>& names :
       {std::vector<std::string>{}, std::vector<std::string>{"--names", Path("names.txt")}}) {
    std::vector<std::string> args = {"--first-combo", "7", "--first-extra", "3"};
    args.insert(args.end(), names.begin(), names.end());
    auto with = [&args](std::vector<std::string> more) {
      more.insert(more.end(), args.begin(), args.end());
      return more;
    };
    const std::string file = Path("employee_run_dates.txt");
    // The second pass writes to the same path, and a report is refused where the file already
    // holds data.
    fs::remove(file);
    ASSERT_EQ(RunWeek(with({"--report", "tods", "--output", file})), 0) << err;
    const std::string rows = testing::ReadAll(file);
    // Both reports get the same --first-combo, --first-extra and names, without which their labels
    // could not be expected to agree.
    ASSERT_EQ(RunWeek(with({"--report", "assignment"})), 0) << err;
    const DayDeals expected = FromAssignmentList(out, dates);

    EXPECT_EQ(rows.substr(0, 36), "date,service_id,run_id,employee_id\r\n");
    // The pairs of a day are compared in sequence, so the rows must also keep the order of the
    // list.
    EXPECT_EQ(FromEmployeeRunDates(file), expected) << rows;
    std::size_t total = 0;
    for (const auto& [date, deals] : expected) total += deals.size();
    EXPECT_EQ(total, 24u);  // every run of the week once: 5+5+2+5+4+2+1
    // One line more than the deals, for the header.
    EXPECT_EQ(Lines(rows).size(), total + 1);
    if (!names.empty()) {
      // Labels are cut to seven characters as in the list. The comma in one and the quotes in the
      // other force CSV quoting, with inner quotes doubled.
      EXPECT_NE(rows.find(",\"DOE, JA\"\r\n"), std::string::npos) << rows;
      EXPECT_NE(rows.find(",\"\"\"Q\"\" SMI\"\r\n"), std::string::npos) << rows;
    }
    // Checks a service_id, which the comparison of deals leaves out.
    EXPECT_NE(rows.find("20260304,HOL,401,"), std::string::npos) << rows;
  }
}

TEST_F(TodsCommandTest, EmployeeRunDatesGoThroughTheReportChannel) {
  const std::string file = Path("erd.txt");
  testing::WriteAll(file, "keep me");
  // The refusal must come before anything is written: the old content is still there afterwards,
  // and --force then replaces it.
  EXPECT_EQ(RunWeek({"--report", "tods", "--output", file}), 1);
  EXPECT_EQ(testing::ReadAll(file), "keep me");
  EXPECT_NE(err.find(file + " already holds data"), std::string::npos) << err;
  ASSERT_EQ(RunWeek({"--report", "tods", "--output", file, "--force"}), 0) << err;
  EXPECT_EQ(testing::ReadAll(file).substr(0, 10), "date,servi");

  testing::WriteAll(Path("short.txt"), "ANN\r\n");
  // One name cannot cover the week's assignments, so the report fails with exit code 1.
  EXPECT_EQ(RunWeek({"--report", "tods", "--names", Path("short.txt")}), 1);
  EXPECT_NE(err.find("Out of data in the name list file."), std::string::npos) << err;
}

// quorvel-calc started as it is installed: a feed that is a file is read by the zip module, and
// without a loadable zip module such a feed is a problem that names the feed and the module.
TEST_F(TodsCommandTest, AZipFeedNeedsTheZipModule) {
  const std::string zip = Path("feed.zip");
  testing::WriteAll(zip, std::string("PK\x05\x06", 4) + std::string(18, '\0'));  // no entry
  const std::string modules =
      fs::path(QUORVEL_CALC).parent_path().string() + "/../lib/quorvel/modules/";
  struct Case {
    std::string module;  // QUORVEL_ZIP_MODULE, empty for the installed one
    std::string message;
  };
  const std::string cannot = "quorvel-calc: " + zip + ": zip feeds cannot be read: the zip " +
                             "module could not be loaded (";
  const Case cases[] = {
      {"", "quorvel-calc: " + zip + ":run_events.txt: the feed has no run_events.txt\n"},
      {Path("missing.so"), cannot + Path("missing.so") +
                               ": cannot open shared object file: No such file or directory)\n"},
      {zip, cannot + zip + ": "},
      {modules + "quorvel-xlsx.so", cannot + modules + "quorvel-xlsx.so: not a zip module)\n"},
  };
  for (const Case& c : cases) {
    const std::string run =
        "QUORVEL_ZIP_MODULE='" + c.module +
        "' '" QUORVEL_CALC "' --settings '" QUORVEL_SOURCE_DIR "/QRVLWIN.INI' --tods '" + zip +
        "' --week 2026-03-04 >'" + Path("out.txt") + "' 2>'" + Path("err.txt") + "'";
    EXPECT_EQ(WEXITSTATUS(std::system(run.c_str())), kExitFailure) << c.module;
    const std::string shown = testing::ReadAll(Path("err.txt"));
    EXPECT_EQ(shown.substr(0, c.message.size()), c.message) << c.module;
    EXPECT_EQ(testing::ReadAll(Path("out.txt")), "") << c.module;
  }
}

}  // namespace
}  // namespace quorvel
