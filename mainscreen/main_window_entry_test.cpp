// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Run-total and priority entry through typed keys: the key rules as a table, the shortcut
// keys, the keypad, Undo and its capture point, Clear, and F1.
#include <QClipboard>
#include <QGuiApplication>

#include "tests/support/main_window_fixture.hpp"

namespace quorvel {
namespace {

struct KeyRow {
  const char* box;
  const char* text;
  int cursor;
  int selectFrom, selectLength;
  Qt::Key key;
  Qt::KeyboardModifiers mods;
  const char* expectText;
  int expectCursor;  // -1: not checked
  int beeps;
};

constexpr auto None = Qt::NoModifier;
constexpr auto Ctrl = Qt::ControlModifier;
constexpr auto Shift = Qt::ShiftModifier;

const KeyRow kKeyRows[] = {
    {"Text_We", "12", 2, 0, 0, Qt::Key_3, None, "123", 3, 0},
    {"Text_We", "12345", 5, 0, 0, Qt::Key_6, None, "12345", 5, 1},  // a sixth digit
    {"Text_We", "12345", 0, 0, 5, Qt::Key_6, None, "6", 1, 0},      // replaces the selection
    {"Text_We", "12345", 0, 1, 1, Qt::Key_6, None, "16345", 2, 0},
    {"Text_We", "99999", 5, 0, 0, Qt::Key_Greater, Shift, "99999", -1, 1},
    {"Text_We", "", 0, 0, 0, Qt::Key_Greater, Shift, "1", 0, 0},
    {"Text_We", "007", 3, 0, 0, Qt::Key_Greater, Shift, "8", 1, 0},    // caret clamped
    {"Text_We", "129", 1, 0, 0, Qt::Key_Greater, Shift, "130", 1, 0},  // caret kept
    {"Text_We", "12a", 3, 0, 0, Qt::Key_Greater, Shift, "13", 2, 0},   // leading digits
    {"Text_We", "", 0, 0, 0, Qt::Key_Less, Shift, "", -1, 1},
    {"Text_We", "0", 1, 0, 0, Qt::Key_Less, Shift, "0", -1, 1},
    {"Text_We", "1", 1, 0, 0, Qt::Key_Less, Shift, "0", 1, 0},
    {"Text_We", "100", 3, 0, 0, Qt::Key_Less, Shift, "99", 2, 0},
    // A pasted over-long value counts in full: it is only capped for the calculation.
    {"Text_We", "123456", 6, 0, 0, Qt::Key_Less, Shift, "123455", 6, 0},
    {"Text_We", "100000x", 2, 0, 0, Qt::Key_Less, Shift, "99999", 2, 0},
    {"Text_We", "9223372036854775807", 3, 0, 0, Qt::Key_Less, Shift, "9223372036854775806", 3, 0},
    {"Text_We", "123456", 6, 0, 0, Qt::Key_Greater, Shift, "123456", 6, 1},
    {"Text_We", "99999999999999999999", 2, 0, 0, Qt::Key_Less, Shift, "99999999999999999999", 2,
     1},  // beyond 64 bits: left alone
    {"Text_We", "250", 1, 0, 0, Qt::Key_Escape, None, "", 0, 1},
    {"Text_We", "25", 0, 0, 0, Qt::Key_Backspace, None, "25", 0, 1},
    {"Text_We", "25", 0, 0, 2, Qt::Key_Backspace, None, "", 0, 1},  // selection from 0 goes
    {"Text_We", "25", 2, 0, 0, Qt::Key_Backspace, None, "2", 1, 0},
    {"Text_We", "25", 2, 0, 0, Qt::Key_Backspace, Ctrl, "", 0, 1},  // 127 at the end
    {"Text_We", "25", 0, 0, 0, Qt::Key_Delete, None, "5", 0, 0},    // no character: editing
    {"Text_We", "25", 1, 0, 0, Qt::Key_A, None, "25", 1, 1},
    {"Text_We", "25", 1, 0, 0, Qt::Key_Space, None, "25", 1, 1},
    {"Text_We", "25", 1, 0, 0, Qt::Key_Minus, None, "25", 1, 1},
    {"Text_We", "25", 1, 0, 0, Qt::Key_V, Ctrl, "25", 1, 1},  // no paste by key
    {"Text_We", "25", 1, 0, 0, Qt::Key_Left, None, "25", 0, 0},
    {"Text_Priorities", "123", 3, 0, 0, Qt::Key_4, None, "1234", 4, 0},
    {"Text_Priorities", "123", 3, 0, 0, Qt::Key_8, None, "123", 3, 1},
    {"Text_Priorities", "123", 3, 0, 0, Qt::Key_9, None, "123", 3, 1},
    {"Text_Priorities", "123", 3, 0, 0, Qt::Key_0, None, "123", 3, 1},
    {"Text_Priorities", "123", 3, 0, 0, Qt::Key_Greater, Shift, "123", 3, 1},
    {"Text_Priorities", "123", 3, 0, 0, Qt::Key_Slash, None, "123", 3, 1},
    {"Text_Priorities", "123", 3, 0, 0, Qt::Key_Return, None, "123", 3, 1},
    {"Text_Priorities", "1234567", 2, 0, 0, Qt::Key_Escape, None, "", 0, 1},
    {"Text_Priorities", "", 0, 0, 0, Qt::Key_Escape, None, "3241567", -1, 0},
    {"Text_Priorities", "1234567", 7, 0, 0, Qt::Key_1, None, "12345671", 8, 0},  // no limit
    {"Text_Priorities", "1234567", 0, 0, 0, Qt::Key_Backspace, None, "1234567", 0, 1},
};

TEST_F(MainScreen, KeyRulesOfTheEntryBoxes) {
  for (const KeyRow& row : kKeyRows) {
    SCOPED_TRACE(std::string(row.box) + " \"" + row.text + "\" key " + std::to_string(row.key) +
                 (row.mods == Ctrl ? " ctrl" : ""));
    Prepare(row.box, row.text, row.cursor, row.selectFrom, row.selectLength);
    Key(row.key, row.mods);
    EXPECT_EQ(Text(row.box).toStdString(), row.expectText);
    if (row.expectCursor >= 0) {
      EXPECT_EQ(Box(row.box)->cursorPosition(), row.expectCursor);
    }
    EXPECT_EQ(beeper.count, row.beeps);
    EXPECT_EQ(FocusName(), row.box);
  }
}

// A character key with Alt or Meta that no access key takes reaches the box: refused with
// one beep (none with the sound off), nothing typed. Access keys keep working.
TEST_F(MainScreen, ModifiedCharacterKeysAreRefused) {
  const Qt::KeyboardModifiers mods[] = {Qt::AltModifier, Qt::MetaModifier,
                                        Qt::ControlModifier | Qt::AltModifier,
                                        Qt::AltModifier | Qt::ShiftModifier};
  const Qt::Key keys[] = {Qt::Key_9, Qt::Key_1, Qt::Key_0,     Qt::Key_Q,
                          Qt::Key_Z, Qt::Key_A, Qt::Key_Minus, Qt::Key_Space};
  const struct {
    const char* box;
    const char* text;
  } boxes[] = {{"Text_We", "99999"}, {"Text_We", "12"}, {"Text_Priorities", "1234567"}};
  for (int sound : {1, 0}) {
    switches.SoundOn = sound;
    for (const auto& b : boxes)
      for (Qt::KeyboardModifiers m : mods)
        for (Qt::Key key : keys) {
          SCOPED_TRACE(std::string(b.box) + " key " + std::to_string(key) + " mods " +
                       std::to_string(m.toInt()) + " sound " + std::to_string(sound));
          Prepare(b.box, b.text, 2);
          Key(key, m);
          EXPECT_EQ(Text(b.box).toStdString(), b.text);
          EXPECT_EQ(Box(b.box)->cursorPosition(), 2);
          EXPECT_EQ(beeper.count, sound);
          EXPECT_EQ(FocusName(), b.box);
        }
  }
  switches.SoundOn = 1;
  Prepare("Text_We", "12", 2);
  Key(Qt::Key_D, Qt::MetaModifier);  // not an access key without Alt
  EXPECT_EQ(Text("Text_We"), QStringLiteral("12"));
  EXPECT_EQ(beeper.count, 1);
  Key(Qt::Key_Left, Qt::AltModifier);  // keys that type nothing are no refused keys
  Key(Qt::Key_Home, Qt::MetaModifier);
  Key(Qt::Key_Shift, Qt::AltModifier | Qt::ShiftModifier);
  EXPECT_EQ(Text("Text_We"), QStringLiteral("12"));
  EXPECT_EQ(beeper.count, 1);
  Key(Qt::Key_P, Qt::AltModifier);
  EXPECT_EQ(FocusName(), "Text_Priorities");
  Key(Qt::Key_D, Qt::AltModifier);
  EXPECT_EQ(FocusName(), "Text_Mo");
  Key(Qt::Key_L, Qt::AltModifier);
  Settle();
  EXPECT_EQ(Text("Text_We"), QString());
  EXPECT_EQ(beeper.count, 1);
}

// A string committed by an input method would bypass the key filter: the boxes take none.
TEST_F(MainScreen, EntryBoxesTakeNoInputMethodString) {
  for (const char* name : {"Text_Mo", "Text_Su", "Text_Priorities"}) {
    Prepare(name, "12", 2);
    EXPECT_FALSE(Box(name)->testAttribute(Qt::WA_InputMethodEnabled)) << name;
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("99q"));
    QApplication::sendEvent(QApplication::focusWidget(), &commit);
    EXPECT_EQ(Text(name), QStringLiteral("12")) << name;
    EXPECT_EQ(beeper.count, 1) << name;
  }
}

TEST_F(MainScreen, SlashCopiesToTheWeekdaysOrMovesOn) {
  SetRuns({"1", "2", "3", "4", "5", "6", "7"});
  Prepare("Text_We", "250", 1);
  Key(Qt::Key_Slash);
  for (const char* day : {"Text_Mo", "Text_Tu", "Text_We", "Text_Th", "Text_Fr"}) {
    EXPECT_EQ(Text(day), QStringLiteral("250")) << day;
    EXPECT_EQ(Box(day)->cursorPosition(), 1) << day;
  }
  EXPECT_EQ(Text("Text_Sa"), QStringLiteral("6"));
  EXPECT_EQ(Text("Text_Su"), QStringLiteral("7"));
  EXPECT_EQ(FocusName(), "Text_Sa");
  EXPECT_EQ(engine.Result.TotalRuns, 5 * 250 + 6 + 7);
  Key(Qt::Key_Slash);
  EXPECT_EQ(FocusName(), "Text_Su");
  EXPECT_EQ(Text("Text_Su"), QStringLiteral("7"));
  Key(Qt::Key_Slash);
  EXPECT_EQ(FocusName(), "Text_Mo");
  EXPECT_EQ(beeper.count, 0);
}

TEST_F(MainScreen, EnterCyclesThroughTheWeek) {
  const char* cycle[] = {"Text_Tu", "Text_We", "Text_Th", "Text_Fr",
                         "Text_Sa", "Text_Su", "Text_Mo"};
  for (const char* next : cycle) {
    Key(Qt::Key_Return);
    EXPECT_EQ(FocusName(), next);
  }
  Key(Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(FocusName(), "Text_Tu");
  EXPECT_EQ(beeper.count, 0);
}

TEST_F(MainScreen, TypedDigitsRecalculateAtOnce) {
  Prepare("Text_Mo", "", 0);
  Type("10");
  EXPECT_EQ(LabelText("Label_Extras1"), QStringLiteral("Mo\n"));
  EXPECT_EQ(LabelText("Label_Extras2"), QStringLiteral("10\n"));
  EXPECT_EQ(LabelText("Label_Combinations1"), QStringLiteral("None"));
}

// A paste (Shift+Insert from the system clipboard) passes no key rule. Leaving the box cuts the
// text to five characters unless that changes the number used; then it shows that number.
TEST_F(MainScreen, APastedRunTotalIsCutToWhatIsUsedWhenTheBoxIsLeft) {
  const struct {
    const char* box;
    const char* pasted;
    const char* shown;  // once the focus has moved on
    int used;
  } cases[] = {
      {"Text_We", "1234567", "99999", 99999},
      {"Text_We", "099999", "99999", 99999},
      {"Text_We", "000000012", "12", 12},
      {"Text_We", "12345abc", "12345", 12345},
      {"Text_We", "7\u00e9\U0001F600xyz", "7\u00e9\U0001F600xy", 7},  // characters, not units
      {"Text_We", "99999", "99999", 99999},
      {"Text_Su", "250000", "99999", 99999},
      {"Text_Priorities", "12345671", "12345671", 0},  // no length rule there
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.box) + " " + c.pasted);
    QGuiApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
    Prepare(c.box, "", 0);
    Key(Qt::Key_Insert, Qt::ShiftModifier);
    ASSERT_EQ(Text(c.box).toStdString(), c.pasted);
    const Weekday d = std::string(c.box) == "Text_We" ? 3 : 7;
    if (c.used > 0) {
      EXPECT_EQ(engine.Result.DailyRuns[d], c.used);
    }
    const std::string before = LabelText("Label_Combinations1").toStdString();
    Key(Qt::Key_Tab);
    EXPECT_NE(FocusName(), c.box);
    EXPECT_EQ(Text(c.box).toStdString(), c.shown);
    if (c.used > 0) {
      EXPECT_EQ(engine.Result.DailyRuns[d], c.used);
    }
    EXPECT_EQ(LabelText("Label_Combinations1").toStdString(), before);
    EXPECT_EQ(beeper.count, 0);
  }
  // Another window taking the activation leaves the text alone.
  QGuiApplication::clipboard()->setText(QStringLiteral("1234567"));
  Prepare("Text_Mo", "", 0);
  Key(Qt::Key_Insert, Qt::ShiftModifier);
  QWidget other;
  ShowActive(other);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  EXPECT_EQ(Text("Text_Mo").toStdString(), "1234567");
}

