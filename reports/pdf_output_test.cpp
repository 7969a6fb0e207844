// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// PDF files of reports read back with poppler's tools: the same lines and pages as the text
// file of the same report, the embedded fixed-pitch font, the title and the paper; the name
// rule; a stopped report; a destination that fills up.
#include "reports/pdf_output.hpp"

#include <cstdlib>
#include <map>
#include <optional>

#include "reports/page_geometry.hpp"
#include "reports/report_estimates.hpp"
#include "reports/workbook_output.hpp"
#include "tests/support/cups_pdf.hpp"
#include "tests/support/report_test_support.hpp"

namespace quorvel::testing {
namespace {

using Page = std::vector<std::string>;

// A page's lines without blanks at their ends and without empty lines after the last.
Page Trimmed(Page lines) {
  for (std::string& line : lines) line.erase(line.find_last_not_of(' ') + 1);
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

// The pages of a text report: form feeds between pages, CR LF line ends.
std::vector<Page> TextPages(const std::string& text) {
  std::vector<Page> pages;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = std::min(text.find('\f', start), text.size());
    const std::string page = text.substr(start, end - start);
    Page lines;
    for (std::string_view l : SplitTextLines(page)) lines.emplace_back(l);
    pages.push_back(Trimmed(lines));
    if (end == text.size()) break;
    start = end + 1;
  }
  return pages;
}

// The pages of a PDF, each line as its words' positions place them.
std::vector<Page> PdfPages(const std::filesystem::path& pdf) {
  auto pages = PdfLinesByPosition(pdf);
  EXPECT_TRUE(pages.has_value()) << pdf;
  return pages.value_or(std::vector<Page>{});
}

// The lines as `pdftotext -layout` gives them, for what the positions could get wrong: blanks
// squeezed, empty lines dropped (pdftotext leaves some out).
std::vector<Page> Squeezed(const std::vector<Page>& pages) {
  std::vector<Page> out;
  for (const Page& page : pages) {
    out.emplace_back();
    for (const std::string& line : page) {
      const std::string s = SqueezeBlanks(line);
      const std::string t = s.substr(std::min(s.size(), s.find_first_not_of(' ')));
      if (!t.empty()) out.back().push_back(t);
    }
  }
  return out;
}
std::vector<Page> LayoutPages(const std::filesystem::path& pdf) {
  const auto text = CommandOutput("pdftotext -layout '" + pdf.string() + "' -");
  EXPECT_TRUE(text.has_value()) << pdf;
  std::vector<Page> pages;
  std::size_t start = 0;
  for (std::size_t end; text && (end = text->find('\f', start)) != std::string::npos;
       start = end + 1) {
    const std::string page = text->substr(start, end - start);
    Page lines;
    for (std::string_view l : SplitTextLines(page)) lines.emplace_back(l);
    pages.push_back(lines);
  }
  return Squeezed(pages);
}

// A field of pdfinfo's report ("Pages", "Title", "Page size"), or empty when it rejects the file.
std::string PdfInfo(const std::filesystem::path& pdf, const std::string& field) {
  auto info = CommandOutput("pdfinfo '" + pdf.string() + "' 2>/dev/null");
  if (!info) return {};
  info->insert(0, "\n");
  const std::size_t at = info->find("\n" + field + ":");
  if (at == std::string::npos) return {};
  const std::size_t from = info->find_first_not_of(' ', at + field.size() + 2);
  return info->substr(from, info->find('\n', from) - from);
}

// What a reader sees of a PDF: every word with its box on its page (pdftotext's table), each
// font's name without its subset tag and its kind, embedding and mapping (not the number of
// its object), the page count, the title and the paper.
std::string WhatAReaderSees(const std::filesystem::path& pdf) {
  std::string seen = CommandOutput("pdftotext -tsv '" + pdf.string() + "' -").value_or("none");
  const std::string fonts = CommandOutput("pdffonts '" + pdf.string() + "'").value_or("none");
  for (std::string_view line : SplitTextLines(fonts)) {
    std::string font(line);
    if (font.size() > 7 && font[6] == '+') font.erase(0, 7);
    for (int field = 0; field < 2; ++field) {  // the object number and generation
      font.erase(font.find_last_not_of(' ') + 1);
      font.erase(font.find_last_of(' ') + 1);
    }
    seen += "\n" + font;
  }
  for (const char* field : {"Pages", "Title", "Page size"})
    seen += "\n" + std::string(field) + ": " + PdfInfo(pdf, field);
  return seen;
}

// While it lives, the PDF writer lays out every line as it did before its fixed-pitch path.
class LayoutPathOnly {
 public:
  LayoutPathOnly() { ::setenv("QUORVEL_PDF_LAYOUT", "1", 1); }
  ~LayoutPathOnly() { ::unsetenv("QUORVEL_PDF_LAYOUT"); }
  LayoutPathOnly(const LayoutPathOnly&) = delete;
  LayoutPathOnly& operator=(const LayoutPathOnly&) = delete;
};

// Keeps the bytes of a document.
class BytesOutput : public ReportOutput {
 public:
  std::string bytes;
  OutputFault WriteLine(std::string_view text) override { return WriteText(text); }
  OutputFault WriteText(std::string_view text) override {
    bytes.append(text);
    return OutputFault::None;
  }
  OutputFault BreakPage() override { return OutputFault::None; }
};

TEST(IsPdfFileName, TheLastFourCharactersAreDotPdfInAnyCase) {
  const std::pair<std::string_view, bool> cases[] = {
      {"week.pdf", true},   {"WEEK.PDF", true},     {"w.Pdf", true},    {".pdf", true},
      {"x.pdf.txt", false}, {"week.pdfx", false},   {"weekpdf", false}, {"pdf", false},
      {"", false},          {"dir.pdf/week", false}};
  for (auto [name, pdf] : cases) EXPECT_EQ(IsPdfFileName(name), pdf) << name;
}

TEST(ModuleMessage, SaysWhatCannotBeWrittenAndWhyTheModuleDidNotLoad) {
  EXPECT_EQ(PdfModuleMessage("libpango.so: not found"),
            "PDF files cannot be written: the PDF module could not be loaded.\r\n"
            "(libpango.so: not found)");
  EXPECT_EQ(WorkbookModuleMessage("x.so: not a workbook module"),
            "Workbooks cannot be written: the workbook module could not be loaded.\r\n"
            "(x.so: not a workbook module)");
}

class PdfTest : public ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    if (!CommandOutput("pdftotext -v >/dev/null 2>&1")) GTEST_SKIP() << "no poppler-utils";
  }

