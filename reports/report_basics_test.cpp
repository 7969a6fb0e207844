// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Character cuts, the file-name rule, the estimates and the item order.
#include "reports/item_sequence.hpp"
#include "reports/report_estimates.hpp"
#include "tests/support/report_test_support.hpp"
#include "text/utf8_text.hpp"

namespace quorvel::testing {
namespace {

// Checks character-based cuts, report file naming, the size and page estimates, and the order in
// which items come out. The first two tests run tables of inputs through plain functions, and the
// estimates test fills a ScheduleResult by hand, so neither needs a calculated schedule. The last
// test uses the fixture and builds its ItemSequence on the engine after Calculate.
TEST(Utf8Text, CutsCountCharactersAndNeverSplitASequence) {
  struct Case {
    std::string text;
    std::size_t count;
    std::string cut;
    // Covers the whole text, not the cut, in characters rather than bytes: two euro signs count 2
    // but take six bytes.
    std::size_t characters;
  };
  const Case cases[] = {
      {"ABCDEFGHIJ", 7, "ABCDEFG", 10},
      {"Ren\xC3\xA9\x65 M\xC3\xBCller", 7, "Ren\xC3\xA9\x65 M", 12},  // two-byte letters
      {"\xE2\x82\xAC\xE2\x82\xAC", 1, "\xE2\x82\xAC", 2},             // euro signs
      {"\xF0\x9F\x9A\x8C"
       "bus",
       2,
       "\xF0\x9F\x9A\x8C"
       "b",
       4},  // four-byte sequence
      {"\xFF\xFE"
       "ab",
       3,
       "\xFF\xFE"
       "a",
       4},                             // invalid bytes count one each
      {"ab\xE2\x82", 3, "ab\xE2", 4},  // a cut-off sequence
      {"\xC0\xAF"
       "x",
       2, "\xC0\xAF", 3},  // overlong form is invalid
      // Longer cuts test whole words: a letter in the last word, in the first, right after
      // the cut.
      {std::string(65, 'a') + "\xC3\xA9zz", 66, std::string(65, 'a') + "\xC3\xA9", 68},
      {"abc\xC3\xA9"
       "defghij",
       8,
       "abc\xC3\xA9"
       "defg",
       11},
      {std::string(9, 'a') + "\xC3\xA9xyz", 9, std::string(9, 'a'), 13},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FirstCharacters(c.text, c.count), c.cut) << c.text;
    EXPECT_EQ(CharacterCount(c.text), c.characters) << c.text;
  }
}

TEST(ReportFileName, DefaultExtensionUnlessAPeriodIsAmongTheLastFourCharactersOrAWorkbook) {
  struct Case {
    std::string typed;
    ReportKind kind;
    std::string name;
  };
  // The period is sought in the last four characters, even across a slash: A.B/WEEK ends in WEEK
  // and gains .RSS, DATA.1/W ends in .1/W and stays. W.xlsx has no period there and is kept by the
  // workbook rule.
  const Case cases[] = {
      {"WEEK12", ReportKind::Summary, "WEEK12.RSS"},
      {"WEEK12", ReportKind::Worksheet, "WEEK12.RSW"},
      {"WEEK12", ReportKind::Csv, "WEEK12.CSV"},
      {"WEEK12", ReportKind::Signup, "WEEK12.SUS"},
      {"WEEK12", ReportKind::Assignment, "WEEK12.ASG"},
      {"WEEK12.TXT", ReportKind::Summary, "WEEK12.TXT"},
      {"WEEK12.", ReportKind::Summary, "WEEK12."},
      {"A.B/WEEK", ReportKind::Summary, "A.B/WEEK.RSS"},
      {"DATA.1/W", ReportKind::Summary, "DATA.1/W"},
      {"/home/s/", ReportKind::Csv, "/home/s/.CSV"},
      {"W.xlsx", ReportKind::Signup, "W.xlsx"},
      {"W.XlSx", ReportKind::Csv, "W.XlSx"},
      {"W.xlsx.", ReportKind::Signup, "W.xlsx."},
      {"Wxlsx", ReportKind::Csv, "Wxlsx.CSV"},
  };
  for (const Case& c : cases) EXPECT_EQ(ReportFileName(c.typed, c.kind), c.name) << c.typed;
}

TEST(ReportEstimates, FollowTheFormulasAndKeepTheColumnEven) {
  ScheduleResult r;
  r.TotalCombinations = 100;
  r.TotalExtras = 5;
  r.SignupPageCount = 27;
  r.WorksheetPageCount = 9;
  ReportEstimates est = EstimateReports(r, 5);
  // Assignment: 38 + 1.6 + 0.38 = 39.98, whole part 39, plus 2 gives 41K.
  EXPECT_EQ(est.sizes, "6K\r\n73K\r\n34K\r\n41K");
  // CSV: 105 / 55 has whole part 1, plus 1 gives 2. Assignment: (700 + 5 + 23) / 55 has whole part
  // 13, plus 1 gives 14.
  EXPECT_EQ(est.pages, "2 pages\r\n27 pages\r\n9 pages\r\n14 pages");
  EXPECT_EQ(est.types, "CSV:\r\nSignup:\r\nWorksheet:\r\nAssignment:");

  r = ScheduleResult{};
  r.TotalCombinations = 1;
  r.SignupPageCount = r.WorksheetPageCount = 1;
  est = EstimateReports(r, 5);
  EXPECT_EQ(est.pages, "1 page \r\n1 page \r\n1 page \r\n1 page ");

  // Zero worksheet pages skip the formulas, whose added 1 and 2 would otherwise show sizes for an
  // empty schedule.
  est = EstimateReports(ScheduleResult{}, 5);
  EXPECT_EQ(est.sizes, "0K\r\n0K\r\n0K\r\n0K");
  EXPECT_EQ(est.pages, "0 pages\r\n0 pages\r\n0 pages\r\n0 pages");
}

using ItemSequenceTest = ReportTest;

TEST_F(ItemSequenceTest, CombinationsInPatternOrderThenExtrasFromMonday) {
  // The pairs are days off: the three combinations cover Tu and We only twice, so each needs one
  // extra to reach 3.
  Calculate({3, 3, 3, 3, 3, 1, 1});  // Sa/Su twice, Tu/We once; extras Tu and We
  ItemSequence items(engine, 0, 100);
  std::vector<std::string> seen;
  ReportItem item;
  while (items.Next(item))
    seen.push_back(std::to_string(item.count) + (item.extra ? " X" : " ") +
                   std::to_string(item.number) + " " +
                   (item.extra ? engine.DayName[item.day] : engine.PatternText(item.pattern)));
  // The count runs on from combinations to extras, while the numbers start at 0 and 100
  // respectively.
  EXPECT_EQ(seen, (std::vector<std::string>{"1 0 Sa/Su", "2 1 Sa/Su", "3 2 Tu/We", "4 X100 Tu",
                                            "5 X101 We"}));
}

}  // namespace
}  // namespace quorvel::testing