TEST_F(MainScreen, UndoRestoresTheTextFromWhenTheFocusCameIn) {
  SetRuns({"", "", "42"});
  Prepare("Text_Tu", "", 0);
  Box("Text_We")->setCursorPosition(1);
  Key(Qt::Key_Return);  // into Wednesday: the capture point
  ASSERT_EQ(FocusName(), "Text_We");
  Key(Qt::Key_End);
  Type("7");
  Press("Command_Key1");  // keypad presses do not move the capture point
  Settle();
  ASSERT_EQ(Text("Text_We"), QStringLiteral("4271"));
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Text("Text_We"), QStringLiteral("42"));
  EXPECT_EQ(Box("Text_We")->cursorPosition(), 1);
  EXPECT_EQ(engine.Result.DailyRuns[3], 42);
  Type("9");
  Press("Command_Undo");  // the button does the same, and can be repeated
  EXPECT_EQ(Text("Text_We"), QStringLiteral("42"));
  EXPECT_EQ(FocusName(), "Text_We");
  Key(Qt::Key_O, Qt::AltModifier);
  EXPECT_EQ(Text("Text_We"), QStringLiteral("42"));
  EXPECT_EQ(beeper.count, 0);
}

TEST_F(MainScreen, ClearEmptiesTheWeekAndUndoThenRestoresEmpty) {
  SetRuns({"5", "6", "7", "", "9", "10", "11"});
  Key(Qt::Key_Tab);
  ASSERT_EQ(FocusName(), "Text_Tu");
  Press("Command_Clear");
  for (const char* day : {"Text_Mo", "Text_Tu", "Text_Sa", "Text_Su"})
    EXPECT_EQ(Text(day), QString());
  EXPECT_EQ(FocusName(), "Text_Mo");
  EXPECT_EQ(window->CurrentInputBox(), 1);
  EXPECT_EQ(LabelText("Label_Combinations1"), QStringLiteral("None"));
  EXPECT_EQ(engine.Result.TotalRuns, 0);
  Press("Command_Undo");
  EXPECT_EQ(Text("Text_Mo"), QString());  // captured after clearing
}

