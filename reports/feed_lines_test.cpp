// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A feed's run lines behind the run file streams: an empty day box reads them, a named file
// still wins, lines are cut as any run line is, and running out names the feed.
#include <memory>

#include "tests/support/report_test_support.hpp"
#include "tods/tods_week.hpp"

namespace quorvel::testing {
namespace {

class FeedLinesTest : public ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    Calculate({2, 0, 0, 0, 0, 0, 0});  // two extras on Monday
    auto week = std::make_shared<TodsWeek>();
    week->source = "feed/run_events.txt";
    week->dates = {0, 20260302, 20260303, 20260304, 20260305, 20260306, 20260307, 20260308};
    // 80 characters, the last twenty past what a run line keeps; an accented letter among them.
    auto text = std::make_shared<TodsText>();
    const std::string first = "1  05:00 \xC3\x89" + std::string(56, 'A') + std::string(20, 'z');
    week->runs[1] = {{text->Keep("WK"), text->Keep("1"), text->Keep(first)},
                     {text->Keep("WK"), text->Keep("2"), text->Keep("2  06:00 B - 14:00 B")}};
    week->text = text;
    request.FeedWeek = week;
    feed = week;
  }
  std::shared_ptr<TodsWeek> feed;
};

TEST_F(FeedLinesTest, AnEmptyDayBoxReadsTheFeedCutTo66Characters) {
  const auto lines = Lines(ProduceFile(ReportKind::Assignment));
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[2], "X1     : 1  05:00 \xC3\x89" + std::string(56, 'A'));
  EXPECT_EQ(lines[3], "X2     : 2  06:00 B - 14:00 B");
  EXPECT_TRUE(dialogue.messages.empty());

  WriteAll(File("mo.txt"), "FILE 1\r\nFILE 2\r\n");
  request.RunInfoFiles[1] = File("mo.txt").string();
  EXPECT_EQ(Lines(ProduceFile(ReportKind::Assignment))[2], "X1     : FILE 1");
}

TEST_F(FeedLinesTest, RunningOutOfFeedLinesNamesTheFeed) {
  Calculate({3, 0, 0, 0, 0, 0, 0});
  const auto lines = Lines(ProduceFile(ReportKind::Signup));
  EXPECT_EQ(Messages(),
            (std::vector<std::string>{"Out of data in the run information file for Mo\r\n"
                                      "(feed/run_events.txt)."}));
  EXPECT_EQ(ProduceFile(ReportKind::EmployeeRunDates),
            "date,service_id,run_id,employee_id\r\n20260302,WK,1,X1\r\n20260302,WK,2,X2\r\n");
}

TEST_F(FeedLinesTest, EmployeeRunDatesStopAfterACompleteItem) {
  const std::string header = "date,service_id,run_id,employee_id\r\n";
  dialogue.stop = true;  // left from before: the writer clears it when it starts
  EXPECT_EQ(ProduceFile(ReportKind::EmployeeRunDates),
            header + "20260302,WK,1,X1\r\n20260302,WK,2,X2\r\n");
  dialogue.onEvents = [this] { dialogue.stop = true; };
  EXPECT_EQ(ProduceFile(ReportKind::EmployeeRunDates), header + "20260302,WK,1,X1\r\n");
}

}  // namespace
}  // namespace quorvel::testing
