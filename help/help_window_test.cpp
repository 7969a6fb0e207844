// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The help window driven through real key and mouse events under the offscreen platform,
// with a recording message dialog, a scripted printer and the real clipboard.
#include "help/help_window.hpp"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "help/help_topics.hpp"
#include "tests/support/cups_pdf.hpp"
#include "tests/support/fake_services.hpp"
#include "text/shared_messages.hpp"

namespace quorvel {
namespace {

using testing::BrokenClipboard;
using testing::RecordingMessages;
using testing::RecordingPrinter;

QString Qt(std::string_view text) {
  return QString::fromUtf8(text.data(), text.size());
}

// A key as the keyboard sends it; Qt Test cannot type keys such as Copy by name.
void PressKey(QWidget* widget, QKeyCombination key) {
  QKeyEvent press(QEvent::KeyPress, key.key(), key.keyboardModifiers());
  QKeyEvent release(QEvent::KeyRelease, key.key(), key.keyboardModifiers());
  QApplication::sendEvent(widget, &press);
  QApplication::sendEvent(widget, &release);
}

// Every key this platform binds to Copy (Ctrl+Insert here; F16 or the Copy key elsewhere).
std::vector<QKeyCombination> CopyKeys() {
  std::vector<QKeyCombination> keys;
  for (const QKeySequence& sequence : QKeySequence::keyBindings(QKeySequence::Copy))
    keys.push_back(sequence[0]);
  return keys;
}

std::vector<std::string> TopicLines(int topic) {
  std::vector<std::string> lines;
  for (std::string_view line : HelpTopics()[static_cast<std::size_t>(topic)].Lines)
    lines.emplace_back(line);
  return lines;
}

class HelpWindowTest : public ::testing::Test {
 protected:
  SharedSwitches switches;
  RecordingMessages messages;
  RecordingPrinter printer;
  SystemClipboard clipboard;
  HelpWindow window{switches, messages, printer, clipboard};

