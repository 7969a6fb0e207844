// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reports started from the screen: the busy state while a report runs, Stop, the replace
// question, a failing run file, the refused close, and the clipboard and printer destinations.
#include <QClipboard>
#include <QMimeData>

#include "tests/support/cups_pdf.hpp"
#include "tests/support/memory_outputs.hpp"
#include "tests/support/screen_test_support.hpp"
#include "text/shared_messages.hpp"

namespace quorvel {
namespace {

using testing::ReadAll;
using testing::ScreenTest;
using testing::WriteAll;

// Runs reports by synthetic keys and clicks and checks the files, the clipboard, the recorded
// printer pages and the messages they leave. A test prepares the totals and the destination, opens
// the screen, fills boxes with Put and presses a report button through Alt. The report runs to its
// end within that key press, so the next line can check the outcome. Whatever has to happen in
// mid-report goes into a DuringTheReport callback, and replies to messages go into
// messages.answers, both set before the key. Count serves the checks on line ends and page breaks.
std::size_t Count(const std::string& text, std::string_view what) {
  std::size_t n = 0;
  // The search goes on one character after each hit, so overlapping matches would count
  // separately; the line ends and form feeds counted here cannot overlap.
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST_F(ScreenTest, BusyWhileAReportRunsWithOnlyStopAndHelpWorking) {
  Open();
  Put(kFileNameBox, (dir / "OUT").string());
  Box(kFirstExtraBox)->setFocus();
  bool checked = false;
  DuringTheReport([&] {
    checked = true;
    EXPECT_TRUE(switches.ReportsBusy);
    for (const char* name :
         {"Command_CSV", "Command_Worksheet", "Command_Summary", "Command_Signup",
          "Command_Assignment", "Command_Cancel", "Command_Undo", "Option_Printer", "Option_File",
          "Option_Clipboard", "Text_Filename", "Label_Filename", "Text_Header", "Label_NameList",
          "Label_SignupNames", "Text_Mo", "Text_Su"})
      EXPECT_FALSE(Control(name)->isEnabled()) << name;
    for (const char* name : {"Label_PrintTo", "Label_SignupDays1", "Label_ReportSizes",
                             "Command_Help", "Command_StopRequest"})
      EXPECT_TRUE(Control(name)->isEnabled()) << name;
    EXPECT_TRUE(Control("Command_StopRequest")->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), Control<QPushButton>("Command_Help"));
    EXPECT_FALSE(Control<QLabel>("Label_CurrentAction")->text().isEmpty());
    Key(Qt::Key_F1);  // the focus is on Help: F1 presses it
    EXPECT_EQ(help.topics, std::vector<int>{0});
    EXPECT_EQ(Focused(), 0);
  });
  Alt('s');  // CSV
  EXPECT_TRUE(checked);
  EXPECT_FALSE(switches.ReportsBusy);
  EXPECT_FALSE(Control("Command_StopRequest")->isVisible());
  EXPECT_TRUE(Control("Command_CSV")->isEnabled());
  EXPECT_TRUE(Control("Text_Su")->isEnabled());
  EXPECT_EQ(Control<QLabel>("Label_CurrentAction")->text(), "");
  EXPECT_EQ(Focused(), kFirstExtraBox);
  EXPECT_EQ(beeper.count, 1);  // the report's start
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(Count(ReadAll(dir / "OUT.CSV"), "\r\n"), 10u + 1u);
}

// Records, in order, every control that is enabled or disabled and Stop shown or hidden.
class StateChanges : public QObject {
 public:
  // An entry is "+name" or "-name" for enabled or disabled, and "show name" or "hide name" for
  // visibility.
  std::vector<std::string> seen;
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The cast relies on the filter being installed on widgets only, as the test below does.
    auto* w = static_cast<QWidget*>(watched);
    const std::string name = w->objectName().toStdString();
    // Qt sends this event after the state has changed, so isEnabled already gives the new one.
    // Setting a control to the state it has sends nothing and leaves no entry.
    if (event->type() == QEvent::EnabledChange)
      seen.push_back((w->isEnabled() ? "+" : "-") + name);
    else if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
      seen.push_back((event->type() == QEvent::Show ? "show " : "hide ") + name);
    // Returning false passes the event on, so watching does not alter what the controls do.
    return false;
  }
};

// After a report the focus is back in the file box; its access key selects the whole name again.
TEST_F(ScreenTest, AfterAReportTheFileBoxAccessKeySelectsTheName) {
  Open();
  Alt('f');
  Alt('n');
  Type((dir / "sum.pdf").string());
  Alt('u');  // summary
  ASSERT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(dir / "sum.pdf"); }, 5000));
  EXPECT_EQ(Focused(), kFileNameBox);
  Alt('n');
  Type((dir / "wks.pdf").string());
  EXPECT_EQ(Text(kFileNameBox), (dir / "wks.pdf").string());
  Alt('w');
  EXPECT_TRUE(std::filesystem::exists(dir / "wks.pdf"));
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ScreenTest, TheBusyAndIdleStatesChangeTheControlsInTheirOrder) {
  Open();
  Put(kFileNameBox, (dir / "OUT").string());
  StateChanges changes;
  // The filters go in after Open, which keeps the changes of the opening itself out of the record.
  for (QWidget* w : screen->findChildren<QWidget*>())
    if (!w->objectName().isEmpty()) w->installEventFilter(&changes);
  Alt('s');
  const std::vector<std::string> controls = {
      "Option_Printer",  "Option_File",       "Option_Clipboard", "Label_Filename",
      "Text_Filename",   "Label_Header",      "Text_Header",      "Label_FirstCombo",
      "Text_FirstCombo", "Label_FirstExtra",  "Text_FirstExtra",  "Label_NameList",
      "Text_NameList",   "Label_SignupNames", "Text_Mo",          "Text_Tu",
      "Text_We",         "Text_Th",           "Text_Fr",          "Text_Sa",
      "Text_Su"};
  std::vector<std::string> expected = {
      "-Command_Assignment",      "-Command_Cancel",  "-Command_CSV",  "-Command_Signup",
      "show Command_StopRequest", "-Command_Summary", "-Command_Undo", "-Command_Worksheet"};
  // Going busy disables the buttons first and the inputs after them; going idle enables the inputs
  // first and the buttons last. Within each group the order is the same both ways, not reversed.
  for (const std::string& c : controls) expected.push_back("-" + c);
  for (const std::string& c : controls) expected.push_back("+" + c);
  for (const char* c :
       {"+Command_Assignment", "+Command_Cancel", "+Command_CSV", "+Command_Signup",
        "hide Command_StopRequest", "+Command_Summary", "+Command_Undo", "+Command_Worksheet"})
    expected.push_back(c);
  // The whole sequence is compared, so a control that changes twice, or one that should not change
  // at all, fails the test as well.
  EXPECT_EQ(changes.seen, expected);
}

