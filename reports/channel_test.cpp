// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// ProduceReport and the error policy: nothing to report, the header cut, the replace question,
// unopenable inputs, failing destinations, printer Retry and Cancel, the clipboard.
#include "tests/support/report_test_support.hpp"
#include "text/shared_messages.hpp"

namespace quorvel::testing {
namespace {

class ChannelTest : public ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    // Monday comes first: three runs on each weekday, one on Saturday and one on Sunday. The CSV
    // report of this week has five items, so six lines with its heading; the line counts below
    // rest on that.
    Calculate({3, 3, 3, 3, 3, 1, 1});
  }
};

TEST_F(ChannelTest, WithoutCombinationsOrExtrasOnlyTheSummaryIsProduced) {
  Calculate({0, 0, 0, 0, 0, 0, 0});
  // These kinds list items, so with none they end before a file is created and without a message.
  // The summary has to come last, because it creates the OUT.TXT whose absence is checked here.
  for (ReportKind kind :
       {ReportKind::Worksheet, ReportKind::Csv, ReportKind::Signup, ReportKind::Assignment}) {
    EXPECT_EQ(Produce(kind), ReportEnding::NothingToReport);
    EXPECT_FALSE(std::filesystem::exists(File("OUT.TXT")));
  }
  EXPECT_TRUE(dialogue.messages.empty());
  EXPECT_EQ(Produce(ReportKind::Summary), ReportEnding::Written);
  EXPECT_EQ(Lines(ReadAll(File("OUT.TXT"))).size(), 58u);
}

TEST_F(ChannelTest, HeaderIsCutTo66CharactersAndWrittenBack) {
  // Sixty letters and seven two-byte letters make 67 characters in 74 bytes. The cut keeps 66
  // characters, which is 72 bytes, so it counts characters and does not split one.
  request.ReportHeader =
      std::string(60, 'h') + "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9";
  const std::string cut = std::string(60, 'h') + "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9";
  const auto lines = Lines(ProduceFile(ReportKind::Csv));
  EXPECT_EQ(outcome.header, cut);
  EXPECT_EQ(lines[0], "\"" + cut + "\"");
  EXPECT_EQ(ReportHeaderOf(request.ReportHeader), cut);
}

TEST_F(ChannelTest, ReplaceQuestionForANonEmptyFile) {
  // The long name takes the path past the 63 characters that the question shows of it.
  const std::string name = (dir / std::string(70, 'n')).string() + ".CSV";
  request.FileName = name;
  WriteAll(name, "old data");
  dialogue.answers = {Answer::Cancel};  // the file stays byte for byte
  EXPECT_EQ(Produce(ReportKind::Csv), ReportEnding::Declined);
  EXPECT_EQ(ReadAll(name), "old data");
  ASSERT_EQ(dialogue.messages.size(), 1u);
  EXPECT_EQ(dialogue.messages[0].kind, kMessageOkCancelDefaultCancel);
  EXPECT_EQ(dialogue.messages[0].text, "Replace " + name.substr(0, 63) + "?");

  dialogue.answers = {Answer::Ok};  // replaced
  EXPECT_EQ(Produce(ReportKind::Csv), ReportEnding::Written);
  EXPECT_EQ(Lines(ReadAll(name))[0], R"("","Mo","Tu","We","Th","Fr","Sa","Su")");

  WriteAll(name, "");  // an empty file is written without asking
  dialogue.messages.clear();
  EXPECT_EQ(Produce(ReportKind::Csv), ReportEnding::Written);
  EXPECT_TRUE(dialogue.messages.empty());
}

TEST_F(ChannelTest, TheDefaultExtensionIsAppendedToTheTypedName) {
  // Typed without an extension, so the worksheet's own is added.
  request.FileName = File("WEEK12").string();
  Produce(ReportKind::Worksheet);
  EXPECT_TRUE(std::filesystem::exists(File("WEEK12.RSW")));
}