TEST_F(MainScreen, KeypadKeysLandInTheFocusedBox) {
  Prepare("Text_Fr", "25", 0);
  Press("Command_KeyDelete");
  Settle();
  EXPECT_EQ(Text("Text_Fr"), QStringLiteral("5"));
  EXPECT_EQ(beeper.count, 0);
  Press("Command_Key3");
  Press("Command_KeyGreaterThan");
  Settle();
  EXPECT_EQ(Text("Text_Fr"), QStringLiteral("36"));
  EXPECT_EQ(FocusName(), "Text_Fr");
  Press("Command_KeyBackspace");
  Settle();
  EXPECT_EQ(Text("Text_Fr"), QStringLiteral("6"));  // the caret stayed after the 3
  Press("Command_KeyCopy");
  Settle();
  EXPECT_EQ(Text("Text_Mo"), QStringLiteral("6"));
  EXPECT_EQ(FocusName(), "Text_Sa");
  Press("Command_KeyEscape");
  Settle();
  EXPECT_EQ(beeper.count, 1);
  Box("Text_Sa")->setText(QStringLiteral("99999"));
  Box("Text_Sa")->end(false);
  Press("Command_Key9");  // past five digits: refused like a typed one
  Settle();
  EXPECT_EQ(Text("Text_Sa"), QStringLiteral("99999"));
  EXPECT_EQ(beeper.count, 2);
}

