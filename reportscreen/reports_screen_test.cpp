// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The reports screen's window: layout, estimates, the entry boxes' key rules, focus and undo,
// the destination options, F1, closing and what survives a reopening. Real widgets, keys
// typed where the focus is.
#include <QDir>

#include "tests/support/screen_test_support.hpp"

namespace quorvel {
namespace {

using testing::ScreenTest;

TEST_F(ScreenTest, OpensCentredWithItsControlsInTwipsAndTheFocusInTheFileNameBox) {
  Open();
  EXPECT_EQ(screen->windowTitle(), "Reports");
  EXPECT_EQ(screen->objectName(), "QRVLREPT");
  // 15 twips a pixel at 96 DPI.
  EXPECT_EQ(screen->size(), QSize(584, 274));
  EXPECT_EQ(Control("Text_Header")->geometry(), QRect(64, 248, 513, 19));
  EXPECT_EQ(Control("Text_Su")->geometry(), QRect(336, 220, 241, 19));
  EXPECT_EQ(Control("Command_Assignment")->geometry(), QRect(304, 64, 89, 24));
  EXPECT_EQ(Control<QPushButton>("Command_CSV")->text(), "C&SV");
  EXPECT_EQ(Control<QLabel>("Label_SignupDays3")->text(), "We");
  EXPECT_FALSE(Control("Command_StopRequest")->isVisible());
  EXPECT_EQ(Focused(), kFileNameBox);
  EXPECT_EQ(screen->CurrentEntryBox(), kFileNameBox);
  const QString dirText = QDir::currentPath() + "/";
  EXPECT_EQ(Box(kFileNameBox)->text(), dirText);
  EXPECT_EQ(Box(kFileNameBox)->cursorPosition(), dirText.size());
  EXPECT_EQ(Text(kFirstComboBox), std::to_string(settings.FirstComboNumber));
}

// Tab visits the twelve boxes in order and never a button or option button.
TEST_F(ScreenTest, TabPassesThroughAllTwelveBoxes) {
  Open();
  // The remainder makes the ring close: step 1 gives box 2, step 11 gives box 12, and step 12
  // gives 12 % 12 + 1 = 1.
  for (int step = 1; step <= kEntryBoxCount; ++step) {
    Key(Qt::Key_Tab);
    EXPECT_EQ(Focused(), step % kEntryBoxCount + 1) << "after Tab " << step;
  }
}

TEST_F(ScreenTest, EnterCyclesTheInputBoxesAndTheWeekdayBoxes) {
  Open();
  // The focus starts in box 1, so five presses visit 2 to 5 and come back to 1 without entering
  // the weekday boxes.
  for (int expected : {2, 3, 4, 5, 1}) {
    Key(Qt::Key_Return);
    EXPECT_EQ(Focused(), expected);
  }
  // The weekday boxes form a second ring, which Enter does not reach from the first, so the focus
  // is set directly. Key_Enter is the keypad's key, Key_Return the main one, and both must work.
  Box(kMondayBox)->setFocus();
  for (int expected : {7, 8, 9, 10, 11, 12, 6}) {
    Key(Qt::Key_Enter);
    EXPECT_EQ(Focused(), expected);
  }
  EXPECT_EQ(beeper.count, 0);
}

// The keys are sent first and the typed characters after them, so a case using both has that fixed
// order.
struct KeyCase {
  const char* what;
  int box;
  const char* text;
  int cursor;
  std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;  // or typed characters below
  const char* typed;
  const char* expected;
  int expectedCursor;  // -1: not checked
  int beeps;
};

// Each case: a box holding a text with the cursor somewhere, keys typed, the text and beeps.
TEST_F(ScreenTest, EntryBoxKeyRules) {
  // The settings are filled before opening. Esc on an empty box takes its replacement from here:
  // "001" for box 2, with its leading zeros kept, and "WEEK 12" for the header.
  settings.FirstComboDefaultText = "001";
  settings.DefaultHeader = "WEEK 12";
  const Qt::KeyboardModifiers none = Qt::NoModifier;
  // Number boxes stop at 0 and 99999, but a longer pasted number can still be taken down:
  // "1234567" becomes "1234566" on <, while > leaves it alone and beeps. Only leading digits are
  // read, so "1234567x9" also gives "1234566". A refused key costs one beep each, hence three for
  // "a/.". In the case of two Esc keys the first empties the box with a beep and the second fills
  // in the default silently, so one beep is expected.
  const KeyCase cases[] = {
      {"> adds one, cursor kept", 2, "41", 1, {}, ">", "42", 1, 0},
      {"> on 99999 changes nothing", 2, "99999", 5, {}, ">", "99999", -1, 1},
      {"< on 0 changes nothing", 3, "0", 1, {}, "<", "0", -1, 1},
      {"< takes one", 3, "10", 2, {}, "<", "9", -1, 0},
      {"< takes one from a long pasted number", 2, "1234567", 3, {}, "<", "1234566", 3, 0},
      {"< reads the leading digits only", 3, "1234567x9", 0, {}, "<", "1234566", 0, 0},
      {"> on a long pasted number changes nothing", 3, "1234567", 7, {}, ">", "1234567", -1, 1},
      {"letters, / and . refused in a number box", 2, "12", 2, {}, "a/.", "12", -1, 3},
      {"digits accepted in a number box", 3, "1", 1, {}, "23", "123", -1, 0},
      {"> is an ordinary character elsewhere", 1, "A", 1, {}, "><", "A><", -1, 0},
      {"printable characters in a file box", 4, "", 0, {}, "N.TXT", "N.TXT", -1, 0},
      {"/ in a file box that is not a weekday", 4, "A", 1, {}, "/", "A/", -1, 0},
      {"Esc empties a box and beeps", 4, "NAMES", 5, {{Qt::Key_Escape, none}}, "", "", -1, 1},
      {"Esc in an empty name list box beeps", 4, "", 0, {{Qt::Key_Escape, none}}, "", "", -1, 1},
      {"Esc on an empty first combo gives its settings text",
       2,
       "",
       0,
       {{Qt::Key_Escape, none}},
       "",
       "001",
       -1,
       0},
      {"Esc then Esc in a number box",
       3,
       "77",
       2,
       {{Qt::Key_Escape, none}, {Qt::Key_Escape, none}},
       "",
       "1",
       -1,
       1},
      {"Ctrl+C refused in a file box",
       1,
       "X",
       1,
       {{Qt::Key_C, Qt::ControlModifier}},
       "",
       "X",
       -1,
       1},
      {"Backspace at the start beeps and goes on",
       4,
       "AB",
       0,
       {{Qt::Key_Backspace, none}},
       "",
       "AB",
       -1,
       1},
      {"Backspace elsewhere deletes", 4, "AB", 2, {{Qt::Key_Backspace, none}}, "", "A", -1, 0},
      {"Ctrl+Backspace at the end beeps",
       9,
       "AB",
       2,
       {{Qt::Key_Backspace, Qt::ControlModifier}},
       "",
       "",
       -1,
       1},
      {"header: a double quote is refused", 5, "A", 1, {}, "\"", "A", -1, 1},
      {"header: Ctrl+Z beeps and undoes nothing",
       5,
       "AB",
       2,
       {{Qt::Key_Z, Qt::ControlModifier}},
       "",
       "AB",
       -1,
       1},
      {"header: Esc on a text empties it with a beep",
       5,
       "AB",
       2,
       {{Qt::Key_Escape, none}},
       "",
       "",
       -1,
       1},
      {"header: Esc on empty gives the default header",
       5,
       "",
       0,
       {{Qt::Key_Escape, none}},
       "",
       "WEEK 12",
       -1,
       0},
      {"header: Ctrl+Backspace at the end is swallowed",
       5,
       "AB",
       2,
       {{Qt::Key_Backspace, Qt::ControlModifier}},
       "",
       "AB",
       -1,
       1},
      {"header: / and > are ordinary", 5, "", 0, {}, "/>", "/>", -1, 0},
  };
  // One window serves all the cases, so each must set up its own text, cursor and beep count and
  // may not rely on what the case before left.
  Open();
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.what);
    Put(c.box, c.text);
    // The cursor is placed after the text, because replacing the text of a line edit moves its
    // cursor.
    Box(c.box)->setCursorPosition(c.cursor);
    // Counting restarts here so that just the keys under test are counted.
    beeper.count = 0;
    for (auto [key, mods] : c.keys) Key(key, mods);
    Type(c.typed);
    EXPECT_EQ(Text(c.box), c.expected);
    // A case with -1 leaves the cursor open; the others show that > and < rewrite the number
    // without moving it, as from "41" to "42" with the cursor staying at 1.
    if (c.expectedCursor >= 0) {
      EXPECT_EQ(Box(c.box)->cursorPosition(), c.expectedCursor);
    }
    EXPECT_EQ(beeper.count, c.beeps);
    // Neither a refused key nor Esc may move the focus out of the box.
    EXPECT_EQ(Focused(), c.box);
  }
}