TEST_F(ChannelTest, UnopenableRunFileNamesTheWeekdayAndTheFileAndStopsThere) {
  WriteAll(File("wk.txt"), "r1\r\nr2\r\nr3\r\n");
  // Indexed by weekday, 1 to 7, so entry 0 is unused. Monday and Tuesday open, which makes
  // Wednesday, day 3, the first to fail.
  request.RunInfoFiles = {
      "", File("wk.txt").string(), File("wk.txt").string(), "no/such/wed.txt", "", "", "", ""};
  EXPECT_EQ(Produce(ReportKind::Assignment), ReportEnding::Failed);
  ASSERT_EQ(dialogue.messages.size(), 1u);  // Thursday and later are not tried
  EXPECT_EQ(dialogue.messages[0].text,
            "The calculator cannot open the run data file for We\r\n(no/such/wed.txt).\r\n\r\n"
            "Make sure the file name and path are correct.");
  EXPECT_EQ(dialogue.messages[0].kind, kMessageOk);
  EXPECT_EQ(outcome.fieldToFix, ReportField::RunInfoFile);
  EXPECT_EQ(outcome.day, 3);
  // The run files are opened before the destination, so a bad one leaves no output file behind.
  EXPECT_FALSE(std::filesystem::exists(File("OUT.TXT")));

  dialogue.messages.clear();
  // Thursday is now bad too, but Wednesday is still the one reported. Once Wednesday is mended
  // below, Thursday's 80-character name is shown cut to 71.
  request.RunInfoFiles[4] = std::string(80, 'f');
  Produce(ReportKind::Signup);
  EXPECT_EQ(dialogue.messages[0].text.rfind(
                "The calculator cannot open the run data file for We\r\n(no/", 0),
            0u);
  request.RunInfoFiles[3] = File("wk.txt").string();
  dialogue.messages.clear();
  Produce(ReportKind::Signup);
  EXPECT_NE(dialogue.messages[0].text.find("(" + std::string(71, 'f') + ")."), std::string::npos);
}

TEST_F(ChannelTest, UnopenableNameListIsTheFieldToFix) {
  request.SetNameListFile(File("missing.txt").string());
  for (ReportKind kind : {ReportKind::Worksheet, ReportKind::Csv}) {
    dialogue.messages.clear();
    EXPECT_EQ(Produce(kind), ReportEnding::Failed);
    EXPECT_EQ(Messages(), std::vector<std::string>{std::string(kNameListOpenMessage)});
    EXPECT_EQ(outcome.fieldToFix, ReportField::NameListFile);
    EXPECT_FALSE(std::filesystem::exists(File("OUT.TXT")));
  }
  // The assignment list opens it for each weekday and ends the report there.
  WriteAll(File("wk.txt"), "r1\r\nr2\r\nr3\r\n");
  // With a run file that opens for each day, the name list is the only input left to fail.
  for (Weekday d = 1; d <= 7; ++d) request.RunInfoFiles[d] = File("wk.txt").string();
  dialogue.messages.clear();
  EXPECT_EQ(Produce(ReportKind::Assignment), ReportEnding::Failed);
  EXPECT_EQ(Messages(), std::vector<std::string>{std::string(kNameListOpenMessage)});
  EXPECT_EQ(outcome.fieldToFix, ReportField::None);  // the report had begun
  // The file exists but is empty: the destination was already open, and the name list is opened
  // before the weekday's heading is written.
  EXPECT_EQ(ReadAll(File("OUT.TXT")), "");
}

TEST_F(ChannelTest, FileFailuresShowTheirMessagesOnce) {
  struct Case {
    std::string name;
    std::string_view message;
  };
  // On Linux each write to /dev/full fails with ENOSPC, which FaultOfError turns into DiskFull.
  // The other two cases fail on opening and become SaveFailed.
  std::filesystem::create_symlink("/dev/full", File("FULL.CSV"));
  std::filesystem::create_directory(File("sub.d"));
  const Case cases[] = {
      {File("FULL.CSV").string(), kDiskFullMessage},
      {File("no/such/dir/x.CSV").string(), kSaveErrorMessage},
      {File("sub.d").string(), kSaveErrorMessage},  // a directory
  };
  for (const Case& c : cases) {
    request.FileName = c.name;
    dialogue.messages.clear();
    request.Kind = ReportKind::Csv;
    EXPECT_EQ(Produce(ReportKind::Csv), ReportEnding::Failed) << c.name;
    EXPECT_EQ(Messages(), std::vector<std::string>{std::string(c.message)}) << c.name;
  }
  EXPECT_EQ(kSaveErrorMessage.find("\u00B7  Invalid"), 48u);
}

TEST_F(ChannelTest, DiskFullInTheMiddleOfALongReportKeepsWhatWasWritten) {
  // Thousands of lines, so that much more output is pending than in the short report above; the
  // message must still come only once.
  Calculate({5000, 5000, 5000, 5000, 5000, 1, 1});
  std::filesystem::create_symlink("/dev/full", File("FULL.CSV"));
  request.FileName = File("FULL.CSV").string();
  EXPECT_EQ(Produce(ReportKind::Csv), ReportEnding::Failed);
  EXPECT_EQ(Messages(), std::vector<std::string>{std::string(kDiskFullMessage)});
  // The progress text is cleared even when the report fails.
  EXPECT_EQ(dialogue.progress.back(), "");
}

