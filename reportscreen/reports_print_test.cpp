// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reports from the screen on the local PDF print queues, read back from the PDF files they
// write: pages, their lines, and a stopped queue answered with Retry. Skipped without the
// tests' own print server and its default PDF queue (scripts/start-cups.sh, started by ctest).
#include "reportscreen/report_destinations.hpp"
#include "tests/support/cups_pdf.hpp"
#include "tests/support/screen_test_support.hpp"
#include "text/shared_messages.hpp"

namespace quorvel {
namespace {

using testing::ReadAll;
using testing::ScreenTest;

// The text pages of a report: form feeds between pages, lines squeezed as the PDF's are.
std::vector<std::vector<std::string>> PagesOf(const std::string& text) {
  std::vector<std::vector<std::string>> pages(1);
  std::string line;
  const std::string squeezed = testing::SqueezeBlanks(text);
  for (std::size_t i = 0; i <= squeezed.size(); ++i) {
    const char c = i < squeezed.size() ? squeezed[i] : '\n';
    if (c == '\r') continue;
    if (c != '\n' && c != '\f') {
      line += c;
      continue;
    }
    while (!line.empty() && line.front() == ' ') line.erase(0, 1);
    if (!line.empty()) pages.back().push_back(line);
    line.clear();
    if (c == '\f') pages.emplace_back();
  }
  while (!pages.empty() && pages.back().empty()) pages.pop_back();
  return pages;
}

// An administration command on the tests' own print server, which lets its user administer it;
// never on the system's.
bool Admin(const std::string& command) {
  return testing::TestPrintServer() && testing::CommandOutput(command + " >/dev/null 2>&1");
}

class PrintTest : public ScreenTest {
 protected:
  SystemTextPrinter systemPrinter;

  // The fixture is set up before a skip, since its teardown runs either way.
  void SetUp() override {
    printerInUse = &systemPrinter;
    ScreenTest::SetUp();
    if (!testing::CupsPdfQueueIsDefault()) GTEST_SKIP() << "no default PDF print queue";
  }

