// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The platform layer under the offscreen platform: twips, key codes, keystroke injection,
// text measurement and window-menu trimming.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include "platform/key_codes.hpp"
#include "platform/text_measure.hpp"
#include "platform/twips.hpp"
#include "platform/window_fonts.hpp"
#include "platform/window_helpers.hpp"

namespace quorvel {
namespace {

// Exercises the platform helpers through real Qt objects. The conversion and key tests pass built
// values to plain functions and compare what comes back, while the later ones create widgets and
// read back their text, flags, size or position. Key events in the tables are handed straight to
// the function under test; only the injection test goes through the event queue, so it has to run
// the queue before it looks for results. Conversions get an explicit DPI, so their figures do not
// depend on the screen.
TEST(Twips, ConvertAtTheLogicalDpi) {
  EXPECT_EQ(TwipsToPixels(9000, 96), 600);
  EXPECT_EQ(TwipsToPixels(285, 96), 19);  // 19.0
  EXPECT_EQ(TwipsToPixels(255, 96), 17);
  // At 96 DPI a pixel is 1440 / 96 = 15 twips, so 7 twips are 0.47 pixel and round to 0, while 8
  // are 0.53 and round to 1. Truncating would fail the second check.
  EXPECT_EQ(TwipsToPixels(7, 96), 0);
  EXPECT_EQ(TwipsToPixels(8, 96), 1);
  EXPECT_EQ(TwipsToPixels(1440, 120), 120);
  EXPECT_EQ(PixelsToTwips(13, 96), 195);
  EXPECT_EQ(ToPixels({120, 405, 360, 285}, 96), QRect(8, 27, 24, 19));
}

// One table row: the event to build and the code expected from it. The text is read as Latin-1, so
// the byte \x1a becomes the single character 26.
struct KeyCase {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  const char* text;
  int code;
};

// With Ctrl held a letter's code comes from its key, 90 - 65 + 1 = 26 for Z, so both Ctrl+Z rows
// agree although their texts differ. Delete and Tab do carry text, but control characters there
// count as no character.
TEST(KeyCharacterCode, FromKeyAndModifiersNotTextAlone) {
  const KeyCase cases[] = {
      {Qt::Key_7, Qt::NoModifier, "7", '7'},
      {Qt::Key_7, Qt::KeypadModifier, "7", '7'},
      {Qt::Key_Greater, Qt::ShiftModifier, ">", '>'},
      {Qt::Key_Slash, Qt::NoModifier, "/", '/'},
      {Qt::Key_A, Qt::NoModifier, "a", 'a'},
      {Qt::Key_Space, Qt::NoModifier, " ", ' '},
      {Qt::Key_Z, Qt::ControlModifier, "z", 26},     // as Qt Test sends it
      {Qt::Key_Z, Qt::ControlModifier, "\x1a", 26},  // as an X server sends it
      {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "Z", 26},
      {Qt::Key_V, Qt::ControlModifier, "\x16", 22},
      {Qt::Key_Backspace, Qt::NoModifier, "\b", 8},
      {Qt::Key_Backspace, Qt::ControlModifier, "", 127},
      {Qt::Key_Return, Qt::NoModifier, "\r", 13},
      {Qt::Key_Enter, Qt::KeypadModifier, "\r", 13},
      {Qt::Key_Escape, Qt::NoModifier, "\x1b", 27},
      {Qt::Key_Delete, Qt::NoModifier, "\x7f", kNoCharacter},
      {Qt::Key_Tab, Qt::NoModifier, "\t", kNoCharacter},
      {Qt::Key_Left, Qt::NoModifier, "", kNoCharacter},
      {Qt::Key_Home, Qt::NoModifier, "", kNoCharacter},
      {Qt::Key_F1, Qt::NoModifier, "", kNoCharacter},
      {Qt::Key_Control, Qt::ControlModifier, "", kNoCharacter},
      {Qt::Key_Shift, Qt::ShiftModifier, "", kNoCharacter},
      {Qt::Key_D, Qt::AltModifier, "d", kNoCharacter},  // access keys type nothing
      {Qt::Key_1, Qt::ControlModifier, "1", kNoCharacter},
  };
  for (const KeyCase& c : cases) {
    const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, QString::fromLatin1(c.text));
    // A failed row does not stop the loop, so the message has to name the key and text.
    EXPECT_EQ(KeyCharacterCode(event), c.code) << "key " << c.key << " text " << c.text;
  }
}

// The key code decides first; the text is consulted only when the key is 0 or Key_unknown. So 9 is
// refused even with empty text, while Tab, Backspace and Delete are not refused although they
// carry text.
TEST(IsRefusedModifiedCharacter, CharacterKeysWithAltOrMetaOnly) {
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* text;
    bool refused;
  };
  const Case cases[] = {
      {Qt::Key_9, Qt::AltModifier, "9", true},
      {Qt::Key_9, Qt::AltModifier, "", true},  // no text from the event source
      {Qt::Key_Q, Qt::AltModifier, "q", true},
      {Qt::Key_Q, Qt::MetaModifier, "q", true},
      {Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier, "q", true},
      {Qt::Key_Greater, Qt::AltModifier | Qt::ShiftModifier, ">", true},
      {Qt::Key_Space, Qt::AltModifier, " ", true},
      {Qt::Key_7, Qt::AltModifier | Qt::KeypadModifier, "7", true},
      {Qt::Key_unknown, Qt::AltModifier, "\xc3\xa9", true},
      {Qt::Key_9, Qt::NoModifier, "9", false},
      {Qt::Key_Q, Qt::ControlModifier, "\x11", false},
      {Qt::Key_Left, Qt::AltModifier, "", false},
      {Qt::Key_Home, Qt::MetaModifier, "", false},
      {Qt::Key_Delete, Qt::ControlModifier | Qt::AltModifier, "\x7f", false},
      {Qt::Key_Tab, Qt::AltModifier, "\t", false},
      {Qt::Key_Backspace, Qt::AltModifier, "\b", false},
      {Qt::Key_F4, Qt::AltModifier, "", false},
      {Qt::Key_Alt, Qt::AltModifier, "", false},
      {Qt::Key_Meta, Qt::MetaModifier, "", false},
  };
  for (const Case& c : cases) {
    // UTF-8 here, unlike the table above: the bytes c3 a9 must become the one character U+00E9
    // (233), which is printable and so refused.
    const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, QString::fromUtf8(c.text));
    EXPECT_EQ(IsRefusedModifiedCharacter(event), c.refused) << "key " << c.key;
  }
}