  void Open(int topic) {
    switches.HelpTopic = topic;
    window.ShowHelp();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  // The window shows `topic`: selection, caption and text together.
  void ExpectShowing(int topic) {
    const HelpTopicEntry& entry = HelpTopics()[static_cast<std::size_t>(topic)];
    EXPECT_EQ(window.List1->currentRow(), topic);
    ASSERT_NE(window.List1->currentItem(), nullptr);
    EXPECT_EQ(window.List1->currentItem()->text(), Qt(entry.Name));
    EXPECT_EQ(window.windowTitle(), Qt("Calculator help:  ") + Qt(entry.HelpTopicTitle));
    EXPECT_EQ(window.HelpText(), HelpTopicText(topic));
    EXPECT_EQ(window.Label_Helptext->text(), Qt(HelpTopicText(topic)).remove('\r'));
  }

  void TearDown() override { window.close(); }
};

// What each screen's request opens on.
TEST_F(HelpWindowTest, OpensOnTheRequestedTopicWithTheFocusInTheList) {
  for (int topic : {0, 6, 8, 10, 18, 3}) {
    SCOPED_TRACE(topic);
    Open(topic);
    ExpectShowing(topic);
    EXPECT_EQ(window.List1->count(), kHelpTopicCount);
    EXPECT_EQ(QApplication::focusWidget(), window.List1);
    EXPECT_EQ(window.Label_Helptext->font().fixedPitch() ||
                  QFontInfo(window.Label_Helptext->font()).fixedPitch(),
              true);
    window.close();
  }
}

// A screen reader finds a frame named by its caption, the topic list by its name with the
// topics as its items, and the topic's text.
TEST_F(HelpWindowTest, AScreenReaderFindsAFrameTheTopicListAndTheText) {
  Open(3);
  QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(&window);
  EXPECT_EQ(frame->role(), QAccessible::Window);
  EXPECT_EQ(frame->text(QAccessible::Name), window.windowTitle());
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(window.List1);
  EXPECT_EQ(list->text(QAccessible::Name), Qt("Help topics"));
  EXPECT_GE(frame->indexOfChild(list), 0);
  QStringList items;
  for (int i = 0; i < list->childCount(); ++i) items << list->child(i)->text(QAccessible::Name);
  EXPECT_TRUE(items.contains(Qt(HelpTopics()[3].Name))) << items.join(", ").toStdString();
  EXPECT_EQ(QAccessible::queryAccessibleInterface(window.Label_Helptext)->text(QAccessible::Name),
            window.Label_Helptext->text());
}

TEST_F(HelpWindowTest, AFurtherRequestOnlyBringsTheOpenWindowForward) {
  Open(2);
  switches.HelpTopic = 10;  // F1 in a reports-screen box
  window.ShowHelp();
  EXPECT_TRUE(window.isVisible());
  ExpectShowing(2);
  window.RaiseHelp();
  ExpectShowing(2);
}

// Opening and bringing forward say nothing on a platform that cannot raise windows.
TEST_F(HelpWindowTest, OpeningAndRaisingWarnNothing) {
  static QStringList warnings;
  warnings.clear();
  const QtMessageHandler previous = qInstallMessageHandler(
      [](QtMsgType, const QMessageLogContext&, const QString& message) { warnings << message; });
  Open(1);
  window.ShowHelp();
  window.RaiseHelp();
  window.showMinimized();
  window.RaiseHelp();
  qInstallMessageHandler(previous);
  EXPECT_TRUE(warnings.isEmpty()) << warnings.join("\n").toStdString();
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(window.isMinimized());
  ExpectShowing(1);
}

TEST_F(HelpWindowTest, RaisingLeavesAClosedWindowClosed) {
  switches.HelpTopic = 0;
  window.RaiseHelp();
  EXPECT_FALSE(window.isVisible());
  Open(0);
  ExpectShowing(0);
}

TEST_F(HelpWindowTest, ArrowKeysFirstLettersAndClicksChangeCaptionAndText) {
  Open(0);
  for (int topic = 1; topic < kHelpTopicCount; ++topic) {
    QTest::keyClick(window.List1, Qt::Key_Down);
    ExpectShowing(topic);
  }
  QTest::keyClick(window.List1, Qt::Key_Up);
  ExpectShowing(17);
  QTest::keyClick(window.List1, Qt::Key_Home);
  ExpectShowing(0);
  QTest::keyClick(window.List1, Qt::Key_G);
  ExpectShowing(2);
  QTest::keyClick(window.List1, Qt::Key_W);
  ExpectShowing(7);
  const QRect item = window.List1->visualItemRect(window.List1->item(4));
  QTest::mouseClick(window.List1->viewport(), Qt::LeftButton, {}, item.center());
  ExpectShowing(4);
}

// Repeating a first letter steps on to the next topic with that letter, however fast it is
// typed, and wraps round; a letter no topic starts with moves nothing.
TEST_F(HelpWindowTest, EachFirstLetterStepsToTheNextTopicWithThatLetter) {
  struct Case {
    int from;
    const char* typed;
    std::vector<int> showing;  // after each key
  };
  std::vector<Case> cases = {
      {0, "ssss", {6, 13, 14, 6}},
      {0, "rrrr", {9, 10, 11, 9}},
      {9, "RrR", {10, 11, 9}},  // either case
      {18, "ii", {4, 18}},      // from the last topic round to the top
      {2, "g", {2}},            // the only "g" is the topic shown
      {4, "x", {4}},            // no topic starts with "x"
      {5, "w", {7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " from " + std::to_string(c.from));
    Open(c.from);
    for (std::size_t i = 0; i < c.showing.size(); ++i) {
      QTest::keyClick(window.List1, c.typed[i]);
      ExpectShowing(c.showing[i]);
    }
    window.close();
  }
}

// Only a key that types a character counts as a key press; every release clears the flag.
TEST_F(HelpWindowTest, CharacterKeysInTheListSetKeyPressSeenAndReleasesClearIt) {
  Open(0);
  QTest::keyPress(window.List1, Qt::Key_X);
  EXPECT_EQ(switches.KeyPressSeen, 1);
  QTest::keyRelease(window.List1, Qt::Key_X);
  EXPECT_EQ(switches.KeyPressSeen, 0);
  for (Qt::Key key : {Qt::Key_Down, Qt::Key_F1, Qt::Key_Shift, Qt::Key_Control, Qt::Key_End}) {
    SCOPED_TRACE(key);
    QTest::keyPress(window.List1, key);
    EXPECT_EQ(switches.KeyPressSeen, 0);
    QTest::keyRelease(window.List1, key);
  }
  QTest::keyPress(window.List1, Qt::Key_X);
  QTest::keyRelease(window.List1, Qt::Key_Shift);
  EXPECT_EQ(switches.KeyPressSeen, 0);
  ExpectShowing(kHelpTopicCount - 1);  // Down then End; F1 has no function here
  EXPECT_TRUE(messages.shown.empty());
}

// Ctrl+C (with or without Shift), every other copy key of the list, Alt+B and a press of the
// button all copy exactly the text shown, never the list entry; Ctrl+C does not also search
// the list for "c".
TEST_F(HelpWindowTest, CopyPutsExactlyTheShownTextOnTheClipboard) {
  struct Case {
    const char* name;
    int topic;
    std::function<void()> copy;
  };
  std::vector<Case> cases = {
      {"Ctrl+C", 13, [&] { QTest::keyClick(window.List1, Qt::Key_C, Qt::ControlModifier); }},
      {"Ctrl+Shift+C", 12,
       [&] { QTest::keyClick(window.List1, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier); }},
      {"Ctrl+Insert", 11,
       [&] { QTest::keyClick(window.List1, Qt::Key_Insert, Qt::ControlModifier); }},
      {"Alt+B", 6, [&] { QTest::keyClick(&window, Qt::Key_B, Qt::AltModifier); }},
      {"pressed", 17, [&] { QTest::mousePress(window.Command_Copy, Qt::LeftButton); }},
  };
  for (QKeyCombination key : CopyKeys())
    cases.push_back({"a copy key", 10, [&, key] { PressKey(window.List1, key); }});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.topic);
    QApplication::clipboard()->setText("before");
    c.copy();
    const QString expected = Qt(HelpTopicText(c.topic));
    EXPECT_EQ(QApplication::clipboard()->text(), expected);
    EXPECT_EQ(QApplication::clipboard()->text().count("\r\n"),
              static_cast<qsizetype>(TopicLines(c.topic).size() - 1));
    EXPECT_FALSE(QApplication::clipboard()->text().endsWith("\n"));
    ExpectShowing(c.topic);
    EXPECT_EQ(QApplication::focusWidget(), window.List1);
    EXPECT_TRUE(messages.shown.empty());
    QTest::mouseRelease(window.Command_Copy, Qt::LeftButton);
    window.close();
  }
}

// An access key acts on every press, however quickly the presses follow each other.
TEST_F(HelpWindowTest, EveryAccessKeyPressActs) {
  Open(3);
  QTest::keyClick(&window, Qt::Key_P, Qt::AltModifier);
  QTest::keyClick(&window, Qt::Key_P, Qt::AltModifier);
  EXPECT_EQ(std::count(printer.printed.begin(), printer.printed.end(), "<end>"), 2);
  QApplication::clipboard()->setText("before");
  QTest::keyClick(&window, Qt::Key_B, Qt::AltModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), Qt(HelpTopicText(3)));
  QApplication::clipboard()->setText("between");
  QTest::keyClick(&window, Qt::Key_B, Qt::AltModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), Qt(HelpTopicText(3)));
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(QApplication::focusWidget(), window.List1);
}