  // The report to a text file and to a PDF file.
  void ProduceBoth(ReportKind kind) {
    request.FileName = File("report.txt").string();
    ASSERT_EQ(Produce(kind), ReportEnding::Written) << (Messages().empty() ? "" : Messages()[0]);
    request.FileName = File("report.pdf").string();
    ASSERT_EQ(Produce(kind), ReportEnding::Written) << (Messages().empty() ? "" : Messages()[0]);
  }
};

TEST_F(PdfTest, AWorksheetHasTheLinesAndPagesOfItsTextFile) {
  Calculate({13, 13, 13, 13, 13, 0, 0});
  ProduceBoth(ReportKind::Worksheet);
  const auto text = TextPages(ReadAll(File("report.txt")));
  ASSERT_EQ(text.size(), 2u);
  EXPECT_EQ(PdfPages(File("report.pdf")), text);
  EXPECT_EQ(LayoutPages(File("report.pdf")), Squeezed(text));
  EXPECT_EQ(PdfInfo(File("report.pdf"), "Pages"), "2");
  EXPECT_EQ(PdfInfo(File("report.pdf"), "Title"), "Quorvel worksheet template");
  // The fixed-pitch font, embedded.
  const auto fonts = CommandOutput("pdffonts '" + File("report.pdf").string() + "'");
  ASSERT_TRUE(fonts.has_value());
  EXPECT_NE(fonts->find("DejaVuSansMono"), std::string::npos) << *fonts;
  EXPECT_EQ(fonts->find(" no "), std::string::npos) << *fonts;  // emb, sub and uni all yes
  EXPECT_TRUE(dialogue.messages.empty());
}