// Sound governs the beep alone: with it off the letter must still be refused, so both the text and
// the count are checked.
TEST_F(ScreenTest, RefusedKeysAreSilentWithSoundOff) {
  switches.SoundOn = 0;
  Open();
  Put(kFirstComboBox, "5");
  Type("x");
  EXPECT_EQ(Text(kFirstComboBox), "5");
  EXPECT_EQ(beeper.count, 0);
}

TEST_F(ScreenTest, AltCharacterKeysThatNoAccessKeyTakesAreRefused) {
  Open();
  // One box of each kind is taken: a number box, the header and a file name box. The text "12" is
  // valid in all three, so a change could come from the keys alone.
  const int boxes[] = {kFirstComboBox, kHeaderBox, kNameListBox};
  for (int n : boxes) {
    Put(n, "12");
    beeper.count = 0;
    // Four Alt keys here and the Ctrl+Alt key below make the five beeps expected for each box.
    for (Qt::Key key : {Qt::Key_9, Qt::Key_Q, Qt::Key_Minus, Qt::Key_Space})
      Key(key, Qt::AltModifier);
    Key(Qt::Key_7, Qt::AltModifier | Qt::ControlModifier);
    EXPECT_EQ(Text(n), "12") << n;
    EXPECT_EQ(beeper.count, 5) << n;
  }
  // The count was last reset for the name list box, so it still stands at 5 and must stay there.
  Key(Qt::Key_Left, Qt::AltModifier);  // a key that types nothing keeps its meaning, silently
  EXPECT_EQ(beeper.count, 5);
}