TEST_F(HelpWindowTest, PrintSendsTheShownLinesAndEndsTheDocument) {
  Open(15);
  QTest::keyClick(&window, Qt::Key_P, Qt::AltModifier);
  std::vector<std::string> expected = TopicLines(15);
  expected.emplace_back("<end>");
  EXPECT_EQ(printer.printed, expected);
  EXPECT_EQ(printer.documentName, "Calculator help:  Worksheet template report format");
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(QApplication::focusWidget(), window.List1);
}

// Retry repeats the failed step and goes on; Cancel ends the document with what was sent.
TEST_F(HelpWindowTest, PrinterFailureOffersRetryAndCancel) {
  struct Case {
    const char* name;
    std::vector<int> failAt;
    std::vector<int> answers;
    std::size_t linesPrinted;
    int documentsEnded;
    std::size_t messagesShown;
  };
  const std::size_t n = TopicLines(7).size();
  std::vector<Case> cases = {
      {"retry first line", {1}, {1}, n, 1, 1},
      {"retry twice mid-way", {4, 5}, {1, 1}, n, 1, 2},
      {"cancel on the third line", {3}, {2}, 2, 1, 1},
      {"failed end, retry ends it", {static_cast<int>(n) + 1}, {1}, n, 1, 1},
      {"failed end, cancel drops it", {static_cast<int>(n) + 1}, {2}, n, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    printer = RecordingPrinter();
    printer.failAt = c.failAt;
    messages = RecordingMessages();
    messages.answers = c.answers;
    Open(7);
    QTest::mousePress(window.Command_Print, Qt::LeftButton);
    QTest::mouseRelease(window.Command_Print, Qt::LeftButton);
    const auto ends = std::count(printer.printed.begin(), printer.printed.end(), "<end>");
    const auto drops = std::count(printer.printed.begin(), printer.printed.end(), "<abandoned>");
    EXPECT_EQ(printer.printed.size() - static_cast<std::size_t>(ends + drops), c.linesPrinted);
    EXPECT_EQ(ends, c.documentsEnded);
    EXPECT_EQ(drops, 1 - c.documentsEnded);
    ASSERT_EQ(messages.shown.size(), c.messagesShown);
    for (const auto& shown : messages.shown) {
      EXPECT_EQ(shown.text, PrinterNotReadyMessage);
      EXPECT_EQ(shown.kind, kMessageRetryCancel);
    }
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), window.List1);
    window.close();
  }
}