TEST_F(ScreenTest, StopEndsAReportToAFileAfterTheLastCompleteItem) {
  // Big enough that the stop, seen the first time events run, comes early in the report.
  Calculate({60000, 60000, 60000, 60000, 60000, 0, 0});
  Open();
  Put(kFileNameBox, (dir / "LONG").string());
  // The comma operator runs the complete report first and then reads its file, which serves as the
  // reference for the stopped one.
  const std::string whole = (Alt('s'), ReadAll(dir / "LONG.CSV"));
  // A file left here would bring up the replace question in the second run, and the test expects
  // no message.
  std::filesystem::remove(dir / "LONG.CSV");
  DuringTheReport([&] { QTest::mouseClick(Control("Command_StopRequest"), Qt::LeftButton); });
  Alt('s');
  EXPECT_FALSE(switches.ReportsBusy);
  const std::string text = ReadAll(dir / "LONG.CSV");
  ASSERT_FALSE(text.empty());
  // A part of the whole report that ends with a complete line.
  EXPECT_LT(text.size(), whole.size() / 2);
  // The stopped file must match the beginning of the whole one byte for byte, so a stop may cut
  // the report short but not change it.
  EXPECT_EQ(whole.compare(0, text.size(), text), 0);
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ScreenTest, TheReplaceQuestionKeepsOrReplacesTheFile) {
  Open();
  const std::string name = (dir / "WEEK12.RSS").string();
  WriteAll(name, "old text");
  // Answer 2 declines the replacement and 1, further down, accepts it. The typed WEEK12 has no
  // extension; the summary adds .RSS and so meets the existing file.
  messages.answers = {2};
  Put(kFileNameBox, (dir / "WEEK12").string());
  Alt('u');
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].kind, 257);
  // The question quotes at most the first 63 characters of the file name, so a long temporary path
  // appears cut off.
  EXPECT_EQ(messages.shown[0].text, "Replace " + name.substr(0, 63) + "?");
  EXPECT_EQ(ReadAll(name), "old text");
  EXPECT_FALSE(switches.ReportsBusy);
  EXPECT_EQ(Focused(), kFileNameBox);

  messages.answers = {1};
  Alt('u');
  EXPECT_EQ(messages.shown.size(), 2u);
  const std::string replaced = ReadAll(name);
  EXPECT_NE(replaced, "old text");
  EXPECT_NE(replaced.find("\r\n"), std::string::npos);
}