TEST_F(ScreenTest, EscInAFileNameBoxEmptiesItThenBringsBackTheCurrentDirectory) {
  Open();
  // The box holds the directory text after opening, so the first Esc has something to empty. The
  // second finds it empty and restores the directory without a beep, which is why the count stays
  // at 1.
  Key(Qt::Key_Escape);
  EXPECT_EQ(Text(kFileNameBox), "");
  EXPECT_EQ(beeper.count, 1);
  Key(Qt::Key_Escape);
  const QString dirText = QDir::currentPath() + "/";
  EXPECT_EQ(Box(kFileNameBox)->text(), dirText);
  EXPECT_EQ(Box(kFileNameBox)->cursorPosition(), dirText.size());
  EXPECT_EQ(beeper.count, 1);
}

// The slash acts by day: from a box of Monday to Friday it copies that box's text and cursor to
// all five and goes to Saturday; from Saturday and Sunday it just moves on, to Sunday and to
// Monday.
TEST_F(ScreenTest, SlashInAWeekdayBoxCopiesMondayToFridayOrMovesOn) {
  Open();
  Put(kMondayBox + 5, "SAT.TXT");
  Put(kMondayBox + 6, "SUN.TXT");
  // Wednesday is filled last so that the focus is left there for the slash.
  Put(kMondayBox + 2, "WEEKDAY.TXT");
  // Position 4 is neither the start nor the end of the text, so finding it in all five boxes shows
  // that the cursor was copied too.
  Box(kMondayBox + 2)->setCursorPosition(4);
  Type("/");
  for (int d = 0; d < 5; ++d) {
    EXPECT_EQ(Text(kMondayBox + d), "WEEKDAY.TXT") << d;
    EXPECT_EQ(Box(kMondayBox + d)->cursorPosition(), 4) << d;
  }
  EXPECT_EQ(Focused(), kMondayBox + 5);
  EXPECT_EQ(Text(kMondayBox + 5), "SAT.TXT");
  Type("/");
  EXPECT_EQ(Focused(), kMondayBox + 6);
  Type("/");
  EXPECT_EQ(Focused(), kMondayBox);
  EXPECT_EQ(Text(kMondayBox + 6), "SUN.TXT");
  EXPECT_EQ(Text(kMondayBox), "WEEKDAY.TXT");
  EXPECT_EQ(beeper.count, 0);
}

