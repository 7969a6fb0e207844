// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The message dialog: its layout to the twip, and for each kind the buttons, the default,
// and the result of Enter, Esc, access keys and closing the window; the beep on opening.
#include "mainscreen/message_dialog.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "mainscreen/message_geometry.hpp"
#include "platform/text_measure.hpp"
#include "platform/twips.hpp"
#include "tests/support/fake_services.hpp"
#include "text/shared_messages.hpp"

namespace quorvel {
namespace {

// Tests the message layout as plain numbers, then the live dialog. Show() carries the live tests:
// because ShowMessage() blocks until the dialog ends, it starts a timer first, and the timer finds
// the dialog and runs the given action inside the dialog's own event loop. An action has to end
// the dialog, or the timer does so later. The result cases pair a message kind with a way out and
// the button number expected.
struct LayoutCase {
  const char* name;
  int kind, textWidth, textHeight;
  int dialogWidth, dialogHeight, textLeft, buttonTop, button1Left, button2Left;
  bool second;
};

// Trace of ok_short: the text of 1000 is under the 1800 minimum, so the dialog is 1800 + 720 =
// 2520 wide, the text starts at (2520 - 1000 - 240) / 2 = 640 and the button at (1800 - 480) / 2 =
// 660.
TEST(LayOutMessage, SizesAndPlacesToTheTwip) {
  const LayoutCase cases[] = {
      // Short one-line message: minimum width 1800, one centred button.
      {"ok_short", 2, 1000, 195, 2520, 1515, 640, 555, 660, 1980, false},
      // The replace question: captions make 1800, the two-button minimum 2160 wins.
      {"ok_cancel", 257, 1000, 195, 2880, 1515, 820, 555, 180, 1500, true},
      {"retry_cancel", 3, 2100, 390, 2880, 1710, 270, 750, 180, 1500, true},
      // Wider than every minimum: the text decides, the buttons centre on it.
      {"wide_three_lines", 3, 5000, 585, 5720, 1905, 240, 945, 1600, 2920, true},
      {"wide_ok", 2, 4001, 195, 4721, 1515, 240, 555, 1760, 3080, false},
      // Halves round to whole twips, exact halves to the even neighbour.
      {"odd_half", 2, 1001, 195, 2520, 1515, 640, 555, 660, 1980, false},
      {"odd_half_down", 2, 1003, 195, 2520, 1515, 638, 555, 660, 1980, false},
  };
  for (const LayoutCase& c : cases) {
    // 15360 by 11520 twips is a 1024 by 768 screen at 96 dpi.
    const MessageGeometry g = LayOutMessage(c.kind, c.textWidth, c.textHeight, 15360, 11520);
    SCOPED_TRACE(c.name);
    EXPECT_EQ(g.dialogWidth, c.dialogWidth);
    EXPECT_EQ(g.dialogHeight, c.dialogHeight);
    EXPECT_EQ(g.textLeft, c.textLeft);
    EXPECT_EQ(g.textTop, 120);
    EXPECT_EQ(g.textWidth, c.dialogWidth - 720);
    EXPECT_EQ(g.textHeight, c.textHeight);
    EXPECT_EQ(g.buttonTop, c.buttonTop);
    EXPECT_EQ(g.button1Left, c.button1Left);
    // With one button the second is hidden, so its column in the table is not compared.
    if (c.second) {
      EXPECT_EQ(g.button2Left, c.button2Left);
    }
    EXPECT_EQ(g.secondVisible, c.second);
    EXPECT_EQ(g.buttonWidth, 960);
    EXPECT_EQ(g.buttonHeight, 360);
    EXPECT_EQ(g.dialogLeft, static_cast<int>(std::nearbyint((15360 - c.dialogWidth) / 2.0)));
  }
  // Centring on the screen: (11520 - 1515) / 2 = 5002.5 rounds to the even 5002.
  EXPECT_EQ(LayOutMessage(2, 1000, 195, 15360, 11520).dialogTop, 5002);
  // The even neighbour now lies above the half; together the two checks rule out rounding halves
  // always up or always down.
  EXPECT_EQ(LayOutMessage(2, 1000, 195, 15360, 11522).dialogTop, 5004);  // 5003.5
}

// Shows a message through the protocol, acts on the dialog once it is up, and returns the
// result; the dialog is given up after five seconds so a fault cannot hang the run.
int Show(DialogMessages& messages, const std::string& text, int kind,
         const std::function<void(MessageDialog&)>& act, int startResult = 0) {
  messages.MessageResult = startResult;
  QTimer poll;
  poll.setInterval(5);
  int ticks = 0;
  bool acted = false;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    ++ticks;
    auto* dialog = qobject_cast<MessageDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    // Keys need an active window, so the action waits for that, but after 200 ticks of 5 ms, about
    // a second, it runs anyway in case the platform reports none.
    if (!acted && (dialog->isActiveWindow() || ticks > 200)) {
      acted = true;
      act(*dialog);
    } else if (ticks > 1000) {
      dialog->done(0);
    }
  });
  poll.start();
  messages.MessageText = text;
  messages.MessageKind = kind;
  messages.ShowMessage();
  return messages.MessageResult;
}

void Key(MessageDialog& d, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  // Sent to the window and not to a widget, so Qt finds the focus widget, the default button or
  // the access key as for real typing.
  QTest::keyClick(d.windowHandle(), key, mods);
}

struct Action {
  const char* name;
  std::function<void(MessageDialog&)> act;
};