// Names and runs beyond Latin, a character the fixed-pitch font lacks (drawn in a fallback
// font, embedded too) and a byte that is not UTF-8 (one replacement character).
TEST_F(PdfTest, ASignupSheetWithRunFilesHasEveryCharacterOfItsText) {
  Calculate({5, 5, 5, 5, 5, 2, 0});
  std::string runs = "Run 1  bad \xFF byte\r\n";
  for (int i = 2; i <= 6; ++i)
    runs += "Run " + std::to_string(i) + "  Zürich Hbf \u0394\u0436  05:10-13:40 \u2D30\r\n";
  WriteAll(File("runs.txt"), runs);
  for (Weekday d = 1; d <= 7; ++d) request.RunInfoFiles[d] = File("runs.txt").string();
  ProduceBoth(ReportKind::Signup);
  std::string text = ReadAll(File("report.txt"));
  ASSERT_NE(text.find("\xFF"), std::string::npos);
  for (std::size_t at; (at = text.find("\xFF")) != std::string::npos;)
    text.replace(at, 1, "\uFFFD");
  const auto pages = TextPages(text);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(PdfPages(File("report.pdf")), pages);
  EXPECT_EQ(LayoutPages(File("report.pdf")), Squeezed(pages));
  EXPECT_EQ(PdfInfo(File("report.pdf"), "Pages"), std::to_string(pages.size()));
  const auto fonts = CommandOutput("pdffonts '" + File("report.pdf").string() + "'");
  ASSERT_TRUE(fonts.has_value());
  EXPECT_EQ(fonts->find(" no "), std::string::npos) << *fonts;
  // The fixed-pitch font and the fallback font with the character it lacks.
  bool fallback = false;
  for (std::string_view line : SplitTextLines(*fonts))
    fallback |= line.find('+') == 6 &&
                line.substr(0, line.find(' ')).find("Mono") == std::string_view::npos;
  EXPECT_TRUE(fallback) << *fonts;
}

// The pages the channel gives a printer, trimmed as a PDF's are read back.
std::vector<Page> PrinterPages(const MemoryPrinter& printer) {
  std::vector<Page> pages;
  for (const Page& page : printer.pages) pages.push_back(Trimmed(page));
  return pages;
}

// The lines of all pages in turn, without empty lines (a page's last ones are not read back).
Page Joined(const std::vector<Page>& pages) {
  Page lines;
  for (const Page& page : pages)
    for (const std::string& line : page)
      if (!line.empty()) lines.push_back(line);
  return lines;
}

// The CSV report's and the assignment list's own pages, on paper and in a PDF: each holds
// exactly the item lines the rule puts there (55, the last page the rest) with the titles and
// empty lines that fall among them, whatever the header, names and run files, and there are as
// many as the reports screen estimates. The first two weeks once gave 7 and 8 pages, broken
// early by a page length that could not hold 55 item lines and their titles.
TEST_F(PdfTest, EachPageHoldsTheItemLinesItsRulePutsThere) {
  struct Case {
    ReportKind kind;
    std::vector<int> runs;
    std::string header;
    bool names;
    std::size_t pages;
  };
  const Case cases[] = {
      {ReportKind::Assignment, {30, 25, 20, 20, 20, 5, 5}, "", false, 4},
      {ReportKind::Assignment, {42, 42, 42, 42, 42, 24, 18}, "Week 42", true, 7},
      {ReportKind::Csv, {120, 120, 120, 120, 120, 0, 0}, "Week 30", true, 3},
      {ReportKind::Csv, {42, 42, 42, 42, 42, 24, 18}, "", false, 1},
  };
  std::string runs, names;
  for (int i = 1; i <= 200; ++i) {
    runs += "Run " + std::to_string(i) + "  Zürich Hbf 05:10-13:40\r\n";
    names += "Name" + std::to_string(i) + "\r\n";
  }
  WriteAll(File("runs.txt"), runs);
  WriteAll(File("names.txt"), names);
  for (Weekday d = 1; d <= 7; ++d) request.RunInfoFiles[d] = File("runs.txt").string();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header + (c.kind == ReportKind::Csv ? " CSV" : " assignment list"));
    Calculate(c.runs);
    request.ReportHeader = c.header;
    request.SetNameListFile(c.names ? File("names.txt").string() : "");
    const ScheduleResult& r = engine.Result;
    const int itemLines = c.kind == ReportKind::Csv ? r.TotalCombinations + r.TotalExtras
                                                    : 7 * r.TotalCombinations + r.TotalExtras;
    std::filesystem::remove(File("report.txt"));
    std::filesystem::remove(File("report.pdf"));
    ProduceBoth(c.kind);
    dialogue.printer = MemoryPrinter();
    ASSERT_EQ(Produce(c.kind, ReportDestination::Printer), ReportEnding::Written);

    const std::vector<Page> pdf = PdfPages(File("report.pdf"));
    EXPECT_EQ(ItemLinesOnEachPage(pdf), RuledItemLines(itemLines));
    EXPECT_EQ(pdf.size(), c.pages);
    const ReportEstimates estimate = EstimateReports(r, engine.WorkweekLength);
    EXPECT_EQ(estimate.ReportPageEstimate[c.kind == ReportKind::Csv ? 0 : 3],
              static_cast<std::int64_t>(c.pages));
    EXPECT_EQ(PdfInfo(File("report.pdf"), "Pages"), std::to_string(c.pages));
    EXPECT_EQ(pdf, PrinterPages(dialogue.printer));
    EXPECT_EQ(Joined(pdf), Joined(TextPages(ReadAll(File("report.txt")))));
  }
  EXPECT_TRUE(dialogue.messages.empty());
}