// A number box left empty gets its settings text back; a pasted long text is cut to five.
TEST_F(ScreenTest, LeavingANumberBoxSetsItsNumber) {
  // The text comes back as written, "0500", while the number read from it is 500.
  settings.FirstExtraDefaultText = "0500";
  Open();
  Box(kFirstComboBox)->setFocus();
  // Clearing and inserting through the widget passes by the key rules, as a paste would, so seven
  // digits get into the box. Leaving it cuts them to the first five, "12345", and stores that
  // number.
  Box(kFirstComboBox)->clear();
  Box(kFirstComboBox)->insert("1234567");
  Key(Qt::Key_Tab);
  EXPECT_EQ(Text(kFirstComboBox), "12345");
  EXPECT_EQ(settings.FirstComboNumber, 12345);
  Box(kFirstExtraBox)->clear();
  Key(Qt::Key_Return);
  EXPECT_EQ(Text(kFirstExtraBox), "0500");
  EXPECT_EQ(settings.FirstExtraNumber, 500);
}

// Undo data is taken when the focus comes from another box, not from a button.
TEST_F(ScreenTest, UndoRestoresTheBoxAsTheFocusFoundIt) {
  Open();
  Put(kNameListBox, "OLD.TXT");
  Key(Qt::Key_Tab);
  Key(Qt::Key_Backtab);  // back in the name list box from box 5: undo data is OLD.TXT
  // With the cursor at 3, typing would split the old text unless coming back by Tab selects all of
  // it; "NEW" replacing the whole text depends on that selection.
  Box(kNameListBox)->setCursorPosition(3);
  Key(Qt::Key_Tab);
  Key(Qt::Key_Backtab);
  Type("NEW");  // Tab selected the whole text
  Alt('b');     // an option button: the box keeps its undo data
  Type("X");
  EXPECT_EQ(Text(kNameListBox), "NEWX");
  // Ctrl+Z goes back in one step to the text found when the focus came, not to "NEW", the text
  // before the option button was used.
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Text(kNameListBox), "OLD.TXT");
  // The undo data is not used up by Ctrl+Z: after another change the Undo button brings back the
  // same "OLD.TXT".
  Type("Y");
  Alt('o');  // Command_Undo
  EXPECT_EQ(Text(kNameListBox), "OLD.TXT");
  EXPECT_EQ(Focused(), kNameListBox);
  // The header box has no Ctrl+Z, but Undo works there.
  Box(kHeaderBox)->setFocus();
  // The header was empty when the focus came from the name list box, so undoing "HEAD" must leave
  // it empty.
  Type("HEAD");
  Alt('o');
  EXPECT_EQ(Text(kHeaderBox), "");
  EXPECT_EQ(beeper.count, 0);
}

TEST_F(ScreenTest, OptionButtonsSetTheDestinationAndLeaveTheFocusInTheBox) {
  settings.Destination = ReportDestination::Printer;
  Open();
  EXPECT_TRUE(Control<QRadioButton>("Option_Printer")->isChecked());
  Box(kFirstExtraBox)->setFocus();
  Alt('f');
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return settings.Destination == ReportDestination::File; }, 2000));
  EXPECT_TRUE(Control<QRadioButton>("Option_File")->isChecked());
  QTest::mouseClick(Control("Option_Clipboard"), Qt::LeftButton);
  EXPECT_EQ(settings.Destination, ReportDestination::Clipboard);
  Alt('e');
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return settings.Destination == ReportDestination::Printer; }, 2000));
  EXPECT_EQ(Focused(), kFirstExtraBox);
}