const Action kEnter{"Enter", [](MessageDialog& d) { Key(d, Qt::Key_Return); }};
const Action kEsc{"Esc", [](MessageDialog& d) { Key(d, Qt::Key_Escape); }};
// Closes at window level without a button or key, the way that leads to closeEvent().
const Action kClose{"close", [](MessageDialog& d) { d.windowHandle()->close(); }};
const Action kAltO{"Alt+O", [](MessageDialog& d) { Key(d, Qt::Key_O, Qt::AltModifier); }};
const Action kAltR{"Alt+R", [](MessageDialog& d) { Key(d, Qt::Key_R, Qt::AltModifier); }};
const Action kAltC{"Alt+C", [](MessageDialog& d) { Key(d, Qt::Key_C, Qt::AltModifier); }};
const Action kClick2{"click Cancel", [](MessageDialog& d) {
                       QTest::mouseClick(d.findChild<QPushButton*>("Command2"), Qt::LeftButton);
                     }};

struct ResultCase {
  int kind;
  const Action* action;
  int result;
};

TEST(MessageDialog, ResultOfEachWayOutForEachKind) {
  SharedSwitches switches;
  testing::CountingBeeper beeper;
  DialogMessages messages(switches, beeper);
  // Kind 257 defaults to Cancel, so Enter gives 2 where kind 3 gives 1; with kind 2 the single
  // button also answers Esc and close, giving 1.
  const ResultCase cases[] = {
      {2, &kEnter, 1}, {2, &kEsc, 1},     {2, &kClose, 1},  {2, &kAltO, 1},     {257, &kEnter, 2},
      {257, &kEsc, 2}, {257, &kClose, 2}, {257, &kAltO, 1}, {257, &kClick2, 2}, {3, &kEnter, 1},
      {3, &kEsc, 2},   {3, &kClose, 2},   {3, &kAltR, 1},   {3, &kAltC, 2},
  };
  for (const ResultCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + c.action->name);
    // The start value 9 is no button number, so a result that was not written cannot pass for a
    // right one.
    EXPECT_EQ(Show(messages, "Replace the file?", c.kind, c.action->act, 9), c.result);
  }
}

TEST(MessageDialog, ButtonsDefaultFocusAndSizeOfEachKind) {
  SharedSwitches switches;
  testing::CountingBeeper beeper;
  DialogMessages messages(switches, beeper);
  struct Case {
    int kind;
    // A null second caption stands for a kind with one button.
    const char *first, *second;
    const char* focused;
  } cases[] = {{2, "&OK", nullptr, "Command1"},
               {3, "&Retry", "&Cancel", "Command1"},
               {257, "&OK", "&Cancel", "Command2"}};
  const std::string text = "Printer is out of paper, off-line, or not accepting characters.";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Show(messages, text, c.kind, [&](MessageDialog& d) {
      auto* b1 = d.findChild<QPushButton*>("Command1");
      auto* b2 = d.findChild<QPushButton*>("Command2");
      EXPECT_EQ(d.windowTitle(), QStringLiteral("Quorvel"));
      EXPECT_EQ(b1->text(), QString::fromUtf8(c.first));
      EXPECT_EQ(b2->isVisible(), c.second != nullptr);
      if (c.second) {
        EXPECT_EQ(b2->text(), QString::fromUtf8(c.second));
      }
      // Fatal because the next line uses the pointer. A failure leaves the lambda before the Esc
      // below, and the dialog then stays until Show() gives it up.
      ASSERT_NE(QApplication::focusWidget(), nullptr);
      EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromUtf8(c.focused));
      EXPECT_TRUE(d.findChild<QPushButton*>(c.focused)->isDefault());
      const int dpi = LogicalDpi(d);
      const QSize measured = MeasureTextTwips(d.font(), text, dpi);
      // A screen of 0 by 0 will do, as it changes only the dialog's position, which is not
      // compared.
      const MessageGeometry g = LayOutMessage(c.kind, measured.width(), measured.height(), 0, 0);
      EXPECT_EQ(d.size(),
                QSize(TwipsToPixels(g.dialogWidth, dpi), TwipsToPixels(g.dialogHeight, dpi)));
      EXPECT_EQ(b1->geometry(), ToPixels({g.button1Left, g.buttonTop, 960, 360}, dpi));
      EXPECT_EQ(d.findChild<QWidget*>("Picture1")->geometry(),
                ToPixels({g.textLeft, 120, g.textWidth, g.textHeight}, dpi));
      Key(d, Qt::Key_Escape);
    });
  }
}

TEST(MessageDialog, BeepsOnOpeningOnlyWithSoundOn) {
  SharedSwitches switches;
  testing::CountingBeeper beeper;
  DialogMessages messages(switches, beeper);
  switches.SoundOn = 1;
  Show(messages, "Out of data in the name list file.", 2, kEnter.act);
  EXPECT_EQ(beeper.count, 1);
  // DialogMessages keeps a reference to the switches, so the change reaches the same object; the
  // count staying at 1 shows that the second message was silent.
  switches.SoundOn = 0;
  Show(messages, "Out of data in the name list file.", 2, kEnter.act);
  EXPECT_EQ(beeper.count, 1);
}

TEST(MessageDialog, ShowsTheLinesAsPassed) {
  SharedSwitches switches;
  testing::CountingBeeper beeper;
  DialogMessages messages(switches, beeper);
  Show(messages, std::string(ExitWhileBusyMessage), 2, [](MessageDialog& d) {
    const auto* picture = d.findChild<QLabel*>("Picture1");
    // The break after "or" and the two spaces come from the message; the label itself does not
    // wrap.
    EXPECT_EQ(picture->text(), QStringLiteral("You cannot exit while reports are being printed or\n"
                                              "saved.  To cancel the print or save, choose Stop."));
    Key(d, Qt::Key_Return);
  });
}

}  // namespace
}  // namespace quorvel
