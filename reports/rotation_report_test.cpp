// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The rotation report through the channel: the grid, CSV rows or JSON object, the same bytes
// to a file and to the clipboard, the printer's pages, Stop after a complete line, and nothing
// to report without a roster.
#include "rotation/rotation_report.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>

#include "tests/support/report_test_support.hpp"

namespace quorvel::testing {
namespace {

class RotationReportTest : public ReportTest {
 protected:
  // Two lines of "E" and "L" shifts: free weekend on line 1.
  std::shared_ptr<rotation::RotationReport> Roster(rotation::RotationFormat format) {
    auto r = std::make_shared<rotation::RotationReport>();
    rotation::RotationProblem& p = r->problem;
    p.lines = 2;
    p.shifts = {{"E", 360, 480, 1, 7}, {"L", 840, 480, 1, 7}};
    p.requirement = {{1, 1, 1, 0, 0, 0, 1}, {0, 0, 0, 1, 1, 1, 0}};
    p.maxOff = 14;
    r->answer = rotation::SolveRotation(p);
    EXPECT_EQ(r->answer.status, rotation::RotationStatus::Found);
    r->start = rotation::ParseRotationStart("2027-03-03");
    r->format = format;
    return r;
  }
};

TEST_F(RotationReportTest, GridFileAndClipboardHoldTheSameLines) {
  request.Rotation = Roster(rotation::RotationFormat::Grid);
  const std::string file = ProduceFile(ReportKind::Rotation);
  const auto lines = Lines(file);
  ASSERT_GE(lines.size(), 4u) << file;
  EXPECT_EQ(lines[0], "Line  Week of     Mo Tu We Th Fr Sa Su  Days  Weekend");
  EXPECT_EQ(lines[1].substr(0, 12), "   1  2027-0");
  EXPECT_NE(file.find("2027-03-01"), std::string::npos);  // the Monday of line 1's week
  EXPECT_NE(file.find("2027-03-08"), std::string::npos);
  EXPECT_NE(file.find("Longest stretch without one"), std::string::npos);
  EXPECT_EQ(lines, rotation::RotationReportLinesOf(*request.Rotation));

  EXPECT_EQ(Produce(ReportKind::Rotation, ReportDestination::Clipboard), ReportEnding::Written);
  EXPECT_EQ(dialogue.clipboard.text, file);
  EXPECT_EQ(Produce(ReportKind::Rotation, ReportDestination::Printer), ReportEnding::Written);
  ASSERT_FALSE(dialogue.printer.pages.empty());
  EXPECT_EQ(dialogue.printer.pages[0], lines);
}

TEST_F(RotationReportTest, CsvAndJsonFormats) {
  request.Rotation = Roster(rotation::RotationFormat::Csv);
  const auto csv = Lines(ProduceFile(ReportKind::Rotation));
  ASSERT_EQ(csv.size(), 3u);
  EXPECT_EQ(csv[0], "Line,Week of,Mo,Tu,We,Th,Fr,Sa,Su,Days,Free weekend");
  EXPECT_EQ(csv[1].substr(0, 13), "1,2027-03-01,");

  request.Rotation = Roster(rotation::RotationFormat::Json);
  const auto json = Lines(ProduceFile(ReportKind::Rotation));
  ASSERT_EQ(json.size(), 1u);
  const auto j = nlohmann::json::parse(json[0]);
  EXPECT_EQ(j["status"], "found");
  ASSERT_EQ(j["lines"].size(), 2u);
  int late = 0;
  for (const auto& line : j["lines"]) late += int(std::count(line.begin(), line.end(), "L"));
  EXPECT_EQ(late, 3);
}

TEST_F(RotationReportTest, StopEndsAfterACompleteLineAndNoRosterIsNothingToReport) {
  request.Rotation = Roster(rotation::RotationFormat::Grid);
  int items = 0;
  dialogue.onEvents = [&] { dialogue.stop = ++items == 2; };
  EXPECT_EQ(Produce(ReportKind::Rotation, ReportDestination::Clipboard), ReportEnding::Stopped);
  EXPECT_EQ(Lines(dialogue.clipboard.text).size(), 2u);

  request.Rotation = nullptr;
  EXPECT_EQ(Produce(ReportKind::Rotation), ReportEnding::NothingToReport);
}

}  // namespace
}  // namespace quorvel::testing