TEST_F(ScreenTest, AFailingInputFilePutsTheFocusInItsBox) {
  Open();
  WriteAll(dir / "RUNS.TXT", std::string(20, 'r') + "\r\n");
  Put(kMondayBox, (dir / "RUNS.TXT").string());
  Put(kMondayBox + 1, (dir / "RUNS.TXT").string());
  Put(kMondayBox + 2, (dir / "MISSING.TXT").string());
  Put(kFileNameBox, (dir / "SIGNUP").string());
  Alt('g');
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].kind, 2);
  EXPECT_EQ(
      messages.shown[0].text.rfind("The calculator cannot open the run data file for We\r\n", 0),
      0u);
  EXPECT_EQ(Focused(), kMondayBox + 2);
  EXPECT_EQ(screen->CurrentEntryBox(), kMondayBox + 2);
  EXPECT_FALSE(switches.ReportsBusy);
  EXPECT_TRUE(Control("Command_Signup")->isEnabled());
  EXPECT_FALSE(std::filesystem::exists(dir / "SIGNUP.SUS"));

  // A name list that cannot be opened puts the focus in its box.
  Put(kNameListBox, (dir / "NO_NAMES.TXT").string());
  Put(kFileNameBox, (dir / "CSV").string());
  Alt('s');
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[1].text.rfind("The calculator cannot open the name list file.", 0), 0u);
  EXPECT_EQ(Focused(), kNameListBox);
  EXPECT_FALSE(switches.ReportsBusy);
}

TEST_F(ScreenTest, ClosingDuringAReportIsRefusedAndTheReportGoesOn) {
  Open();
  Put(kFileNameBox, (dir / "OUT").string());
  DuringTheReport([&] { screen->close(); });
  Alt('w');
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, ExitWhileBusyMessage);
  EXPECT_EQ(messages.shown[0].kind, 2);
  EXPECT_TRUE(screen->isVisible());
  EXPECT_EQ(closedCalls, 0);
  const std::string text = ReadAll(dir / "OUT.RSW");
  EXPECT_FALSE(text.empty());
  // Form feeds stand between pages and not after the last, so a worksheet of 4 pages holds 3. The
  // exact number shows that the report ran to its end after the refused close.
  EXPECT_EQ(Count(text, "\f"), static_cast<std::size_t>(engine.Result.WorksheetPageCount - 1));
}

TEST_F(ScreenTest, WithNothingToReportOnlyTheSummaryIsProduced) {
  Calculate({0, 0, 0, 0, 0, 0, 0});
  Open();
  Put(kFileNameBox, (dir / "NONE").string());
  Alt('s');
  EXPECT_FALSE(std::filesystem::exists(dir / "NONE.CSV"));
  // A starting report beeps once, so a count of 0 shows that the CSV report never began. This has
  // to be checked before the summary is started.
  EXPECT_EQ(beeper.count, 0);
  Alt('u');
  EXPECT_TRUE(std::filesystem::exists(dir / "NONE.RSS"));
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ScreenTest, TheClipboardIsEmptiedAtTheStartAndHoldsTheReportWhenItEnds) {
  QGuiApplication::clipboard()->setText("before");
  settings.Destination = ReportDestination::Clipboard;
  Open();
  Put(kFileNameBox, (dir / "SAME").string());
  DuringTheReport([&] { EXPECT_EQ(QGuiApplication::clipboard()->text(), ""); });
  Alt('s');
  const std::string copied = QGuiApplication::clipboard()->text().toStdString();
  // The same bytes as the file of the same report.
  Alt('f');
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return settings.Destination == ReportDestination::File; }, 2000));
  Alt('s');
  EXPECT_EQ(copied, ReadAll(dir / "SAME.CSV"));
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ScreenTest, AStoppedReportLeavesTheTextSoFarOnTheClipboard) {
  Calculate({3000, 3000, 3000, 3000, 3000, 0, 0});
  settings.Destination = ReportDestination::Clipboard;
  Open();
  DuringTheReport([&] { QTest::mouseClick(Control("Command_StopRequest"), Qt::LeftButton); });
  Alt('s');
  const std::string copied = QGuiApplication::clipboard()->text().toStdString();
  ASSERT_FALSE(copied.empty());
  EXPECT_LT(Count(copied, "\r\n"), 3000u);
  EXPECT_EQ(copied.substr(copied.size() - 2), "\r\n");
}

