// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// quorvel-calc: options, JSON figures of the worked examples, errors and exit codes.
#include "calc_command.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "text/version.hpp"

namespace quorvel {
namespace {

// Runs quorvel-calc inside the test process and checks what comes back: the exit code, standard
// output and standard error of a RunCalc call. The tests build an argument list and pass it to
// Calc, which gathers the three results into an Outcome. Successful --json runs are parsed and
// compared by key, while text, help and errors are searched for fragments. Tests that need fixed
// rankings name the file from AscendingSettings, and the others read the settings file in the
// source tree directly.
const std::string kSettings = std::string(QUORVEL_SOURCE_DIR) + "/QRVLWIN.INI";

// The shipped file with every ranking in ascending code order, as the worked examples assume.
std::string AscendingSettings() {
  // Removed when the test process ends, so that runs leave nothing in the temporary folder.
  struct ScratchFile {
    // The path is the only state. Whoever holds this object owns the file on disk, so a copy or a
    // temporary would delete it too early.
    std::string path;
    ~ScratchFile() { std::filesystem::remove(path); }
  };
  // The static is initialised on the first call, and later calls in the process return the same
  // path. The lambda returns a plain string, not a ScratchFile, so no temporary's destructor
  // removes the file.
  static const ScratchFile file{[] {
    std::ifstream in(kSettings, std::ios::binary);
    std::vector<std::string> data;
    // Blank lines and lines that begin with a quotation mark are dropped first, because the
    // indexes below count only the lines that remain. Binary mode keeps the CR at the end of each
    // line, which is why a blank line can arrive as a lone "\r".
    for (std::string line; std::getline(in, line);)
      if (line != "\r" && !line.empty() && line.front() != '"') data.push_back(line);
    // The rankings for workweeks 4, 5 and 6 follow one another from index 14 of the kept lines.
    // The step adds the size of the set just written before w goes up; with the two swapped, the
    // next block would start at the wrong line.
    for (int w = 4, first = 14; w <= 6; first += static_cast<int>(PatternSet(w).size()), ++w) {
      const auto set = PatternSet(w);
      // Each replacement carries its own CR, since the line it overwrites had one and the writer
      // below adds only LF.
      for (std::size_t i = 0; i < set.size(); ++i) data[first + i] = std::to_string(set[i]) + "\r";
    }
    // One file per test process: ctest runs the tests of this file side by side.
    const std::string p = (std::filesystem::temp_directory_path() /
                           ("quorvel_ascending_" + std::to_string(getpid()) + ".ini"))
                              .string();
    std::ofstream out(p, std::ios::binary);
    // The stream is closed when the lambda returns, so the file is complete before any caller gets
    // its path.
    for (const auto& l : data) out << l << "\n";
    return p;
  }()};
  return file.path;
}

struct Outcome {
  int code;
  std::string out, err;
};

// Takes its arguments by value so that it can put the program name in front, where argv[0]
// belongs.
Outcome Calc(std::vector<std::string> args) {
  args.insert(args.begin(), "quorvel-calc");
  std::vector<const char*> argv;
  // The pointers lead into the strings of args, so args must not change from here until RunCalc
  // returns. The insertion above has to come first.
  for (const auto& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  const int code = RunCalc(static_cast<int>(argv.size()), argv.data(), out, err);
  return {code, out.str(), err.str()};
}

// The figures check by hand: 58 runs are 11 combinations of 5 days plus 3 extras. On Tuesday the
// patterns 12 and 23 are off, so 11 - 2 = 9 work, and one extra makes the 10 runs. On Saturday 11
// - 7 = 4 work, with no extra. The whole string is compared because parsing would lose the order
// of the keys.
TEST(QuorvelCalc, JsonHasTheFixedKeysInOrder) {
  const Outcome o = Calc({"--settings", kSettings, "--runs", "10,10,10,10,10,4,4", "--json"});
  ASSERT_EQ(o.code, 0) << o.err;
  EXPECT_EQ(
      o.out,
      "{\"WorkweekLength\":5,\"MaximizeConsecutive\":0,\"ExtraDayPriority\":\"3241567\","
      "\"DailyRuns\":[10,10,10,10,10,4,4],\"TotalRuns\":58,\"TotalCombinations\":11,"
      "\"TotalExtras\":3,\"CombinationCount\":[{\"pattern\":67,\"days\":\"Sa/Su\",\"count\":7},"
      "{\"pattern\":12,\"days\":\"Mo/Tu\",\"count\":1},{\"pattern\":23,\"days\":\"Tu/We\","
      "\"count\":1},{\"pattern\":34,\"days\":\"We/Th\",\"count\":1},{\"pattern\":45,\"days\":"
      "\"Th/Fr\",\"count\":1}],\"ExtrasPerDay\":[0,1,1,1,0,0,0],\"BreakdownCount\":[11,0,0],"
      "\"BreakdownPercent\":[100,0,0],\"WorksheetPageCount\":2,\"SignupPageCount\":4,"
      "\"BestConsecutive\":11,\"ConsecutiveStrategy\":\"tables\"}\n");
}

// In each case the runs equal combinations times workweek plus extras, with 5 days where
// --workweek is not given: 7,7,7,7,7,3,3 makes 41 = 10 * 4 + 1.
TEST(QuorvelCalc, WorkedExamplesAsJson) {
  struct Case {
    std::vector<std::string> args;
    int combinations, extras;
    // Where it is an array, the first two numbers add up to the combinations and the third is
    // counted beside them: {0, 3, 1} belongs to 3 combinations. It is null for the 6-day week and
    // where there are no combinations.
    nlohmann::json breakdown;
  };
  const Case cases[] = {
      {{"--runs", "1,2,1,5,1,5,1", "--consecutive"}, 2, 6, {1, 1, 1}},
      {{"--runs", "1,2,1,5,1,5,1", "--no-consecutive"}, 2, 6, {0, 2, 1}},
      {{"--runs", "7,7,7,7,7,3,3", "--workweek", "4", "--consecutive"}, 10, 1, {9, 1, 0}},
      {{"--runs", "5,5,5,5,5,5,5", "--workweek", "6"}, 5, 5, nullptr},
      {{"--runs", "10"}, 0, 10, nullptr},
      {{"--runs", "3,3,0,3,3,3,3", "--priority", "7654321"}, 3, 3, {0, 3, 1}},
      {{"--runs", "2,2,2,2,2,3,2", "--consecutive"}, 3, 0, {3, 0, 0}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--settings", AscendingSettings(), "--json"});
    const Outcome o = Calc(args);
    SCOPED_TRACE(o.out + o.err);
    ASSERT_EQ(o.code, 0);
    const auto j = nlohmann::json::parse(o.out);
    EXPECT_EQ(j["TotalCombinations"], c.combinations);
    EXPECT_EQ(j["TotalExtras"], c.extras);
    EXPECT_EQ(j["BreakdownCount"], c.breakdown);
  }
  const auto j = nlohmann::json::parse(Calc({"--settings", AscendingSettings(), "--runs",
                                             "3,3,0,3,3,3,3", "--priority", "7654321", "--json"})
                                           .out);
  // The three extras fall on the days of the first three priority digits, 7, 6 and 5. Without them
  // Friday to Sunday have 2 runs each, and 3+3+0+3+2+2+2 = 15 is 3 combinations of 5 days.
  EXPECT_EQ(j["ExtrasPerDay"], nlohmann::json({0, 0, 0, 0, 1, 1, 1}));
  EXPECT_EQ(j["ExtraDayPriority"], "7654321");
}

// The 4-day week the exchange tables leave 453 consecutive combinations short of the best.
TEST(QuorvelCalc, BestConsecutiveOnRequestAndBesideTheTables) {
  // These runs add up to 17276, which is 4319 combinations of 4 days with nothing left over.
  const std::vector<std::string> week = {"--settings", AscendingSettings(),
                                         "--workweek", "4",
                                         "--runs",     "2873,2873,2873,2873,2873,993,1918"};
  struct Case {
    std::vector<std::string> args;
    int consecutive;
    const char* strategy;
    int breakdown1;
  };
  const Case cases[] = {
      {{"--consecutive"}, 1, "tables", 3413},
      {{"--consecutive", "--tables"}, 1, "tables", 3413},
      {{"--best-consecutive"}, 1, "best", 3866},
      {{"--no-consecutive", "--tables"}, 0, "tables", 2439},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = week;
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.push_back("--json");
    const Outcome o = Calc(args);
    SCOPED_TRACE(o.out + o.err);
    ASSERT_EQ(o.code, 0);
    const auto j = nlohmann::json::parse(o.out);
    EXPECT_EQ(j["MaximizeConsecutive"], c.consecutive);
    EXPECT_EQ(j["ConsecutiveStrategy"], c.strategy);
    EXPECT_EQ(j["BreakdownCount"][0], c.breakdown1);
    // The best possible figure is the same whichever strategy made the result. The tables reach
    // 3413 of it, and 3866 - 3413 = 453.
    EXPECT_EQ(j["BestConsecutive"], 3866);
  }
  // The text output shows the best possible only where the tables fall short of it.
  std::vector<std::string> args = week;
  args.insert(args.end(), {"--consecutive"});
  // The 90% is 3866 of 4319 combinations, rounded from 89.5.
  const Outcome shortOfBest = Calc(args);
  EXPECT_NE(shortOfBest.out.find("    Best possible            3866 90%"), std::string::npos)
      << shortOfBest.out;
  // The switch joins --consecutive in the same list. The result then reaches the best itself, so
  // the extra line must go.
  args.push_back("--best-consecutive");
  EXPECT_EQ(Calc(args).out.find("Best possible"), std::string::npos);
  // None for a 6-day workweek or without combinations.
  for (const char* runs : {"5,5,5,5,5,5,5", "10"}) {
    // The second character tells the two inputs apart: a comma means the seven-day list, run with
    // a 6-day week, and the 0 of "10" means the input too small for one 5-day combination.
    const auto j =
        nlohmann::json::parse(Calc({"--settings", kSettings, "--workweek",
                                    runs[1] == ',' ? "6" : "5", "--runs", runs, "--json"})
                                  .out);
    EXPECT_TRUE(j["BestConsecutive"].is_null()) << runs;
  }
}

TEST(QuorvelCalc, ColumnsForATerminal) {
  const Outcome o = Calc({"--settings", kSettings, "--runs", "10,10,10,10,10,4,4"});
  ASSERT_EQ(o.code, 0);
  EXPECT_NE(o.out.find("Combinations off"), std::string::npos);
  EXPECT_NE(o.out.find("Sa/Su 7"), std::string::npos);
  EXPECT_NE(o.out.find("Total runs per week    58"), std::string::npos);
  EXPECT_NE(o.out.find("\u00B7 Consecutive days off 11 100%"), std::string::npos);
  // Terminal output uses bare LF, so a CR left over from other text would show up here.
  EXPECT_EQ(o.out.find('\r'), std::string::npos);
}

// Usage errors give 2 and a settings file that cannot be opened gives 1. The run totals sit just
// outside the limits: 100000 is one above the largest, -1 is below 0, and eight values are one too
// many. For 3,0,2 only Mo and We need run files, because Tuesday has no runs.
TEST(QuorvelCalc, ErrorsAndExitCodes) {
  struct Case {
    std::vector<std::string> args;
    int code;
    const char* err;  // part of standard error
  };
  const Case cases[] = {
      {{"--priority", "1234560"}, 2, "The current extra-day priority sequence is invalid.\n"},
      {{"--priority", "123456"}, 2, "The current extra-day priority sequence is invalid.\n"},
      // Options that would do nothing together name each other.
      {{"--json", "--report", "summary"}, 2, "--json excludes --report"},
      {{"--report", "summary", "--json"}, 2, "--json excludes --report"},
      {{"--format", "pdf"}, 2, "--format requires --report"},
      {{"--output", "x.txt"}, 2, "--output requires --report"},
      {{"--run-file", "1=x.txt"}, 2, "--run-file requires --report"},
      {{"--force"}, 2, "--force requires --report or --write-run-files"},
      // A report of run lines without run files or a feed says what is missing.
      {{"--runs", "3,0,2", "--report", "signup"},
       2,
       "--report signup needs a run information file for each day with runs, but none is "
       "given for Mo, We: add --run-file DAY=FILE (or read a feed with --tods)"},
      {{"--runs", "3,0,2", "--report", "assignment", "--run-file", "Mo=x.txt"},
       2,
       "none is given for We:"},
      {{"--workweek", "7"}, 2, "--workweek"},
      {{"--runs", "1,2,x"}, 2, "--runs: \"x\" is not a run total"},
      {{"--runs", "100000"}, 2, "--runs"},
      {{"--runs", "-1"}, 2, "--runs"},
      {{"--runs", "1,2,3,4,5,6,7,8"}, 2, "at most seven"},
      {{"--bogus"}, 2, "--bogus"},
      {{"--settings", "/nonexistent/QRVLWIN.INI"},
       1,
       "Cannot start.  The settings file\nquorvel-calc: /nonexistent/QRVLWIN.INI\n"},
  };
  for (const Case& c : cases) {
    // The usual settings file comes first, so the case that names another one also shows that the
    // later --settings is used.
    std::vector<std::string> args = {"--settings", kSettings};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Outcome o = Calc(args);
    SCOPED_TRACE(o.err);
    EXPECT_EQ(o.code, c.code);
    EXPECT_NE(o.err.find(c.err), std::string::npos);
    // A failed command must leave standard output empty, so that a script reading it never takes
    // part of a result for a whole one.
    EXPECT_EQ(o.out, "");
    // Every line a script or a user sees says where it comes from.
    for (std::size_t at = 0; at < o.err.size(); at = o.err.find('\n', at) + 1)
      EXPECT_EQ(o.err.compare(at, 14, "quorvel-calc: "), 0) << o.err.substr(at);
  }
  EXPECT_EQ(Calc({"--help"}).code, 0);
  EXPECT_NE(Calc({"--help"}).out.find("--runs"), std::string::npos);
  // The manual page is made from --help: 80 columns, and none of the parser's own labels.
  const std::string help = Calc({"--help"}).out;
  for (std::size_t at = 0, end; at < help.size(); at = end + 1) {
    end = help.find('\n', at);
    // This has to stop the test before the loop steps on: with no line break found, end + 1 would
    // wrap round to 0 and the scan would start over without end.
    ASSERT_NE(end, std::string::npos);
    EXPECT_LE(end - at, 80u) << help.substr(at, end - at);
  }
  for (const char* label : {"TEXT", "INT", "Excludes", "Needs", "{", "[0 - "})
    EXPECT_EQ(help.find(label), std::string::npos) << label;
  EXPECT_NE(help.find("  -V, --version "), std::string::npos);
  EXPECT_EQ(Calc({"--version"}).out, "quorvel-calc " + std::string(kVersion) + "\n");
  EXPECT_EQ(Calc({"-V"}).out, Calc({"--version"}).out);
}

// Of the switches that contradict each other, the last one given counts, so a script can add
// to a base command; each given once more changes nothing.
TEST(QuorvelCalc, TheLastOfContradictingSwitchesCounts) {
  // The switches act on two separate values. --consecutive and --no-consecutive set only the first
  // and --tables only the strategy, while --best-consecutive sets both. That is why
  // --best-consecutive followed by --no-consecutive ends as 0 with "best".
  const struct {
    std::vector<std::string> switches;
    int consecutive;
    const char* strategy;
  } cases[] = {
      {{"--consecutive", "--no-consecutive"}, 0, "tables"},
      {{"--no-consecutive", "--consecutive"}, 1, "tables"},
      {{"--best-consecutive", "--tables"}, 1, "tables"},
      {{"--tables", "--best-consecutive"}, 1, "best"},
      {{"--best-consecutive", "--no-consecutive"}, 0, "best"},
      {{"--no-consecutive", "--best-consecutive"}, 1, "best"},
      {{"--consecutive", "--no-consecutive", "--consecutive", "--consecutive"}, 1, "tables"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"--settings", kSettings, "--runs", "10,10,10,10,10,4,4",
                                     "--json"};
    // The switches are appended in the order of the case, which is what the test is about; sorting
    // or merging them would make its pairs alike.
    args.insert(args.end(), c.switches.begin(), c.switches.end());
    const Outcome o = Calc(args);
    SCOPED_TRACE(testing::PrintToString(c.switches) + o.err);
    ASSERT_EQ(o.code, 0);
    const auto j = nlohmann::json::parse(o.out);
    EXPECT_EQ(j["MaximizeConsecutive"], c.consecutive);
    EXPECT_EQ(j["ConsecutiveStrategy"], c.strategy);
  }
}

}  // namespace
}  // namespace quorvel