// The events are posted to the second box itself, so focus in the first one does not divert them.
// The press types the digit and the release adds nothing, so a single 4 is expected.
TEST(InjectKeystroke, ArrivesAtItsTargetOnceEventsRun) {
  QWidget window;
  auto* first = new QLineEdit(&window);
  auto* second = new QLineEdit(&window);
  second->move(0, 40);
  ShowActive(window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  first->setFocus();  // the target need not have the focus
  InjectKeystroke(*second, Qt::Key_4, QStringLiteral("4"));
  EXPECT_EQ(second->text(), QString());  // queued, not yet handled
  QCoreApplication::processEvents();
  EXPECT_EQ(second->text(), QStringLiteral("4"));
  EXPECT_EQ(first->text(), QString());
  // The box now holds 4 with the cursor after it, so Backspace has exactly one character to
  // remove.
  InjectKeystroke(*second, Qt::Key_Backspace, QStringLiteral("\b"));
  QCoreApplication::processEvents();
  EXPECT_EQ(second->text(), QString());
}

// Expected sizes come from the metrics of the same font, so the test does not depend on which font
// the system supplies.
TEST(MeasureTextTwips, WidestLineAndAllLines) {
  const QFont font = WindowFont();
  const QFontMetrics metrics(font);
  const QSize one = MeasureTextTwips(font, "Out of data", 96);
  // Three lines, the middle one widest: it alone sets the width, while all three count towards the
  // height.
  const QSize three = MeasureTextTwips(font, "Out\r\nof data in the name list\r\nfile", 96);
  EXPECT_EQ(one.height(), PixelsToTwips(metrics.lineSpacing(), 96));
  EXPECT_EQ(three.height(), PixelsToTwips(3 * metrics.lineSpacing(), 96));
  EXPECT_EQ(
      three.width(),
      PixelsToTwips(metrics.horizontalAdvance(QStringLiteral("of data in the name list")), 96));
  // The final line end is kept, so measuring this text would count three lines, the last one
  // empty.
  EXPECT_EQ(DisplayLines("a\r\nb\r\n"), QStringLiteral("a\nb\n"));
}

TEST(TrimSystemMenu, MainWindowKeepsMinimizeDialogOnlyMoveAndClose) {
  QWidget main;
  main.resize(600, 323);
  TrimSystemMenu(main, {kMenuMaximize, kMenuSize});
  EXPECT_FALSE(main.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(main.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_TRUE(main.windowFlags().testFlag(Qt::WindowCloseButtonHint));
  // Removing Size shows up as equal minimum and maximum sizes, both the size set before the call.
  EXPECT_EQ(main.minimumSize(), QSize(600, 323));
  EXPECT_EQ(main.maximumSize(), QSize(600, 323));

  // The flags are rebuilt from scratch, so the window must still be a dialog afterwards. Restore
  // in the list changes nothing.
  QWidget dialog(nullptr, Qt::Dialog);
  dialog.resize(168, 100);
  TrimSystemMenu(dialog, {kMenuMaximize, kMenuMinimize, kMenuSize, kMenuRestore});
  EXPECT_EQ(dialog.windowType(), Qt::Dialog);
  EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
  EXPECT_EQ(dialog.maximumSize(), QSize(168, 100));
}

TEST(CentreOnScreen, HalvesTheFreeSpace) {
  QWidget window;
  window.resize(600, 323);
  CentreOnScreen(window);
  // Offsets are added to the screen's own corner, which need not be 0,0. The division drops a half
  // pixel: on a screen 600 high, (600 - 323) / 2 gives 138.
  const QRect screen = window.screen()->geometry();
  EXPECT_EQ(window.x(), screen.left() + (screen.width() - 600) / 2);
  EXPECT_EQ(window.y(), screen.top() + (screen.height() - 323) / 2);
}

}  // namespace
}  // namespace quorvel