TEST_F(ScreenTest, LabelAccessKeysLandInTheirBoxes) {
  Open();
  // Box 1 has the focus after opening, so its letter comes last, when the focus has to move to get
  // there.
  const std::pair<char, int> keys[] = {{'i', 2}, {'r', 3}, {'l', 4}, {'d', 5}, {'p', 6}, {'n', 1}};
  for (auto [letter, box] : keys) {
    Alt(letter);
    EXPECT_EQ(Focused(), box) << letter;
  }
}

// An access key into a box selects its whole text, as Tab does, whether the box had the
// focus or not, so what is typed next replaces it; Undo still restores the box's text.
TEST_F(ScreenTest, AnAccessKeySelectsTheWholeTextOfItsBox) {
  Open();
  const std::string folder = Text(kFileNameBox);
  struct Case {
    const char* from;  // how the focus reached the box Alt+N leaves from
    int box;
  } const cases[] = {{"header", kHeaderBox}, {"Enter", kNameListBox}, {"file box", kFileNameBox}};
  for (const Case& c : cases) {
    Put(kFileNameBox, folder);
    Box(c.box)->setFocus();
    Box(c.box)->setCursorPosition(0);
    Alt('n');
    Type("sum.pdf");
    EXPECT_EQ(Text(kFileNameBox), "sum.pdf") << c.from;
  }
  Alt('d');
  Type("Week 1");
  Alt('d');
  Type("Week 2");
  EXPECT_EQ(Text(kHeaderBox), "Week 2");
  Alt('p');
  Type("mo.txt");
  EXPECT_EQ(Text(kMondayBox), "mo.txt");
  Alt('n');
  Type("x");
  Alt('o');  // Undo: the file box's text when the focus came to it
  EXPECT_EQ(Text(kFileNameBox), "sum.pdf");
}

TEST_F(ScreenTest, F1OpensTheTopicOfTheBoxUnlessAKeyIsHeldOrAModifier) {
  Open();
  Key(Qt::Key_F1);
  Box(kNameListBox)->setFocus();
  Key(Qt::Key_F1);
  Box(kMondayBox + 3)->setFocus();
  Key(Qt::Key_F1, Qt::ShiftModifier);
  QTest::keyPress(screen->windowHandle(), 'a');  // still held when F1 is released
  Key(Qt::Key_F1);
  QTest::keyRelease(screen->windowHandle(), 'a');
  Key(Qt::Key_F1);
  EXPECT_EQ(help.topics, (std::vector<int>{10, 18, 18}));
  EXPECT_EQ(help.raised, 0);
  QTest::mouseClick(Control<QPushButton>("Command_Help"), Qt::LeftButton);
  EXPECT_EQ(help.raised, 1);  // on the release, before the click opens topic 0
  EXPECT_EQ(help.topics.back(), 0);
  EXPECT_EQ(Focused(), kMondayBox + 3);
  Alt('h');
  EXPECT_EQ(help.topics.size(), 5u);
  EXPECT_EQ(help.topics.back(), 0);
}

