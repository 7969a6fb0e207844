// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// quorvel-calc's rotation options: the JSON answer other tools read (checked back against the
// rules), the exit statuses, the week's lines, dates, and the usage errors.
#include "cli/rotation_command.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <nlohmann/json.hpp>

#include "rotation/rotation_check.hpp"
#include "tests/support/calc_test_fixture.hpp"

namespace quorvel {
namespace {

using RotationCommand = CalcCommandFixture;

// It ends in a slash, so the tests append a bare file name. The literal joins onto
// QUORVEL_SOURCE_DIR when compiled, which works only while that macro is a string literal.
const std::string kData = QUORVEL_SOURCE_DIR "/tests/data/rotation/";

// The JSON lines back into a grid of the instance's shift names.
rotation::Grid GridOf(const nlohmann::json& lines, const rotation::RotationProblem& p) {
  // The cells go in row by row with nothing between the lines, so a roster of 9 lines becomes 63
  // entries, and the weekday of an entry is its index modulo 7.
  rotation::Grid g;
  for (const auto& line : lines)
    for (const auto& cell : line) {
      // Zero stands for a day off, and the shift at index s is stored as s + 1, so the first shift
      // is 1. A cell that matches no shift name also stays 0, which is why the roster test checks
      // the spelling of the cells before it uses this grid.
      std::int8_t v = 0;
      for (std::size_t s = 0; s < p.shifts.size(); ++s)
        if (cell == p.shifts[s].name) v = std::int8_t(s + 1);
      g.push_back(v);
    }
  return g;
}

// The roster is not compared with a stored answer, since more than one may meet the rules. The
// test checks its shape and cell names, then reads the instance again and lets CheckRotation look
// for broken rules; an empty result means there are none.
TEST_F(RotationCommand, JsonRosterOfAnInstanceMeetsItsRules) {
  ASSERT_EQ(Run({"--rotation", kData + "Example2.txt", "--json"}), 0) << err;
  const auto j = nlohmann::json::parse(out);
  EXPECT_EQ(j["status"], "found");
  // The reason is a JSON null when a roster is found and a string otherwise; the exit status test
  // reads it as a string.
  EXPECT_TRUE(j["reason"].is_null());
  ASSERT_EQ(j["lines"].size(), 9u);
  for (const auto& line : j["lines"]) {
    ASSERT_EQ(line.size(), 7u);
    for (const auto& cell : line)
      EXPECT_TRUE(cell == "D" || cell == "A" || cell == "N" || cell == "-");
  }
  const auto read = rotation::ReadRotationInstance(testing::ReadAll(kData + "Example2.txt"));
  // This has to be an ASSERT, because the next statement dereferences the problem.
  ASSERT_TRUE(read.problem);
  EXPECT_TRUE(rotation::CheckRotation(*read.problem, GridOf(j["lines"], *read.problem)).empty());
}

// Each row is one command line with its expected exit status and a piece of its message. Rows with
// a JSON status are answered on standard output as JSON; the others are checked as plain text.
TEST_F(RotationCommand, ExitStatusSaysFoundNoneUndecidedOrUsage) {
  struct Row {
    std::vector<std::string> args;
    int status;
    const char* json;  // the "status", or empty for no JSON
    const char* text;  // in the output or the error
  };
  // The first row fails by arithmetic alone: 18 days off make four blocks of 4 with 2 left over. A
  // time limit of 0 gives an undecided answer, not a refusal. Of the two dates, 2027-02-30 has the
  // right form but no such day, while +202-03-01 has the right length but a sign where a digit
  // belongs.
  const Row rows[] = {
      {{"--rotation", kData + "Example1.txt", "--json", "--min-off", "4", "--max-off", "4"},
       kExitNoRotation,
       "none",
       "the days off cannot all be in blocks of exactly 4: 18 days off is not a multiple of 4"},
      {{"--rotation", kData + "Example20.txt", "--json", "--time-limit", "0"},
       kExitUndecided,
       "undecided",
       "time limit"},
      {{"--rotation", kData + "Example1.txt", "--weekend-rule", "3/2"},
       kExitUsage,
       "",
       "--weekend-rule takes K/N"},
      {{"--rotation", kData + "Example1.txt", "--rotation-start", "2027-02-30"},
       kExitUsage,
       "",
       "--rotation-start takes a date"},
      {{"--rotation", kData + "Example1.txt", "--rotation-start", "+202-03-01"},
       kExitUsage,
       "",
       "--rotation-start takes a date"},
      {{"--runs", "5,5,5,5,5", "--fixed-lines"}, kExitUsage, "", "--fixed-lines"},
      {{"--runs", "5,5,5,5,5", "--max-work", "5"}, kExitUsage, "", "need --rotation"},
      {{"--rotation", kData + "Example1.txt", "--runs", "5"}, kExitUsage, "", "excludes"},
      {{"--rotation", Path("missing.txt")}, kExitFailure, "", "cannot read the rotation"},
  };
  for (const Row& r : rows) {
    const int status = Run(r.args);
    EXPECT_EQ(status, r.status) << r.args.back() << ": " << err;
    // This reads the first character, so a row without JSON must hold an empty string and not a
    // null pointer.
    if (*r.json) {
      const auto j = nlohmann::json::parse(out);
      EXPECT_EQ(j["status"], r.json);
      // The lines are still there as an empty array when no roster was found, so a reader can loop
      // over them whatever the status.
      EXPECT_TRUE(j["lines"].empty());
      EXPECT_NE(j["reason"].get<std::string>().find(r.text), std::string::npos) << j["reason"];
    } else {
      // The two streams are joined because a row does not say which of them carries its message.
      EXPECT_NE((out + err).find(r.text), std::string::npos) << r.args.back() << ": " << err;
    }
  }
}

// Fixed lines may change the order of the week's combinations but not how many there are of each.
// The test counts the lines by their days off and compares the counts with those of the same runs
// calculated without a rotation.
TEST_F(RotationCommand, FixedLinesOfTheWeekKeepItsCombinations) {
  // 13 Saturday-Sunday, and weekday-off combinations that some can close on.
  ASSERT_EQ(
      Run({"--runs", "20,22,22,22,20,12,10", "--rotation-from-week", "--fixed-lines", "--json"}), 0)
      << err;
  // The first answer must be parsed before the second Run, which puts its own output into the same
  // string.
  const auto rotation = nlohmann::json::parse(out);
  ASSERT_EQ(Run({"--runs", "20,22,22,22,20,12,10", "--json"}), 0);
  const auto week = nlohmann::json::parse(out);
  // Both maps are keyed by the days off as digits in ascending order, 1 for Monday to 7 for
  // Sunday, so a Saturday-Sunday line is "67" and matches the number 67 in the week's JSON.
  std::map<std::string, int> daysOff, fromWeek;
  const char* const days = "1234567";
  for (const auto& line : rotation["lines"]) {
    std::string off;
    for (int d = 0; d < 7; ++d)
      if (line[std::size_t(d)] == "-") off += days[d];
    ++daysOff[off];
  }
  // Patterns with a count of zero are left out, since no line produces a key for them and the maps
  // would otherwise differ.
  for (const auto& c : week["CombinationCount"])
    if (c["count"] > 0) fromWeek[std::to_string(c["pattern"].get<int>())] = c["count"];
  EXPECT_EQ(daysOff, fromWeek);
}

TEST_F(RotationCommand, AWeekThatCannotTurnSaysWhichDaysNoLineBridges) {
  // Seven Saturday-Sunday lines and four weekday ones: none can close on a weekend line.
  EXPECT_EQ(Run({"--runs", "10,10,10,10,10,4,4", "--rotation-from-week", "--fixed-lines"}),
            kExitNoRotation);
  // A line off on Thursday and Friday works Saturday and Sunday, and a weekend line after it works
  // Monday to Friday: 2 + 5 = 7 days in a row. An earlier first day off makes the stretch longer.
  EXPECT_NE(out.find("no combination bridges the lines with a first day off on Thursday or "
                     "earlier and those with it on Saturday without 7 working days in a row"),
            std::string::npos)
      << out;
  // Without fixed lines, the same days off are shared out differently.
  EXPECT_EQ(Run({"--runs", "10,10,10,10,10,4,4", "--rotation-from-week", "--json"}), 0) << err;
  const auto j = nlohmann::json::parse(out);
  // The seven weekend lines and the four weekday ones make 11, and with five worked days in each
  // line that is 55 of the week's 58 runs.
  ASSERT_EQ(j["lines"].size(), 11u);
  for (const auto& line : j["lines"]) EXPECT_EQ(std::count(line.begin(), line.end(), "work"), 5);
}

// With runs in the thousands the roster is checked by its totals: as many lines as combinations,
// five worked days in each line, and the right cover on each weekday.
TEST_F(RotationCommand, ABigWeekTurnsOnItsWorkweek) {
  const std::string runs = "4150,4100,4200,4150,4120,2700,2100";
  ASSERT_EQ(Run({"--runs", runs, "--json"}), 0);
  const auto week = nlohmann::json::parse(out);
  ASSERT_EQ(Run({"--runs", runs, "--rotation-from-week", "--json"}), 0) << err;
  const auto j = nlohmann::json::parse(out);
  ASSERT_EQ(j["lines"].size(), week["TotalCombinations"].get<std::size_t>());
  // The braces set the seven counters to zero; without them the sums below would start from
  // indeterminate values.
  std::array<int, 7> worked{};
  for (const auto& line : j["lines"]) {
    ASSERT_EQ(std::count(line.begin(), line.end(), "work"), 5);
    for (std::size_t d = 0; d < 7; ++d) worked[d] += line[d] == "work";
  }
  // Every day worked by as many lines as the combinations cover: the runs less the extras.
  for (std::size_t d = 0; d < 7; ++d)
    EXPECT_EQ(worked[d], week["DailyRuns"][d].get<int>() - week["ExtrasPerDay"][d].get<int>()) << d;
  // Six is the longest stretch accepted here, in keeping with the refusal of 7 working days in a
  // row in the test before.
  EXPECT_LE(j["longestWork"].get<int>(), 6);
}

TEST_F(RotationCommand, RotationStartDatesEachLinesWeek) {
  ASSERT_EQ(Run({"--rotation", kData + "Example6.txt", "--rotation-start", "2027-01-06"}), 0)
      << err;
  EXPECT_NE(out.find("   1  2027-01-04  "), std::string::npos) << out;  // that week's Monday
  EXPECT_NE(out.find("   7  2027-02-15  "), std::string::npos) << out;
  EXPECT_NE(out.find("Longest stretch without one"), std::string::npos);
}

TEST_F(RotationCommand, ReportRotationGoesThroughTheReportChannel) {
  const std::string file = Path("ROSTER.CSV");
  ASSERT_EQ(Run({"--rotation", kData + "Example6.txt", "--report", "rotation", "--rotation-format",
                 "csv", "--output", file}),
            0)
      << err;
  const std::string csv = testing::ReadAll(file);
  // The 45 characters are the 43 of the heading and its CR LF, so the line ending is checked too.
  EXPECT_EQ(csv.substr(0, 45), "Line,Mo,Tu,We,Th,Fr,Sa,Su,Days,Free weekend\r\n");
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 8);  // heading and 7 lines, CR LF each
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\r'), 8);
  // An existing file is left alone without --force; none is still written and said.
  EXPECT_EQ(Run({"--rotation", kData + "Example6.txt", "--report", "rotation", "--output", file}),
            kExitFailure);
  EXPECT_EQ(testing::ReadAll(file), csv);
  // With --force the file that held a roster now holds the refusal, and the exit status still says
  // that no rotation was found. Writing the report successfully does not turn it into 0.
  EXPECT_EQ(Run({"--runs", "10,10,10,10,10,4,4", "--rotation-from-week", "--fixed-lines",
                 "--report", "rotation", "--output", file, "--force"}),
            kExitNoRotation);
  EXPECT_EQ(testing::ReadAll(file).substr(0, 30), "No rotation meets the rules.\r\n");
  // The pairing is checked both ways: --report rotation needs a rotation to report, and a rotation
  // does not go with another kind of report.
  EXPECT_EQ(Run({"--runs", "5", "--report", "rotation"}), kExitUsage);
  EXPECT_EQ(Run({"--rotation", kData + "Example6.txt", "--report", "summary"}), kExitUsage);
}

}  // namespace
}  // namespace quorvel