// Retry repeats the failed step and the report goes on; Cancel ends the document with what
// was printed.
TEST_F(ScreenTest, APrinterFailureOffersRetryAndCancel) {
  settings.Destination = ReportDestination::Printer;
  Open();
  printer.failAt = {3};
  messages.answers = {1};
  Alt('u');
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, PrinterNotReadyMessage);
  EXPECT_EQ(messages.shown[0].kind, 3);
  EXPECT_EQ(printer.ended, 1);
  const auto full = printer.pages;
  EXPECT_EQ(printer.documentName, "Quorvel summary");

  printer.pages = {{}};
  printer.steps = 0;
  printer.failAt = {3};
  messages.answers = {2};
  Alt('u');
  EXPECT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(printer.ended, 2);
  // What the two steps before the failure printed, and nothing after.
  ASSERT_EQ(printer.pages.size(), 1u);
  ASSERT_LT(printer.pages[0].size(), full[0].size());
  EXPECT_TRUE(std::equal(printer.pages[0].begin(), printer.pages[0].end(), full[0].begin()));
  EXPECT_FALSE(switches.ReportsBusy);
}

// A message shows over the progress it interrupts, painted, however soon it comes.
TEST_F(ScreenTest, AMessageShowsTheProgressOfTheMomentItIsAsked) {
  Calculate({50, 50, 50, 50, 50, 0, 0});
  ASSERT_GE(engine.Result.WorksheetPageCount, 4);
  settings.Destination = ReportDestination::Printer;
  Open();
  std::string painted;
  struct PaintWatch : QObject {
    std::string& painted;
    explicit PaintWatch(std::string& p) : painted(p) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::Paint)
        painted = static_cast<QLabel*>(watched)->text().toStdString();
      return false;
    }
  } watch(painted);
  Control<QLabel>("Label_CurrentAction")->installEventFilter(&watch);
  std::vector<std::string> shownWith, paintedWith;
  messages.onShow = [&] {
    shownWith.push_back(Control<QLabel>("Label_CurrentAction")->text().toStdString());
    paintedWith.push_back(painted);
  };
  printer.failPage = 3;
  messages.answers = {2};  // Cancel
  Alt('w');
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, PrinterNotReadyMessage);
  EXPECT_EQ(shownWith, std::vector<std::string>{"Working...page 3"});
  EXPECT_EQ(paintedWith, std::vector<std::string>{"Working...page 3"});
}

// A report that fails part-way leaves what it wrote on the clipboard.
TEST_F(ScreenTest, AFailedReportLeavesTheTextSoFarOnTheClipboard) {
  settings.Destination = ReportDestination::Clipboard;
  WriteAll(dir / "NAMES.TXT", "Ada\r\nBo\r\nCy\r\n");
  Open();
  Put(kNameListBox, (dir / "NAMES.TXT").string());
  Alt('s');  // CSV of ten combinations, three names
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, NameListExhaustedMessage);
  const std::string copied = QGuiApplication::clipboard()->text().toStdString();
  EXPECT_NE(copied.find("Cy"), std::string::npos);
  EXPECT_EQ(copied.substr(copied.size() - 2), "\r\n");
}