TEST_F(ScreenTest, CancelClosesAndAReopeningKeepsWhatSurvives) {
  settings.ReportHeader = "SAVED HEADER";
  Open();
  Alt('b');
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return settings.Destination == ReportDestination::Clipboard; }, 2000));
  Put(kFirstComboBox, "77");
  Put(kFirstExtraBox, "5");
  Put(kNameListBox, "NAMES.TXT");
  Put(kHeaderBox, "EDITED");
  for (int d = 0; d < 7; ++d) Put(kMondayBox + d, "DAY" + std::to_string(d) + ".TXT");
  Put(kFileNameBox, "/tmp/X");
  Alt('c');
  EXPECT_FALSE(screen->isVisible());
  // The main window is enabled while the box is still current, then takes the focus.
  using Steps = std::vector<std::pair<std::string, int>>;
  EXPECT_EQ(closingSteps, (Steps{{"enable", kFileNameBox}, {"focus", 0}}));
  EXPECT_EQ(closedCalls, 1);
  EXPECT_EQ(screen->CurrentEntryBox(), 0);
  EXPECT_EQ(settings.RunInfoFiles[3], "DAY2.TXT");
  EXPECT_TRUE(settings.UseNameList);

  Open();
  EXPECT_EQ(Text(kFirstComboBox), "77");
  EXPECT_EQ(Text(kFirstExtraBox), "5");
  EXPECT_EQ(Text(kNameListBox), "NAMES.TXT");
  EXPECT_EQ(Text(kHeaderBox), "SAVED HEADER");
  EXPECT_EQ(Text(kMondayBox + 6), "DAY6.TXT");
  EXPECT_EQ(Box(kFileNameBox)->text(), QDir::currentPath() + "/");
  EXPECT_TRUE(Control<QRadioButton>("Option_Clipboard")->isChecked());
  EXPECT_EQ(Focused(), kFileNameBox);
  // The window's close command closes it the same way.
  screen->close();
  EXPECT_FALSE(screen->isVisible());
  EXPECT_EQ(closedCalls, 2);
}

// Closing leaves the box that has the focus: a number typed there, or the default text of
// a box emptied with Esc, counts and shows at the next opening.
TEST_F(ScreenTest, ClosingLeavesTheNumberBoxThatHasTheFocus) {
  settings.FirstComboDefaultText = "0300";
  settings.FirstExtraDefaultText = "7";
  struct Case {
    const char* what;
    char accessKey;  // lands in the number box
    std::function<void()> keys;
    std::function<void()> close;
    int box;
    const char* text;
    std::int32_t number;
  };
  // The access key selects the box's text, so "25" replaces the 9 instead of joining it. In the
  // last case the default "0300" is stored as the number 300, and the reopened box shows "300"
  // because its text is then made from the number.
  const Case cases[] = {
      {"typed, then Cancel", 'i', [&] { Type("25"); }, [&] { Alt('c'); }, kFirstComboBox, "25", 25},
      {"typed, then the window's close", 'r', [&] { Type("1234567"); }, [&] { screen->close(); },
       kFirstExtraBox, "12345", 12345},
      {"emptied with Esc, then Cancel", 'i', [&] { Key(Qt::Key_Escape); }, [&] { Alt('c'); },
       kFirstComboBox, "300", 300},
  };
  int closings = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both numbers start at 9, so the box that was left shows its new number and the other must
    // still be 9.
    settings.FirstComboNumber = settings.FirstExtraNumber = 9;
    Open();
    Alt(c.accessKey);
    ASSERT_EQ(Focused(), c.box);
    c.keys();
    c.close();
    ASSERT_FALSE(screen->isVisible());
    // Each case closes the screen twice, here and after the reopening, so the running count goes
    // up by two a case.
    EXPECT_EQ(closedCalls, ++closings);
    EXPECT_EQ(c.box == kFirstComboBox ? settings.FirstComboNumber : settings.FirstExtraNumber,
              c.number);
    EXPECT_EQ(c.box == kFirstComboBox ? settings.FirstExtraNumber : settings.FirstComboNumber, 9);
    Open();
    EXPECT_EQ(Text(c.box), c.text);
    Alt('c');
    ++closings;
  }
}