// Another window active (the help window, say): a keypad press still types into the current
// entry box of this window, and nothing reaches the other window's focused control.
TEST_F(MainScreen, KeypadKeysLandInTheCurrentBoxWhileAnotherWindowIsActive) {
  Prepare("Text_Th", "2", 1);
  QWidget other;
  auto* list = new QLineEdit(&other);
  ShowActive(other);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  list->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), list);
  Press("Command_Key7");
  Press("Command_KeyGreaterThan");
  Settle();
  EXPECT_EQ(Text("Text_Th"), QStringLiteral("28"));
  EXPECT_EQ(list->text(), QString());
  EXPECT_EQ(engine.Result.DailyRuns[4], 28);
  EXPECT_EQ(window->CurrentInputBox(), 4);
}

TEST_F(MainScreen, PriorityBoxGreysOutTheKeysItCannotTake) {
  const char* off[] = {"Command_Key0",    "Command_Key8",        "Command_Key9",
                       "Command_KeyCopy", "Command_KeyLessThan", "Command_KeyGreaterThan"};
  Key(Qt::Key_P, Qt::AltModifier);
  for (const char* key : off) EXPECT_FALSE(Find(key)->isEnabled()) << key;
  EXPECT_TRUE(Find("Command_Key7")->isEnabled());
  Box("Text_Priorities")->clear();
  for (const char* key : {"Command_Key7", "Command_Key1", "Command_Key3"}) Press(key);
  Settle();
  EXPECT_EQ(Text("Text_Priorities"), QStringLiteral("713"));
  Key(Qt::Key_Tab);
  ASSERT_EQ(FocusName(), "Text_Mo");
  for (const char* key : off) EXPECT_TRUE(Find(key)->isEnabled()) << key;
}

TEST_F(MainScreen, F1OpensTheTopicOfTheBox) {
  Key(Qt::Key_F1);
  Type("5");
  Key(Qt::Key_F1);  // directly after typing too
  Key(Qt::Key_F1, Qt::ShiftModifier);
  Key(Qt::Key_P, Qt::AltModifier);
  Key(Qt::Key_F1);
  EXPECT_EQ(help.topics, (std::vector<int>{6, 6, 8}));
  // A character key still held down when F1 is released: no help.
  QTest::keyPress(window->windowHandle(), Qt::Key_3);
  Key(Qt::Key_F1);
  EXPECT_EQ(help.topics.size(), 3u);
  EXPECT_EQ(switches.KeyPressSeen, 0);
}

}  // namespace
}  // namespace quorvel