TEST_F(ChannelTest, PrinterRetryRepeatsTheFailedStepAndCancelEndsTheDocument) {
  // The third step fails, and so does its first repeat, which counts as step 4. The second Retry
  // gets through, hence two messages.
  dialogue.printer.failAt = {3, 4};
  dialogue.answers = {Answer::Retry, Answer::Retry};
  EXPECT_EQ(Produce(ReportKind::Csv, ReportDestination::Printer), ReportEnding::Written);
  ASSERT_EQ(dialogue.messages.size(), 2u);
  EXPECT_EQ(dialogue.messages[0].text, PrinterNotReadyMessage);
  EXPECT_EQ(dialogue.messages[0].kind, kMessageRetryCancel);
  EXPECT_EQ(dialogue.printer.pages[0].size(), 6u);  // nothing lost
  // Index 2 is the line that failed twice: the heading and item 1 come before it.
  EXPECT_EQ(dialogue.printer.pages[0][2], R"("2","","","","","","OFF","OFF")");

  // A new printer starts with no pages and counts its steps from one again.
  dialogue.printer = MemoryPrinter{};
  dialogue.printer.failAt = {3};
  dialogue.messages.clear();
  dialogue.answers = {Answer::Cancel};
  EXPECT_EQ(Produce(ReportKind::Csv, ReportDestination::Printer), ReportEnding::Failed);
  // The heading and item 1 were printed before the third step was cancelled.
  EXPECT_EQ(dialogue.printer.pages[0].size(), 2u);
  EXPECT_EQ(dialogue.printer.documentsEnded, 1);
  EXPECT_EQ(dialogue.messages.size(), 1u);
}

TEST_F(ChannelTest, WorksheetPagesBreakOnThePrinter) {
  // Twelve runs on each weekday make the worksheet too long for one page.
  Calculate({12, 12, 12, 12, 12, 1, 1});
  Produce(ReportKind::Worksheet, ReportDestination::Printer);
  ASSERT_EQ(dialogue.printer.pages.size(), 2u);
  EXPECT_EQ(dialogue.printer.pages[0].size(), 54u);
  EXPECT_EQ(dialogue.printer.pages[1][0], "     ");
}

TEST_F(ChannelTest, ClipboardIsEmptiedAndHoldsTheReportSoFar) {
  dialogue.clipboard.text = "earlier";
  EXPECT_EQ(Produce(ReportKind::Csv, ReportDestination::Clipboard), ReportEnding::Written);
  EXPECT_EQ(Lines(dialogue.clipboard.text).size(), 6u);
  EXPECT_EQ(dialogue.clipboard.text, ProduceFile(ReportKind::Csv));  // same bytes as a file

  // Stopped after the second item: the clipboard keeps the first two.
  int items = 0;
  // True only on the second call, so the report stops with the heading and two items, three lines.
  dialogue.onEvents = [&] { dialogue.stop = ++items == 2; };
  EXPECT_EQ(Produce(ReportKind::Csv, ReportDestination::Clipboard), ReportEnding::Stopped);
  EXPECT_EQ(Lines(dialogue.clipboard.text).size(), 3u);

  // A run file that fails to open leaves the clipboard as it was.
  dialogue.onEvents = nullptr;
  dialogue.clipboard.text = "earlier";
  // The run files are opened before the clipboard is emptied.
  Produce(ReportKind::Signup, ReportDestination::Clipboard);
  EXPECT_EQ(dialogue.clipboard.text, "earlier");

  dialogue.clipboard.failing = true;
  dialogue.messages.clear();
  EXPECT_EQ(Produce(ReportKind::Csv, ReportDestination::Clipboard), ReportEnding::Failed);
  EXPECT_EQ(Messages(), std::vector<std::string>{std::string(kClipboardErrorMessage)});
}

TEST_F(ChannelTest, ClipboardFullEndsTheReportWithItsMessage) {
  // The first line takes 92 of the 100 bytes with its line end. The second needs 22 and only 8 are
  // left, so none of it is added, and End still publishes the first.
  ClipboardOutput small(dialogue.clipboard, 100);
  ASSERT_EQ(small.Begin(), OutputFault::None);
  EXPECT_EQ(small.WriteLine(std::string(90, 'a')), OutputFault::None);
  EXPECT_EQ(small.WriteLine(std::string(20, 'b')), OutputFault::ClipboardFull);
  EXPECT_EQ(small.End(), OutputFault::None);
  EXPECT_EQ(dialogue.clipboard.text, std::string(90, 'a') + "\r\n");
  EXPECT_EQ(FaultMessage(OutputFault::ClipboardFull), "Clipboard is full.");
}

}  // namespace
}  // namespace quorvel::testing