TEST_F(ScreenTest, EstimatesForTheExampleAndPageWordsKeepTheirLength) {
  // The engine's result is set before opening, since the labels are filled then. The signup and
  // worksheet pages appear as given, 27 and 9.
  engine.Result.TotalCombinations = 100;
  engine.Result.TotalExtras = 5;
  engine.WorkweekLength = 5;
  engine.Result.SignupPageCount = 27;
  engine.Result.WorksheetPageCount = 9;
  Open();
  // The three labels are read side by side: the same line in each belongs to the same report, so
  // their order must agree.
  EXPECT_EQ(Control<QLabel>("Label_ReportTypes")->text(),
            "CSV:\r\nSignup:\r\nWorksheet:\r\nAssignment:");
  EXPECT_EQ(Control<QLabel>("Label_ReportSizes")->text(), "6K\r\n73K\r\n34K\r\n41K");
  EXPECT_EQ(Control<QLabel>("Label_ReportPages")->text(),
            "2 pages\r\n27 pages\r\n9 pages\r\n14 pages");
  EXPECT_TRUE(Control<QLabel>("Label_ReportPages")->alignment() & Qt::AlignRight);
  Alt('c');
  // The screen was closed first, so that the next opening shows the new counts.
  engine.Result.SignupPageCount = 1;
  engine.Result.WorksheetPageCount = 1;
  engine.Result.TotalCombinations = 1;
  engine.Result.TotalExtras = 0;
  Open();
  // The blank of "1 page " is a no-break space on the label, so that it is drawn.
  EXPECT_EQ(Control<QLabel>("Label_ReportPages")->text().toStdString(),
            "1 page\u00A0\r\n1 page\u00A0\r\n1 page\u00A0\r\n1 page\u00A0");
  Alt('c');
  // An empty result must give sizes of zero for all four reports.
  engine.Result = ScheduleResult{};
  Open();
  EXPECT_EQ(Control<QLabel>("Label_ReportSizes")->text(), "0K\r\n0K\r\n0K\r\n0K");
}

// The rightmost column that is not background in each line of a label's drawing.
std::vector<int> InkRightEdges(QLabel* label, int lines) {
  // The label is drawn into an image, since the text alone cannot show whether a trailing blank
  // takes up room. The bottom right pixel serves as the background, so no ink may reach that
  // corner.
  const QImage image = label->grab().toImage();
  const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
  const int lineHeight = label->fontMetrics().lineSpacing();
  std::vector<int> edges;
  for (int line = 0; line < lines; ++line) {
    // A line without ink keeps -1.
    int edge = -1;
    // Each row is scanned from the right and stops at the edge found so far: with an edge of 40,
    // the next row is read down to 41 at most, so the rightmost ink of the line wins.
    for (int y = line * lineHeight; y < (line + 1) * lineHeight && y < image.height(); ++y)
      for (int x = image.width() - 1; x > edge; --x)
        if (image.pixel(x, y) != background) edge = x;
    edges.push_back(edge);
  }
  return edges;
}

// "1 page " keeps its blank when drawn right-aligned: its word ends a blank's width before the
// end of "pages" on the other lines, on any line.
TEST_F(ScreenTest, APageEstimateOfOneKeepsTheColumnEven) {
  struct Case {
    std::int32_t combinations, extras, signupPages;
    std::array<bool, 4> onePage;  // CSV, signup, worksheet, assignment
  };
  // The first case puts the single page on the second line, the other on the first and last, so
  // top, middle and bottom are covered. The worksheet stays at 9 pages in both as the line to
  // measure against.
  const Case cases[] = {
      {100, 5, 1, {false, true, false, false}},
      {1, 0, 27, {true, false, false, true}},
  };
  for (const Case& c : cases) {
    engine.Result.TotalCombinations = c.combinations;
    engine.Result.TotalExtras = c.extras;
    engine.Result.SignupPageCount = c.signupPages;
    engine.Result.WorksheetPageCount = 9;
    Open();
    auto* pages = Control<QLabel>("Label_ReportPages");
    SCOPED_TRACE(pages->text().toStdString());
    const std::vector<int> edges = InkRightEdges(pages, 4);
    const int blank = pages->fontMetrics().horizontalAdvance(' ');
    // With a blank of at least 2 pixels the distance asked for below is at least 1, so a line
    // ending level with "pages" fails.
    ASSERT_GE(blank, 2);
    const int pagesEdge = edges[2];  // the worksheet's 9 pages
    for (std::size_t line = 0; line < 4; ++line) {
      if (c.onePage[line]) {
        // One pixel of slack is allowed for drawing: with a blank of 4 pixels, a one-page line
        // must end at least 3 to the left, while the other lines may differ by at most 1.
        EXPECT_GE(pagesEdge - edges[line], blank - 1) << line;
      } else {
        EXPECT_LE(std::abs(pagesEdge - edges[line]), 1) << line;
      }
    }
    Alt('c');
  }
}

}  // namespace
}  // namespace quorvel
