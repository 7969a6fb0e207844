// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The text printer: line splitting, the failure path of a queue that does not exist, and
// real documents on the local PDF queue read back as text.
#include "platform/text_printer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/cups_pdf.hpp"

namespace quorvel {
namespace {

TEST(SplitTextLines, SplitsAtEveryKindOfLineEnd) {
  struct Case {
    std::string_view text;
    std::vector<std::string_view> lines;
  };
  const Case cases[] = {
      {"", {""}},
      {"one", {"one"}},
      {"a\r\nb", {"a", "b"}},
      {"a\nb\rc", {"a", "b", "c"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\r\n", {"a", ""}},
      {"\n\r", {"", "", ""}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitTextLines(c.text), c.lines) << c.text;
}

// A queue that is not there fails every printing step and keeps failing on retry; ending
// with nothing open is no failure.
TEST(SystemTextPrinter, AMissingQueueIsAFailure) {
  SystemTextPrinter printer("NoSuchQueueForQuorvelTests");
  EXPECT_FALSE(printer.PrintLine("text"));
  EXPECT_FALSE(printer.PrintLine("text"));
  EXPECT_FALSE(printer.NewPage());
  EXPECT_TRUE(printer.EndDocument());
}

// Qt would draw the document and report success although the queue throws it away.
TEST(SystemTextPrinter, AQueueRejectingJobsIsAFailure) {
  if (!testing::TestPrintQueue("QuorvelRejecting")) GTEST_SKIP() << "no rejecting test queue";
  SystemTextPrinter printer("QuorvelRejecting");
  EXPECT_FALSE(printer.PrintLine("text"));
  EXPECT_FALSE(printer.NewPage());
  EXPECT_TRUE(printer.EndDocument());
}

std::vector<std::string> Pages(const std::string& text) {
  std::vector<std::string> pages(1);
  for (char c : text) {
    if (c == '\f') {
      pages.emplace_back();
    } else {
      pages.back() += c;
    }
  }
  if (pages.back().empty()) pages.pop_back();
  return pages;
}

// Explicit breaks, automatic breaks when a page is full, embedded line breaks; nothing lost
// or doubled at a page boundary.
TEST(SystemTextPrinter, PrintsPagesOnTheDefaultQueue) {
  if (!testing::CupsPdfQueueIsDefault()) GTEST_SKIP() << "no default PDF print queue";
  const std::string document = "QuorvelTextPrinterTest";
  testing::RemoveCupsPdfOutput(document);
  SystemTextPrinter printer;
  printer.SetDocumentName(document);
  ASSERT_TRUE(printer.PrintLine("alpha"));
  ASSERT_TRUE(printer.NewPage());
  ASSERT_TRUE(printer.NewPage());  // still at the top of a fresh page: no empty page
  ASSERT_TRUE(printer.PrintLine("beta\r\ngamma"));
  constexpr int kLines = 300;
  for (int i = 1; i <= kLines; ++i) {
    std::string line = "line ";
    line += std::to_string(i);
    ASSERT_TRUE(printer.PrintLine(line));
  }
  ASSERT_TRUE(printer.EndDocument());

  const auto text = testing::WaitForCupsPdfText(document);
  ASSERT_TRUE(text.has_value()) << "no PDF in " << testing::CupsPdfOutputDirectory();
  const std::vector<std::string> pages = Pages(testing::SqueezeBlanks(*text));
  ASSERT_GE(pages.size(), 4u) << *text;
  EXPECT_EQ(pages[0], "alpha\n");
  EXPECT_EQ(pages[1].substr(0, 11), "beta\ngamma\n");
  std::string rest;
  for (std::size_t p = 1; p < pages.size(); ++p) rest += pages[p];
  std::string expected = "beta\ngamma\n";
  for (int i = 1; i <= kLines; ++i) expected.append("line ").append(std::to_string(i)).append("\n");
  EXPECT_EQ(rest, expected);
}

}  // namespace
}  // namespace quorvel