// Every report's own pages fit a printed page, so neither the printer nor the PDF ever breaks
// one early: the tallest, an assignment list page with the header and all seven weekdays'
// titles and empty lines around its 55 item lines, fills one exactly.
TEST_F(PdfTest, EveryReportsPagesFitAPrintedPage) {
  Calculate({9, 9, 9, 7, 7, 0, 0});
  ASSERT_EQ(7 * engine.Result.TotalCombinations + engine.Result.TotalExtras, 55);
  request.ReportHeader = "Week 9";
  std::string runs;
  for (int i = 1; i <= 10; ++i) runs += "run " + std::to_string(i) + "\r\n";
  WriteAll(File("runs.txt"), runs);
  for (Weekday d = 1; d <= 7; ++d) request.RunInfoFiles[d] = File("runs.txt").string();
  std::size_t tallest = 0;
  for (ReportKind kind : {ReportKind::Summary, ReportKind::Worksheet, ReportKind::Csv,
                          ReportKind::Signup, ReportKind::Assignment}) {
    dialogue.printer = MemoryPrinter();
    ASSERT_EQ(Produce(kind, ReportDestination::Printer), ReportEnding::Written);
    for (const Page& page : dialogue.printer.pages) tallest = std::max(tallest, page.size());
    request.FileName = File("report.pdf").string();
    std::filesystem::remove(request.FileName);
    ASSERT_EQ(Produce(kind), ReportEnding::Written);
    EXPECT_EQ(PdfPages(File("report.pdf")), PrinterPages(dialogue.printer)) << kind;
  }
  EXPECT_EQ(tallest, static_cast<std::size_t>(PageGeometry::kLinesPerPage));
  EXPECT_TRUE(dialogue.messages.empty());
}

// Lines of every kind of text, drawn by both paths: the fixed-pitch path draws the lines it can
// place exactly where the layout puts them, and leaves the rest to the layout.
TEST_F(PdfTest, TheFixedPitchPathDrawsWhatTheLayoutDraws) {
  const std::vector<std::string> lines = {
      "    Combination #12:",
      "    Mo: Run 101  Rpt 04:00  Rel 12:30  North Garage  Pay 8:30",
      "Zürich Hbf, Genève-Cornavin, Ærøskøbing, Łódź Fabryczna, Pay 8:30",
      "Αθήνα Σύνταγμα 05:10 · Москва Курская 05:10",
      "Cafe\u0301 with a combining accent, then plain ASCII",
      "שלום right to left  05:10",
      "東京 05:10 and Latin after it",
      "mixed: é Δ ж e\u0301 ש 東 end",
      "tab\there, a byte \xFF that is not UTF-8, \u2D30 from a fallback font",
      "",
      "   ",
      "signs that share a letter's glyph: \u2126 \u03A9 \u212A K \u212B \u00C5 A\u00A0B",
      "look-alikes: A \u0391 \u0410, o \u03BF \u043E, - \u2010 \u2011 \u2212",
      "last line: ASCII again",
  };
  auto write = [&](const std::string& name) {
    BytesOutput bytes;
    const std::unique_ptr<ReportOutput> pdf = MakePdfOutput(bytes, "Quorvel mixed text");
    ASSERT_NE(pdf, nullptr);
    ASSERT_EQ(pdf->Begin(), OutputFault::None);
    for (int copy = 0; copy < 7; ++copy) {  // a page and a bit
      for (const std::string& line : lines) ASSERT_EQ(pdf->WriteLine(line), OutputFault::None);
    }
    ASSERT_EQ(pdf->BreakPage(), OutputFault::None);
    ASSERT_EQ(pdf->WriteLine(lines[2] + "\r\n" + lines[6]), OutputFault::None);
    ASSERT_EQ(pdf->End(), OutputFault::None);
    WriteAll(File(name), bytes.bytes);
  };
  std::string error;
  ASSERT_TRUE(PdfModuleLoads(error)) << error;
  write("fast.pdf");
  {
    const LayoutPathOnly layout;
    write("layout.pdf");
  }
  EXPECT_EQ(WhatAReaderSees(File("fast.pdf")), WhatAReaderSees(File("layout.pdf")));
  EXPECT_EQ(PdfInfo(File("fast.pdf"), "Pages"), "3");
}

