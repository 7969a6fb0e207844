// ProduceReport and the error policy: nothing to report, the header cut, the replace question,
// unopenable inputs, failing destinations, printer Retry and Cancel, the clipboard.
#include "reports/report_test_support.hpp"
#include "settings/shared_messages.hpp"

namespace quorvel::testing {
namespace {

// Runs whole reports against a fake host and checks what a user would notice: the outcome, the
// messages, the focus and the output left behind. A test sets the host's inputs and its queued
// answers, calls Produce, then reads back what the host recorded. Settings and host keep their
// state between calls within a test, so messages are cleared and values put back before the next
// step. The last test drives ClipboardOutput directly, to give it a small limit.
class ChannelTest : public ReportTest {
 protected:
  // This small schedule makes a CSV report of six lines, the row of day names and five more, which
  // later tests count on. Tests that need another size call Calculate again.
  void SetUp() override {
    ReportTest::SetUp();
    Calculate({3, 3, 3, 3, 3, 1, 1});
  }
};

// With nothing to report, the four list reports end before the busy state is entered and before a
// file is made, and they do so without a message. The summary is still written in full.
TEST_F(ChannelTest, WithoutCombinationsOrExtrasOnlyTheSummaryIsProduced) {
  Calculate({0, 0, 0, 0, 0, 0, 0});
  for (int kind : {kWorksheetReport, kCsvReport, kSignupReport, kAssignmentReport}) {
    EXPECT_EQ(Produce(kind), ReportOutcome::NothingToReport);
    EXPECT_FALSE(std::filesystem::exists(File("OUT.TXT")));
  }
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(host.busyEntered, 0);
  // One for each of the four kinds tried above.
  EXPECT_EQ(host.refocused, 4);  // the focus still leaves the button
  EXPECT_EQ(Produce(kSummaryReport), ReportOutcome::Written);
  EXPECT_EQ(Lines(ReadAll(File("OUT.TXT"))).size(), 58u);
}

// The limit counts characters, not bytes. Sixty letters and seven accented ones are 67 characters
// in 74 bytes; the cut drops one accented letter and leaves 66 characters in 72 bytes, with no
// UTF-8 sequence split. The shortened text must reach the settings, the entry box and the report
// alike.
TEST_F(ChannelTest, HeaderIsCutTo66CharactersAndWrittenBack) {
  host.header = std::string(60, 'h') + "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9";
  const std::string cut = std::string(60, 'h') + "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9";
  const auto lines = Lines(ProduceFile(kCsvReport));
  EXPECT_EQ(settings.ReportHeader, cut);
  EXPECT_EQ(host.header, cut);
  EXPECT_EQ(lines[0], "\"" + cut + "\"");
  EXPECT_EQ(host.busyEntered, 1);
  EXPECT_EQ(host.busyLeft, 1);
  EXPECT_EQ(host.beeps, 1);
}

TEST_F(ChannelTest, ReplaceQuestionForANonEmptyFile) {
  // The 70 letters make the path longer than the 63 characters that the question shows.
  const std::string name = (dir / std::string(70, 'n')).string() + ".CSV";
  host.fileName = name;
  WriteAll(name, "old data");
  host.answers = {2};  // Cancel: the file stays byte for byte
  EXPECT_EQ(Produce(kCsvReport), ReportOutcome::Declined);
  EXPECT_EQ(ReadAll(name), "old data");
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].kind, kOkCancelQuestion);
  EXPECT_EQ(host.messages[0].text, "Replace " + name.substr(0, 63) + "?");
  // Declining must still leave the busy state.
  EXPECT_EQ(host.busyLeft, 1);

  host.answers = {1};  // OK: replaced
  EXPECT_EQ(Produce(kCsvReport), ReportOutcome::Written);
  EXPECT_EQ(Lines(ReadAll(name))[0], R"("","Mo","Tu","We","Th","Fr","Sa","Su")");