  // Prints the report from the screen and returns the PDF's pages, and the file's pages of
  // the same report beside them.
  std::pair<std::vector<std::vector<std::string>>, std::vector<std::vector<std::string>>> Print(
      char accessKey, const std::string& extension) {
    const std::string document = PrintDocumentName(KindOf(accessKey));
    testing::RemoveCupsPdfOutput(document);
    Open();
    Put(kFileNameBox, (dir / "SAME").string());
    Alt('f');
    Alt(accessKey);
    Alt('e');
    Alt(accessKey);
    const auto pdf = testing::WaitForCupsPdfText(document);
    EXPECT_TRUE(pdf.has_value()) << "no PDF in " << testing::CupsPdfOutputDirectory();
    return {PagesOf(pdf.value_or("")), PagesOf(ReadAll(dir / ("SAME" + extension)))};
  }
  static ReportKind KindOf(char accessKey) {
    return accessKey == 'u'   ? ReportKind::Summary
           : accessKey == 'w' ? ReportKind::Worksheet
                              : ReportKind::Csv;
  }
};

TEST_F(PrintTest, AWorksheetOfThirteenItemsPrintsTwoPagesWithItsLines) {
  Calculate({13, 13, 13, 13, 13, 0, 0});
  ASSERT_EQ(engine.Result.TotalCombinations + engine.Result.TotalExtras, 13);
  const auto [printed, file] = Print('w', ".RSW");
  ASSERT_EQ(file.size(), 2u);
  EXPECT_EQ(printed, file);
  EXPECT_TRUE(messages.shown.empty());
}

// The printer alone starts a page before every 55th item line.
TEST_F(PrintTest, ACsvReportOfOneHundredTwentyItemsStartsPagesBeforeItems56And111) {
  Calculate({120, 120, 120, 120, 120, 0, 0});
  ASSERT_EQ(engine.Result.TotalCombinations, 120);
  const auto [printed, file] = Print('s', ".CSV");
  ASSERT_EQ(file.size(), 1u);
  ASSERT_EQ(printed.size(), 3u);
  const std::vector<std::string>& lines = file[0];
  const std::size_t firstItem = lines.size() - 120;  // the lines ahead of the items
  EXPECT_EQ(printed[0].size(), firstItem + 55);
  EXPECT_EQ(printed[1].front(), lines[firstItem + 55]);
  EXPECT_EQ(printed[2].front(), lines[firstItem + 110]);
  std::vector<std::string> all;
  for (const auto& page : printed) all.insert(all.end(), page.begin(), page.end());
  EXPECT_EQ(all, lines);
}

// A stopped queue is a printer failure; Retry once it runs again loses nothing. The test stops
// a queue of its own (a PDF queue like the default one), never the shared default queue that
// other print tests use meanwhile.
TEST_F(PrintTest, RetryAfterTheQueueIsEnabledAgainGoesOnWithNothingLost) {
  const std::string queue = "QuorvelStoppable";
  if (!testing::TestPrintQueue(queue) &&
      !Admin("lpadmin -p " + queue +
             " -v cups-pdf:/ -E -m lsb/usr/cups-pdf/CUPS-PDF_noopt.ppd"
             " -o pdftops-renderer-default=pdftocairo"))
    GTEST_SKIP() << "cannot make the print queue " << queue;
  SystemTextPrinter stoppable(queue);
  printerInUse = &stoppable;
  if (!Admin("cupsdisable " + queue)) GTEST_SKIP() << "cannot stop the print queue " << queue;
  messages.answers = {1};
  messages.onShow = [&] { Admin("cupsenable " + queue); };
  const auto [printed, file] = Print('u', ".RSS");
  Admin("cupsenable " + queue);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, PrinterNotReadyMessage);
  EXPECT_EQ(messages.shown[0].kind, 3);
  EXPECT_EQ(printed, file);
}

// The n-th line of the screen's page estimates ("4 pages"), as a number: 0 CSV, 3 assignment.
int EstimatedPages(const QLabel* label, int line) {
  const QStringList lines = label->text().split("\r\n");
  return lines.value(line).section(' ', 0, 0).section(QChar(0xA0), 0, 0).toInt();
}

// A PDF file and a print of the same report: the same pages, each line where the page
// geometry puts it. On paper the CSV report and the assignment list start a page only before
// every 55th item line: each page holds the items that rule puts there with the titles among
// them, whatever the header and names, and the screen estimated as many pages. The two
// assignment lists once printed 7 and 8 pages, broken early by a page too short for 55 item
// lines and their weekday titles.
TEST_F(PrintTest, APdfFileHasThePagesOfThePrint) {
  std::string runs, names;
  for (int i = 1; i <= 200; ++i) {
    runs += "Run " + std::to_string(i) + " \u00E9t\u00E9\r\n";
    names += "Name" + std::to_string(i) + "\r\n";
  }
  testing::WriteAll(dir / "runs.txt", runs);
  testing::WriteAll(dir / "names.txt", names);
  struct Case {
    char accessKey;
    ReportKind kind;
    std::vector<int> runs;
    std::string header;
    bool names;
    std::vector<int> items;  // item lines on each page; none for the worksheet
  };
  const Case cases[] = {
      {'w', ReportKind::Worksheet, {30, 30, 30, 30, 30, 0, 0}, "", false, {0, 0, 0}},
      {'s', ReportKind::Csv, {120, 120, 120, 120, 120, 0, 0}, "Week 30", true, {55, 55, 10}},
      {'a', ReportKind::Assignment, {30, 25, 20, 20, 20, 5, 5}, "", false, {55, 55, 55, 6}},
      {'a',
       ReportKind::Assignment,
       {42, 42, 42, 42, 42, 24, 18},
       "Week 42",
       true,
       {55, 55, 55, 55, 55, 55, 22}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.accessKey) + " " + c.header);
    Calculate(c.runs);
    const std::string document = PrintDocumentName(c.kind);
    testing::RemoveCupsPdfOutput(document);
    Open();
    for (int d = 0; d < 7; ++d) Put(kMondayBox + d, (dir / "runs.txt").string());
    Put(kHeaderBox, c.header);
    Put(kNameListBox, c.names ? (dir / "names.txt").string() : "");
    Put(kFileNameBox, (dir / "SAME.pdf").string());
    std::filesystem::remove(dir / "SAME.pdf");
    Alt('f');
    Alt(c.accessKey);
    Alt('e');
    Alt(c.accessKey);
    const auto printed = testing::WaitForCupsPdf(document);
    ASSERT_TRUE(printed.has_value()) << "no PDF in " << testing::CupsPdfOutputDirectory();
    const auto printedPages = testing::PdfLinesByPosition(*printed);
    const auto filePages = testing::PdfLinesByPosition(dir / "SAME.pdf");
    ASSERT_TRUE(printedPages && filePages);
    EXPECT_EQ(testing::ItemLinesOnEachPage(*printedPages), c.items);
    EXPECT_EQ(*printedPages, *filePages);
    if (c.kind != ReportKind::Worksheet) {
      EXPECT_EQ(
          EstimatedPages(Control<QLabel>("Label_ReportPages"), c.kind == ReportKind::Csv ? 0 : 3),
          static_cast<int>(c.items.size()));
    }
  }
  EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace quorvel