// Every report, small and several pages long, with run files and names beyond ASCII: the same
// pages, words, fonts and title by either path.
TEST_F(PdfTest, EveryReportIsTheSameByEitherPath) {
  std::string runs, names;
  for (int i = 1; i <= 150; ++i) {
    runs += "Run " + std::to_string(i) +
            (i % 3 == 0   ? "  Zürich Hbf Δж 05:10"
             : i % 3 == 1 ? "  North Garage 05:10-13:40"
                          : "  Cafe\u0301 שלום 東") +
            "\r\n";
    names += (i % 2 == 0 ? "Åsa" : "Ng") + std::to_string(i) + "\r\n";
  }
  WriteAll(File("runs.txt"), runs);
  WriteAll(File("names.txt"), names);
  for (Weekday d = 1; d <= 7; ++d) request.RunInfoFiles[d] = File("runs.txt").string();
  const std::vector<int> weeks[] = {{13, 13, 13, 13, 13, 0, 0},
                                    {5, 5, 5, 5, 5, 2, 0},
                                    {30, 25, 20, 20, 20, 5, 5},
                                    {9, 9, 9, 7, 7, 0, 0},
                                    {120, 120, 120, 120, 120, 0, 0}};
  int n = 0;
  for (const std::vector<int>& week : weeks) {
    Calculate(week);
    request.ReportHeader = ++n % 2 == 0 ? "Week " + std::to_string(n) + " · Genève" : "";
    request.SetNameListFile(n % 2 == 0 ? File("names.txt").string() : "");
    for (ReportKind kind : {ReportKind::Summary, ReportKind::Worksheet, ReportKind::Csv,
                            ReportKind::Signup, ReportKind::Assignment}) {
      SCOPED_TRACE("week " + std::to_string(n) + " report " +
                   std::to_string(static_cast<int>(kind)));
      for (const char* name : {"fast.pdf", "layout.pdf"}) {
        std::filesystem::remove(File(name));
        request.FileName = File(name).string();
        std::optional<LayoutPathOnly> layout;
        if (name[0] == 'l') layout.emplace();
        ASSERT_EQ(Produce(kind), ReportEnding::Written);
      }
      EXPECT_EQ(WhatAReaderSees(File("fast.pdf")), WhatAReaderSees(File("layout.pdf")));
    }
  }
  EXPECT_TRUE(dialogue.messages.empty());
}