// The biggest signup sheet (about 84 MiB) does not fit: the clipboard keeps the whole lines
// that fit in its 64 MiB.
TEST_F(ScreenTest, BeyondItsCapacityTheClipboardIsFull) {
  Calculate({99999, 99999, 99999, 99999, 99999, 99999, 99999});
  std::string runs;
  for (int i = 1; i <= 99999; ++i) runs += "Run " + std::string(62, '0' + i % 10) + "\r\n";
  WriteAll(dir / "RUNS.TXT", runs);
  settings.Destination = ReportDestination::Clipboard;
  Open();
  for (int n = kMondayBox; n <= kEntryBoxCount; ++n) Put(n, (dir / "RUNS.TXT").string());
  Alt('g');
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Clipboard is full.");
  EXPECT_EQ(messages.shown[0].kind, 2);
  const QByteArray copied = QGuiApplication::clipboard()->mimeData()->data("text/plain");
  EXPECT_LE(static_cast<std::size_t>(copied.size()), kClipboardCapacity);
  EXPECT_GT(static_cast<std::size_t>(copied.size()), kClipboardCapacity - 200);
  EXPECT_TRUE(copied.endsWith("\r\n"));
}

// The name typed in the file box decides: ".pdf" in any case is PDF and ".xlsx" a workbook,
// with no extension added; a name ending otherwise is text. The replace question and Stop are
// those of a text file.
TEST_F(ScreenTest, ANameEndingInPdfOrXlsxTypedInTheFileBoxWritesAPdfOrAWorkbook) {
  Open();
  Alt('f');
  ASSERT_TRUE(QTest::qWaitFor([&] { return settings.Destination == ReportDestination::File; }));
  auto typeName = [&](const std::string& name) {
    Box(kFileNameBox)->setFocus();
    Key(Qt::Key_End);
    Key(Qt::Key_Home, Qt::ShiftModifier);
    Key(Qt::Key_Delete);
    Type(name);
    ASSERT_EQ(Text(kFileNameBox), name);
  };
  const std::pair<std::string, std::string> cases[] = {
      {"week.pdf", "%PDF-"},  {"WEEK2.PDF", "%PDF-"},      {"x.pdf.txt", "     "},
      {"week3", "     "},     {"week.xlsx", "PK\x03\x04"}, {"WEEK4.XLSX", "PK\x03\x04"},
      {"x.xlsx.txt", "     "}};
  for (const auto& [name, start] : cases) {
    typeName(name);
    Alt('w');
    const std::string written = name == "week3" ? "week3.RSW" : name;
    ASSERT_TRUE(std::filesystem::exists(dir / written)) << written;
    EXPECT_EQ(ReadAll(dir / written).substr(0, start.size()), start) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "week.pdf.RSW"));
  EXPECT_FALSE(std::filesystem::exists(dir / "week.xlsx.RSW"));
  EXPECT_TRUE(messages.shown.empty());

  // A non-empty PDF file: the question, and Cancel leaves it as it was.
  const std::string before = ReadAll(dir / "week.pdf");
  typeName("week.pdf");
  messages.answers = {2};
  Alt('w');
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Replace week.pdf?");
  EXPECT_EQ(ReadAll(dir / "week.pdf"), before);

  // Stopped: a complete PDF of the pages so far.
  Calculate({3000, 3000, 3000, 3000, 3000, 0, 0});
  typeName("stopped.pdf");
  DuringTheReport([&] { QTest::mouseClick(Control("Command_StopRequest"), Qt::LeftButton); });
  Alt('w');
  const auto pages = testing::CommandOutput("pdfinfo '" + (dir / "stopped.pdf").string() +
                                            "' 2>/dev/null | sed -n 's/^Pages: *//p'");
  ASSERT_TRUE(pages.has_value()) << "pdfinfo rejects the stopped PDF";
  EXPECT_GE(std::stoi(*pages), 1);
  EXPECT_LT(std::stoi(*pages), engine.Result.WorksheetPageCount);

  // Stopped: a complete workbook of the items so far, as an independent reader sees it.
  typeName("stopped.xlsx");
  DuringTheReport([&] { QTest::mouseClick(Control("Command_StopRequest"), Qt::LeftButton); });
  Alt('w');
  const auto cells =
      testing::CommandOutput("/usr/bin/python3 '" QUORVEL_SOURCE_DIR "/tests/xlsx_cells.py' '" +
                             (dir / "stopped.xlsx").string() + "'");
  ASSERT_TRUE(cells.has_value()) << "the stopped workbook cannot be read";
  const auto lines = std::count(cells->begin(), cells->end(), '\n');
  EXPECT_GE(lines, 4);  // the title, the sheet, its header row and an item at least
  EXPECT_LT(lines, engine.Result.TotalCombinations + engine.Result.TotalExtras + 3);
}

}  // namespace
}  // namespace quorvel
