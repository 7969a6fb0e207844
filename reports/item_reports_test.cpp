// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The four item reports line by line: pages, footers, numbering, names, extras, the dealing of
// run lines, and what stays when a report ends early.
#include "tests/support/report_test_support.hpp"

namespace quorvel::testing {
namespace {

// Produces item reports from small known schedules and compares their lines, messages and progress
// texts with expected ones. The fixture calculates a default schedule before each test; a test may
// calculate another, write name or run files through the helpers, and set the header and first
// numbers in the shared request. All of that must be in place before the report is produced,
// because the checks read the finished text and what the run left in the dialogue. Many checks use
// fixed line indexes, which shift when an item or a page opening gains or loses a line.
class ItemReportsTest : public ReportTest {
 protected:
  // Three combinations meet Monday's 3. Tuesday and Wednesday each lose one to the Tu/We pattern,
  // so 2 work and 1 extra fills the day; at the weekend only the Tu/We combination works, which
  // meets the 1.
  void SetUp() override {
    ReportTest::SetUp();
    // Sa/Su twice, Tu/We once; extras on Tu and We.
    Calculate({3, 3, 3, 3, 3, 1, 1});
  }
  // The bytes go in unchanged, so each test chooses its own line endings and blank lines.
  void Names(std::string_view bytes) {
    WriteAll(File("names.txt"), bytes);
    request.SetNameListFile(File("names.txt").string());
  }
  void RunFiles(std::string_view weekdays, std::string_view weekend) {
    WriteAll(File("wk.txt"), weekdays);
    WriteAll(File("we.txt"), weekend);
    // Days 1 to 5 share one file and days 6 and 7 the other, yet each weekday is dealt lines from
    // the top of its file, so r1 can appear on every weekday.
    for (Weekday d = 1; d <= 7; ++d)
      request.RunInfoFiles[d] = File(d <= 5 ? "wk.txt" : "we.txt").string();
  }
};

TEST_F(ItemReportsTest, WorksheetPagesMatchTheGoldenFile) {
  Calculate({12, 12, 12, 12, 12, 1, 1});  // 12 combinations and 2 extras: two pages
  request.ReportHeader = "Week 12";
  // Numbering may start at 0; the walk counts up from the given number, whatever it is.
  request.FirstComboNumber = 0;
  request.FirstExtraNumber = 100;
  EXPECT_EQ(ProduceFile(ReportKind::Worksheet),
            ReadAll(QUORVEL_SOURCE_DIR "/reports/testdata/worksheet_2pages.RSW"));
  // The last, empty text clears the progress display once the report is done.
  EXPECT_EQ(dialogue.progress,
            (std::vector<std::string>{"Working...page 1", "Working...page 2", ""}));
}

TEST_F(ItemReportsTest, WorksheetNameRowsCutAndPadNamesAndNeedOneForEveryRow) {
  Names("Alexandria\r\nBo\r\n\xC3\x89mile\r\n");  // three names for three combinations
  const auto lines = Lines(ProduceFile(ReportKind::Worksheet));
  // Three lines open the page and each item takes four, its name row last, so the name rows stand
  // at 6, 10 and 14.
  EXPECT_EQ(lines[6], "     Alexand !       !       !       !       !       !       !       !");
  EXPECT_EQ(lines[10], "     Bo      !       !       !       !       !       !       !       !");
  // The accented letter is two bytes but one column: five characters get three spaces, just as two
  // get six.
  EXPECT_EQ(lines[14],
            "     \xC3\x89mile   !       !       !       !       !       !       !       !");
  // The first extra needs a fourth name: the page ends after its label row, without footer.
  EXPECT_EQ(lines.size(), 18u);
  EXPECT_EQ(lines.back(), "     X1      ! XXXXX !       ! XXXXX ! XXXXX ! XXXXX ! XXXXX ! XXXXX !");
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Out of data in the name list file."}));
}

TEST_F(ItemReportsTest, CsvLinesNameTheDaysOffAndTheExtrasDays) {
  struct Case {
    std::string header;
    bool names;
    std::vector<std::string> lines;
  };
  // An empty header writes no title line, and a name list adds a second column, which stays empty
  // for extras. The blank second name is a name in its own right and does not end the list.
  const std::vector<Case> cases = {
      {"",
       false,
       {R"("","Mo","Tu","We","Th","Fr","Sa","Su")", R"("1","","","","","","OFF","OFF")",
        R"("2","","","","","","OFF","OFF")", R"("3","","OFF","OFF","","","","")",
        R"("X1","XXXXX","","XXXXX","XXXXX","XXXXX","XXXXX","XXXXX")",
        R"("X2","XXXXX","XXXXX","","XXXXX","XXXXX","XXXXX","XXXXX")"}},
      {"Pick \"B\"",
       true,
       {R"("Pick ""B""")", R"("","","Mo","Tu","We","Th","Fr","Sa","Su")",
        R"("1","Alexa""n","","","","","","OFF","OFF")", R"("2","","","","","","","OFF","OFF")",
        R"("3","O""Neil","","OFF","OFF","","","","")",
        R"("X1","","XXXXX","","XXXXX","XXXXX","XXXXX","XXXXX","XXXXX")",
        R"("X2","","XXXXX","XXXXX","","XXXXX","XXXXX","XXXXX","XXXXX")"}},
  };
  for (const Case& c : cases) {
    request.ReportHeader = c.header;
    // Only combinations take names; a name is cut to seven characters before its quotes are
    // doubled.
    if (c.names) Names("Alexa\"ndria\r\n\r\nO\"Neil\r\n");
    EXPECT_EQ(Lines(ProduceFile(ReportKind::Csv)), c.lines) << c.header;
    EXPECT_TRUE(dialogue.messages.empty());
  }
  EXPECT_EQ(dialogue.progress.back(), "");
  EXPECT_EQ(dialogue.progress[dialogue.progress.size() - 2], "Working...100%");
  // Three combinations and two extras make five items, so the first one done is 20%.
  EXPECT_EQ(dialogue.progress[0], "Working...20%");
}

TEST_F(ItemReportsTest, CsvAndAssignmentStartAPrinterPageBeforeEvery55thItemLine) {
  Calculate({120, 120, 120, 120, 120, 0, 0});  // 120 combinations
  Produce(ReportKind::Csv, ReportDestination::Printer);
  ASSERT_EQ(dialogue.printer.pages.size(), 3u);
  EXPECT_EQ(dialogue.printer.pages[0].size(), 56u);  // title and items 1..55
  // rfind with position 0 tests for a prefix. The second page starts directly with item 56,
  // without the column titles.
  EXPECT_EQ(dialogue.printer.pages[1].front().rfind("\"56\",", 0), 0u);
  // Items 111 to 120 are left after two pages of 55.
  EXPECT_EQ(dialogue.printer.pages[2].size(), 10u);
  EXPECT_EQ(dialogue.printer.documentsEnded, 1);
  // A file of the same report has no form feed.
  EXPECT_EQ(ProduceFile(ReportKind::Csv).find('\f'), std::string::npos);
}

TEST_F(ItemReportsTest, SignupSheetDealsRunsInItemOrderAndNumbersPages) {
  // A day off takes no line: Monday deals r1 to r3 to the combinations, while on Tuesday the third
  // is off and r3 goes to the extra. A spare line such as r4 is no error.
  RunFiles("r1\r\nr2\r\nr3\r\nr4\r\n", "s1\ns2\n");
  request.FirstComboNumber = 7;
  request.FirstExtraNumber = 40;
  const std::string text = ProduceFile(ReportKind::Signup);
  const auto lines = Lines(text);
  const std::string eq = "    " + std::string(70, '=');
  const std::string dash = "    " + std::string(70, '-');
  const std::vector<std::string> first = {
      "        ",   eq,           "    Combination #7:", "    Mo: r1",  "    Tu: r1", "    We: r1",
      "    Th: r1", "    Fr: r1", "    Sa: OFF",         "    Su: OFF", dash,         "    Name:"};
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 12), first);
  // One opening line and eleven lines for each item put the third item at 1 + 2 * 11 = 23. It is
  // the first to work on Saturday, so it gets s1.
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 23, lines.begin() + 34),
            (std::vector<std::string>{eq, "    Combination #9:", "    Mo: r3", "    Tu: OFF",
                                      "    We: OFF", "    Th: r3", "    Fr: r3", "    Sa: s1",
                                      "    Su: s1", dash, "    Name:"}));
  EXPECT_EQ(
      std::vector<std::string>(lines.begin() + 34, lines.begin() + 48),
      (std::vector<std::string>{eq, "    Extra #X40:", "    Mo: ", "    Tu: r3",
                                "    We: ", "    Th: ", "    Fr: ", "    Sa: ", "    Su: ", dash,
                                "    Name:  " + std::string(63, 'X'), eq, "", "    Page 1 of 2"}));
  EXPECT_EQ(lines[48], "\f        ");  // the form feed stands right before the next page
  EXPECT_EQ(lines[50], "    Extra #X41:");
  EXPECT_EQ(lines.back(), "    Page 2 of 2");
  // A full page is 1 + 4 * 11 + 3 footer lines = 48; the second holds one item, 1 + 11 + 3 = 15.
  EXPECT_EQ(lines.size(), 48u + 15u);
}

TEST_F(ItemReportsTest, SignupSheetTakesNamesForCombinationsOnly) {
  RunFiles("r1\r\nr2\r\nr3\r\nr4\r\n", "s1\ns2\n");
  Names("Alexandria\r\nBo\r\nCy\r\n");
  const auto lines = Lines(ProduceFile(ReportKind::Signup));
  EXPECT_EQ(lines[11], "    Name: Alexand");
  EXPECT_EQ(lines[33], "    Name: Cy");
  // Three names are enough for five items here, unlike on the worksheet, because the two extras
  // ask for none.
  EXPECT_TRUE(dialogue.messages.empty());
}

TEST_F(ItemReportsTest, RunFileOutOfDataEndsTheReportAtTheItemThatNeededIt) {
  RunFiles("r1\r\nr2\r\n", "s1\ns2\n");  // the weekdays need three lines each
  const auto lines = Lines(ProduceFile(ReportKind::Signup));
  EXPECT_EQ(lines.back(), "    Combination #3:");  // Monday's line of the third was missing
  EXPECT_EQ(Messages(),
            (std::vector<std::string>{"Out of data in the run information file for Mo\r\n(" +
                                      File("wk.txt").string() + ")."}));
}

TEST_F(ItemReportsTest, AssignmentListPerWeekday) {
  RunFiles("r1\r\nr2\r\nr3\r\nr4\r\n", "s1\ns2\n");
  request.ReportHeader = "Week 12";
  request.FirstComboNumber = 100;
  const auto lines = Lines(ProduceFile(ReportKind::Assignment));
  const std::string hyphens(75, '-');
  // An extra is listed only under the weekday it works, while a combination is listed every day,
  // with OFF when it is free. So Monday has three item lines and Tuesday four.
  EXPECT_EQ(
      std::vector<std::string>(lines.begin(), lines.begin() + 13),
      (std::vector<std::string>{"Week 12", "Assignments for Mo:", hyphens, "100    : r1",
                                "101    : r2", "102    : r3", "", "Assignments for Tu:", hyphens,
                                "100    : r1", "101    : r2", "102    : OFF", "X1     : r3"}));
  EXPECT_EQ(lines[19], "X2     : r3");  // Wednesday's extra continues the numbering
  // The header, five weekdays of six lines and two of seven come before Sunday: 1 + 4 * 6 + 2 * 7
  // = 39.
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 39, lines.end()),
            (std::vector<std::string>{"Assignments for Su:", hyphens, "100    : OFF",
                                      "101    : OFF", "102    : s1", ""}));
  EXPECT_EQ(dialogue.progress[dialogue.progress.size() - 2], "Working...100%");
}

TEST_F(ItemReportsTest, AssignmentListReadsTheNameListAgainEveryWeekday) {
  RunFiles("r1\r\nr2\r\nr3\r\nr4\r\n", "s1\ns2\n");
  Names("Alexandria\r\nBo\r\nCy\r\n");
  const auto lines = Lines(ProduceFile(ReportKind::Assignment));
  EXPECT_EQ(lines[2], "Alexand: r1");
  EXPECT_EQ(lines[3], "Bo     : r2");
  // Three names would run out on Tuesday if reading went on from Monday. A combination that is off
  // still uses up its name, which keeps names and items in step.
  EXPECT_EQ(lines[10], "Cy     : OFF");
  EXPECT_EQ(lines[11], "X1     : r3");
  EXPECT_TRUE(dialogue.messages.empty());
}

TEST_F(ItemReportsTest, AWeekdayWithoutRunsNeedsNoFile) {
  Calculate({2, 2, 2, 2, 2, 0, 0});  // two Sa/Su combinations
  RunFiles("r1\r\nr2\r\n", "");
  // Nobody works at the weekend, so no run line is ever asked for and the missing paths raise no
  // message.
  request.RunInfoFiles[6] = request.RunInfoFiles[7] = "";
  const auto lines = Lines(ProduceFile(ReportKind::Assignment));
  EXPECT_TRUE(dialogue.messages.empty());
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 25, lines.end()),
            (std::vector<std::string>{
                "Assignments for Sa:", std::string(75, '-'), "1      : OFF", "2      : OFF", "",
                "Assignments for Su:", std::string(75, '-'), "1      : OFF", "2      : OFF", ""}));
}

TEST_F(ItemReportsTest, StopEndsEachItemReportAfterTheItemInHand) {
  Calculate({12, 12, 12, 12, 12, 1, 1});
  RunFiles(std::string(80, 'r') + "\r\n", "");
  // The long first line tests the cut; the short ones after it give later items a line of their
  // own.
  WriteAll(
      File("wk.txt"), std::string(200, 'l').append("\n") + [] {
        std::string s;
        for (int i = 0; i < 20; ++i) s += "run\n";
        return s;
      }());
  for (ReportKind kind :
       {ReportKind::Worksheet, ReportKind::Csv, ReportKind::Signup, ReportKind::Assignment}) {
    dialogue.stop = true;  // left from before: the writer clears it when it starts
    int items = 0;
    // The fifth event asks for the stop, and the item in hand is still written in full.
    dialogue.onEvents = [&] {
      if (++items == 5) dialogue.stop = true;
    };
    const std::string text = ProduceFile(kind);
    // The callback refers to this round's counter, so it must be gone before the counter is.
    dialogue.onEvents = nullptr;
    const auto lines = Lines(text);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n") << kind;
    if (kind == ReportKind::Worksheet) {
      EXPECT_EQ(lines.size(), 3u + 5 * 4);  // no footer on the unfinished page
      EXPECT_EQ(lines.back(),
                "             !       !       !       !       !       !       !       !");
    } else if (kind == ReportKind::Csv) {
      EXPECT_EQ(lines.back().rfind("\"5\",", 0), 0u);
    } else if (kind == ReportKind::Signup) {
      // The first page is complete with its footer; the fifth item follows the next page's opening
      // line, and no footer comes after it.
      EXPECT_EQ(lines.size(), 48u + 1 + 11);
      EXPECT_EQ(lines.back(), "    Name:");
      EXPECT_EQ(lines[3].size(), 8u + 66);  // the 200-character run line cut to 66
    } else {
      // The stop falls within Monday, so no closing empty line or later weekday follows.
      EXPECT_EQ(lines.back(), "5      : run");
    }
  }
  EXPECT_TRUE(dialogue.messages.empty());
}

}  // namespace
}  // namespace quorvel::testing