  WriteAll(name, "");  // an empty file is written without asking
  host.messages.clear();
  EXPECT_EQ(Produce(kCsvReport), ReportOutcome::Written);
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(ChannelTest, TheDefaultExtensionIsAppendedToTheTypedName) {
  host.fileName = File("WEEK12").string();
  Produce(kWorksheetReport);
  EXPECT_TRUE(std::filesystem::exists(File("WEEK12.RSW")));
}

// Weekday boxes are indexed from 1, so the entry at 0 is unused and index 3 is Wednesday. Monday
// and Tuesday open, and Wednesday's file is the first that cannot.
TEST_F(ChannelTest, UnopenableRunFileNamesTheWeekdayAndTheFileAndStopsThere) {
  WriteAll(File("wk.txt"), "r1\r\nr2\r\nr3\r\n");
  host.weekdayBox = {
      "", File("wk.txt").string(), File("wk.txt").string(), "no/such/wed.txt", "", "", "", ""};
  settings.ReportDestination = kToFile;
  EXPECT_EQ(Produce(kAssignmentReport), ReportOutcome::Failed);
  ASSERT_EQ(host.messages.size(), 1u);  // Thursday and later are not tried
  EXPECT_EQ(host.messages[0].text,
            "The calculator cannot open the run data file for We\r\n(no/such/wed.txt).\r\n\r\n"
            "Make sure the file name and path are correct.");
  EXPECT_EQ(host.messages[0].kind, kOkMessage);
  EXPECT_EQ(settings.CurrentEntryBox, 8);  // Text_We
  EXPECT_EQ(settings.RunInfoFiles[3], "no/such/wed.txt");
  // The run files are tried before the output is created, so a bad input leaves no file behind.
  EXPECT_FALSE(std::filesystem::exists(File("OUT.TXT")));
  EXPECT_EQ(host.busyLeft, 1);

  host.messages.clear();
  // Thursday's name is now bad too, but Wednesday comes first and is still the one reported.
  host.weekdayBox[4] = std::string(80, 'f');
  Produce(kSignupReport);
  EXPECT_EQ(
      host.messages[0].text.rfind("The calculator cannot open the run data file for We\r\n(no/", 0),
      0u);
  // With Wednesday mended, Thursday's failure shows, and its name of 80 characters is cut to 71 in
  // the message.
  host.weekdayBox[3] = File("wk.txt").string();
  host.messages.clear();
  Produce(kSignupReport);
  EXPECT_NE(host.messages[0].text.find("(" + std::string(71, 'f') + ")."), std::string::npos);
}

TEST_F(ChannelTest, UnopenableNameListReturnsTheFocusToItsBox) {
  settings.SetNameListFile(File("missing.txt").string());
  for (int kind : {kWorksheetReport, kCsvReport}) {
    // Set to another box first, so that finding 4 afterwards proves the focus was moved.
    settings.CurrentEntryBox = 1;
    host.messages.clear();
    EXPECT_EQ(Produce(kind), ReportOutcome::Failed);
    EXPECT_EQ(Messages(), std::vector<std::string>{std::string(kNameListOpenMessage)});
    EXPECT_EQ(settings.CurrentEntryBox, 4);
    EXPECT_FALSE(std::filesystem::exists(File("OUT.TXT")));
  }
  // The assignment list opens it for each weekday and ends the report there.
  WriteAll(File("wk.txt"), "r1\r\nr2\r\nr3\r\n");
  for (Weekday d = 1; d <= 7; ++d) host.weekdayBox[d] = File("wk.txt").string();
  host.messages.clear();
  // WriteWeekday opens the name list before it writes its first line, and the first failure ends
  // the loop over the weekdays. That gives one message, not seven, and an output with nothing in
  // it.
  EXPECT_EQ(Produce(kAssignmentReport), ReportOutcome::Failed);
  EXPECT_EQ(Messages(), std::vector<std::string>{std::string(kNameListOpenMessage)});
  EXPECT_EQ(ReadAll(File("OUT.TXT")), "");
}

TEST_F(ChannelTest, FileFailuresShowTheirMessagesOnce) {
  struct Case {
    std::string name;
    std::string_view message;
  };
  // On Linux /dev/full can be opened but refuses writes as if no space were left, which brings
  // about the disk-full path without filling a disk.
  std::filesystem::create_symlink("/dev/full", File("FULL.CSV"));
  std::filesystem::create_directory(File("sub.d"));
  const Case cases[] = {
      {File("FULL.CSV").string(), kDiskFullMessage},
      {File("no/such/dir/x.CSV").string(), kSaveErrorMessage},
      {File("sub.d").string(), kSaveErrorMessage},  // a directory
  };
  for (const Case& c : cases) {
    host.fileName = c.name;
    host.messages.clear();
    settings.ReportKind = kCsvReport;
    EXPECT_EQ(Produce(kCsvReport), ReportOutcome::Failed) << c.name;
    EXPECT_EQ(Messages(), std::vector<std::string>{std::string(c.message)}) << c.name;
    // Every entry into the busy state must be matched by a leave, on failing paths too.
    EXPECT_EQ(host.busyLeft, host.busyEntered);
  }
  // Pins the byte position of the bullet before "Invalid", so a change to the wording ahead of it
  // fails here.
  EXPECT_EQ(kSaveErrorMessage.find("\u00B7  Invalid"), 48u);
}

// The schedule is large, so many lines are still to come when the device refuses data; one message
// is expected all the same, and the progress text must end up empty.
TEST_F(ChannelTest, DiskFullInTheMiddleOfALongReportKeepsWhatWasWritten) {
  Calculate({5000, 5000, 5000, 5000, 5000, 1, 1});
  std::filesystem::create_symlink("/dev/full", File("FULL.CSV"));
  host.fileName = File("FULL.CSV").string();
  EXPECT_EQ(Produce(kCsvReport), ReportOutcome::Failed);
  EXPECT_EQ(Messages(), std::vector<std::string>{std::string(kDiskFullMessage)});
  EXPECT_EQ(host.progress.back(), "");
}

TEST_F(ChannelTest, PrinterRetryRepeatsTheFailedStepAndCancelEndsTheDocument) {
  // Failures are counted by attempt: the third line fails, its first retry is attempt 4 and fails
  // too, and the second retry succeeds. Hence two messages and two answers.
  host.printer.failAt = {3, 4};
  host.answers = {1, 1};  // Retry twice
  EXPECT_EQ(Produce(kCsvReport, kToPrinter), ReportOutcome::Written);
  ASSERT_EQ(host.messages.size(), 2u);
  EXPECT_EQ(host.messages[0].text, PrinterNotReadyMessage);
  EXPECT_EQ(host.messages[0].kind, kRetryCancelMessage);
  EXPECT_EQ(host.printer.pages[0].size(), 6u);  // nothing lost
  // The line that failed twice stands in its own place, and the count of six shows it was not
  // printed twice.
  EXPECT_EQ(host.printer.pages[0][2], R"("2","","","","","","OFF","OFF")");

  // A new printer clears the pages and the attempt count left by the first half.
  host.printer = MemoryPrinter{};
  host.printer.failAt = {3};
  host.messages.clear();
  host.answers = {2};  // Cancel
  EXPECT_EQ(Produce(kCsvReport, kToPrinter), ReportOutcome::Failed);
  // The two lines printed before the failure stay, and the document is still ended once.
  EXPECT_EQ(host.printer.pages[0].size(), 2u);
  EXPECT_EQ(host.printer.documentsEnded, 1);
  EXPECT_EQ(host.messages.size(), 1u);
}

TEST_F(ChannelTest, WorksheetPagesBreakOnThePrinter) {
  Calculate({12, 12, 12, 12, 12, 1, 1});
  Produce(kWorksheetReport, kToPrinter);
  ASSERT_EQ(host.printer.pages.size(), 2u);
  EXPECT_EQ(host.printer.pages[0].size(), 54u);
  // The second page opens with a line of five blanks.
  EXPECT_EQ(host.printer.pages[1][0], "     ");
}

TEST_F(ChannelTest, ClipboardIsEmptiedAndHoldsTheReportSoFar) {
  host.clipboard.text = "earlier";
  EXPECT_EQ(Produce(kCsvReport, kToClipboard), ReportOutcome::Written);
  EXPECT_EQ(Lines(host.clipboard.text).size(), 6u);
  EXPECT_EQ(host.clipboard.text, ProduceFile(kCsvReport));  // same bytes as a file

  // Stopped after the second item: the clipboard keeps the first two.
  int items = 0;
  // The flag is assigned on every call and is true only on the second, so the report has to notice
  // it before the next call clears it again. Two items and the row of day names make the three
  // lines expected.
  host.onEvents = [&] { settings.StopRequested = ++items == 2; };
  EXPECT_EQ(Produce(kCsvReport, kToClipboard), ReportOutcome::Stopped);
  EXPECT_EQ(Lines(host.clipboard.text).size(), 3u);

  // A run file that fails to open leaves the clipboard as it was.
  host.onEvents = nullptr;
  // Put back because the stopped report left its own lines on the clipboard.
  host.clipboard.text = "earlier";
  Produce(kSignupReport, kToClipboard);
  EXPECT_EQ(host.clipboard.text, "earlier");

  host.clipboard.failing = true;
  host.messages.clear();
  EXPECT_EQ(Produce(kCsvReport, kToClipboard), ReportOutcome::Failed);
  EXPECT_EQ(Messages(), std::vector<std::string>{std::string(kClipboardErrorMessage)});
}

// A line counts with its CR LF: 90 + 2 = 92 fits in 100, and another 20 + 2 would make 114. The
// line that does not fit is refused whole, and End still hands over the lines accepted before it.
TEST_F(ChannelTest, ClipboardFullEndsTheReportWithItsMessage) {
  ClipboardOutput small(host.clipboard, 100);
  ASSERT_EQ(small.Begin(), OutputFault::None);
  EXPECT_EQ(small.WriteLine(std::string(90, 'a')), OutputFault::None);
  EXPECT_EQ(small.WriteLine(std::string(20, 'b')), OutputFault::ClipboardFull);
  EXPECT_EQ(small.End(), OutputFault::None);
  EXPECT_EQ(host.clipboard.text, std::string(90, 'a') + "\r\n");
  EXPECT_EQ(FaultMessage(OutputFault::ClipboardFull), "Clipboard is full.");
}

}  // namespace
}  // namespace quorvel::testing