// The environment's paper, else the paper configuration file's (PAPERCONF stands in for
// /etc/papersize here).
TEST_F(PdfTest, ThePaperIsTheSystemsPaper) {
  Calculate({3, 3, 3, 3, 3, 0, 0});
  WriteAll(File("papersize"), "# the site's paper\n\n  Letter  \n");
  struct Case {
    const char* papersize;  // null: unset
    const char* size;
  };
  const Case cases[] = {{"letter", "612 x 792 pts (letter)"},
                        {"a4", "595.276 x 841.89 pts (A4)"},
                        {"A5", "419.528 x 595.276 pts"},
                        {"legal", "612 x 1008 pts"},
                        {"no-such-paper", "595.276 x 841.89 pts (A4)"},
                        {nullptr, "612 x 792 pts (letter)"}};
  std::map<std::string, std::optional<std::string>> saved;
  for (const char* name : {"PAPERSIZE", "PAPERCONF"})
    if (const char* value = std::getenv(name)) saved[name] = value;
  ::setenv("PAPERCONF", File("papersize").c_str(), 1);
  int n = 0;
  for (const Case& c : cases) {
    if (c.papersize != nullptr) {
      ::setenv("PAPERSIZE", c.papersize, 1);
    } else {
      ::unsetenv("PAPERSIZE");
    }
    request.FileName = File("paper" + std::to_string(++n) + ".pdf").string();
    ASSERT_EQ(Produce(ReportKind::Summary), ReportEnding::Written);
    EXPECT_EQ(PdfInfo(request.FileName, "Page size"), c.size) << n;
  }
  for (const char* name : {"PAPERSIZE", "PAPERCONF"}) {
    if (saved.count(name) != 0) {
      ::setenv(name, saved[name]->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }
}

// The name decides the format: ".PDF" too, and the reports screen adds no extension to it.
TEST_F(PdfTest, TheFileNameChoosesPdfOrText) {
  Calculate({3, 3, 3, 3, 3, 0, 0});
  const std::pair<std::string, bool> cases[] = {
      {"WEEK.PDF", true}, {"week.pdf", true}, {"x.pdf.txt", false}};
  for (const auto& [name, pdf] : cases) {
    request.FileName = File(name).string();
    ASSERT_EQ(Produce(ReportKind::Csv), ReportEnding::Written);
    EXPECT_EQ(ReadAll(File(name)).substr(0, 5) == "%PDF-", pdf) << name;
  }
}

// Stopped after a complete item: a complete PDF with the pages of the stopped text file.
TEST_F(PdfTest, AStoppedReportIsAValidPdfEndingAfterTheLastCompleteItem) {
  Calculate({40, 40, 40, 40, 40, 0, 0});
  dialogue.onEvents = [&] {
    if (dialogue.eventsRun == 30) dialogue.stop = true;
  };
  request.FileName = File("report.txt").string();
  ASSERT_EQ(Produce(ReportKind::Worksheet), ReportEnding::Stopped);
  dialogue.eventsRun = 0;
  request.FileName = File("report.pdf").string();
  ASSERT_EQ(Produce(ReportKind::Worksheet), ReportEnding::Stopped);
  const auto text = TextPages(ReadAll(File("report.txt")));
  ASSERT_EQ(text.size(), 3u);  // 30 of 40 items: two full pages and six items
  EXPECT_EQ(PdfInfo(File("report.pdf"), "Pages"), "3");
  EXPECT_EQ(PdfPages(File("report.pdf")), text);
  EXPECT_TRUE(dialogue.messages.empty());
}

// Takes `room` bytes, then the disk is full.
class FillingOutput : public ReportOutput {
 public:
  explicit FillingOutput(std::size_t room) : m_room(room) {}
  std::size_t taken = 0;
  OutputFault WriteLine(std::string_view text) override { return WriteText(text); }
  OutputFault WriteText(std::string_view text) override {
    if (taken + text.size() > m_room) return OutputFault::DiskFull;
    taken += text.size();
    return OutputFault::None;
  }
  OutputFault BreakPage() override { return OutputFault::None; }

 private:
  std::size_t m_room;
};

TEST_F(PdfTest, ADiskFullDuringThePdfEndsTheReportWithItsMessage) {
  Calculate({2000, 2000, 2000, 2000, 2000, 0, 0});
  FillingOutput filling(64 * 1024);
  request.StandardOutput = &filling;
  request.Format = FileFormat::Pdf;
  EXPECT_EQ(Produce(ReportKind::Worksheet), ReportEnding::Failed);
  EXPECT_EQ(Messages(), std::vector<std::string>{std::string(kDiskFullMessage)});
  // The writer stopped soon after the disk filled, far from its last page.
  ASSERT_FALSE(dialogue.progress.empty());
  const std::string& lastPage = dialogue.progress[dialogue.progress.size() - 2];
  EXPECT_LT(std::stoi(lastPage.substr(lastPage.rfind(' ') + 1)), 100) << lastPage;

  // A file on a full device: the same message, once.
  dialogue.messages.clear();
  std::filesystem::create_symlink("/dev/full", File("full.pdf"));
  request.FileName = File("full.pdf").string();
  EXPECT_EQ(Produce(ReportKind::Worksheet), ReportEnding::Failed);
  EXPECT_EQ(Messages(), std::vector<std::string>{std::string(kDiskFullMessage)});
}

}  // namespace
}  // namespace quorvel::testing