TEST_F(HelpWindowTest, WhileReportsRunPrintAndCopyAreRefusedAndTouchNothing) {
  Open(2);
  switches.ReportsBusy = true;
  QApplication::clipboard()->setText("report so far");
  QTest::keyClick(&window, Qt::Key_P, Qt::AltModifier);
  QTest::keyClick(&window, Qt::Key_B, Qt::AltModifier);
  QTest::keyClick(window.List1, Qt::Key_C, Qt::ControlModifier);
  QTest::keyClick(window.List1, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  QTest::keyClick(window.List1, Qt::Key_Insert, Qt::ControlModifier);
  for (QKeyCombination key : CopyKeys()) PressKey(window.List1, key);
  ASSERT_EQ(messages.shown.size(), 5u + CopyKeys().size());
  for (const auto& shown : messages.shown) {
    EXPECT_EQ(shown.text, HelpPrintWhileBusyMessage);
    EXPECT_EQ(shown.kind, kMessageOk);
  }
  EXPECT_EQ(printer.steps, 0);
  EXPECT_TRUE(printer.printed.empty());
  EXPECT_EQ(QApplication::clipboard()->text(), "report so far");
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(QApplication::focusWidget(), window.List1);
}

TEST(HelpWindowClipboard, AFailedCopyIsReported) {
  SharedSwitches switches;
  RecordingMessages messages;
  RecordingPrinter printer;
  BrokenClipboard clipboard;
  HelpWindow window(switches, messages, printer, clipboard);
  switches.HelpTopic = 0;
  window.ShowHelp();
  QTest::keyClick(window.List1, Qt::Key_C, Qt::ControlModifier);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Error:  Unable to copy.");
  EXPECT_EQ(messages.shown[0].kind, kMessageOk);
  EXPECT_TRUE(window.isVisible());
}

// Esc and Cancel clear HelpTopic; the close command leaves it. Either way the next request
// opens on the topic it asks for.
TEST_F(HelpWindowTest, CancelEscAndCloseCommand) {
  struct Case {
    const char* name;
    std::function<void()> close;
    int topicAfter;
  };
  std::vector<Case> cases = {
      {"Esc", [&] { QTest::keyClick(window.List1, Qt::Key_Escape); }, -1},
      {"Alt+C", [&] { QTest::keyClick(&window, Qt::Key_C, Qt::AltModifier); }, -1},
      {"Cancel pressed", [&] { QTest::mousePress(window.Command_Cancel, Qt::LeftButton); }, -1},
      {"close command", [&] { window.close(); }, 5},
      {"CloseHelp", [&] { window.CloseHelp(); }, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(5);
    QTest::keyClick(window.List1, Qt::Key_Down);
    c.close();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(switches.HelpTopic, c.topicAfter);
    Open(10);
    ExpectShowing(10);
    window.close();
  }
}

TEST(HelpWindowPrinting, PrintsATopicOnTheDefaultQueue) {
  if (!testing::CupsPdfQueueIsDefault()) GTEST_SKIP() << "no default PDF print queue";
  SharedSwitches switches;
  RecordingMessages messages;
  SystemTextPrinter printer;
  SystemClipboard clipboard;
  HelpWindow window(switches, messages, printer, clipboard);
  const std::string document = "Calculator help:  Worksheet template report format";
  testing::RemoveCupsPdfOutput(document);
  switches.HelpTopic = 15;
  window.ShowHelp();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QTest::keyClick(&window, Qt::Key_P, Qt::AltModifier);
  EXPECT_TRUE(messages.shown.empty());
  const auto text = testing::WaitForCupsPdfText(document);
  ASSERT_TRUE(text.has_value()) << "no PDF in " << testing::CupsPdfOutputDirectory();
  // Every non-empty line, in order. pdftotext rebuilds the columns only roughly, so runs of
  // blanks are compared as one.
  const std::string printed = testing::SqueezeBlanks(*text);
  std::size_t at = 0;
  for (const std::string& line : TopicLines(15)) {
    if (line.empty()) continue;
    const std::string expected = testing::SqueezeBlanks(line);
    const std::size_t found = printed.find(expected, at);
    ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line << "\n" << *text;
    at = found + expected.size();
  }
  EXPECT_EQ(text->find('\f'), text->size() - 1) << "one page";
}

// A queue that rejects jobs: Print offers Retry, which fails again, and Cancel gives up.
TEST(HelpWindowPrinting, AQueueRejectingJobsOffersRetry) {
  if (!testing::TestPrintQueue("QuorvelRejecting")) GTEST_SKIP() << "no rejecting test queue";
  SharedSwitches switches;
  RecordingMessages messages;
  messages.answers = {1, 2};
  SystemTextPrinter printer("QuorvelRejecting");
  SystemClipboard clipboard;
  HelpWindow window(switches, messages, printer, clipboard);
  switches.HelpTopic = 2;
  window.ShowHelp();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QTest::keyClick(&window, Qt::Key_P, Qt::AltModifier);
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[1].text, PrinterNotReadyMessage);
  EXPECT_EQ(messages.shown[1].kind, kMessageRetryCancel);
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(QApplication::focusWidget(), window.List1);
}

}  // namespace
}  // namespace quorvel
