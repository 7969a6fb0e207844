// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader gets from the main window and the message dialog, read through
// QAccessible on the real widgets: each control's role, name and description, the result
// columns as lists of one item a line, and one announcement per change of the results.
#include <QAccessible>
#include <QCheckBox>
#include <QRadioButton>
#include <cstring>

#include "mainscreen/message_dialog.hpp"
#include "tests/support/main_window_fixture.hpp"
#include "text/maker_notice.hpp"

namespace quorvel {
namespace {

QAccessibleInterface* Accessible(QObject* object) {
  return QAccessible::queryAccessibleInterface(object);
}

std::string Said(QAccessibleInterface* a, QAccessible::Text what = QAccessible::Name) {
  return a ? a->text(what).toStdString() : std::string("(no interface)");
}

// The items a reader gets from a list, through the interface alone.
std::vector<std::string> Items(QAccessibleInterface* list) {
  std::vector<std::string> items;
  for (int i = 0; i < list->childCount(); ++i) {
    QAccessibleInterface* item = list->child(i);
    EXPECT_EQ(item->role(), QAccessible::ListItem);
    EXPECT_EQ(item->parent(), list);
    EXPECT_EQ(list->indexOfChild(item), i);
    items.push_back(Said(item));
  }
  return items;
}

struct Spoken {
  const char* object;
  QAccessible::Role role;
  const char* name;
  bool described;  // the help topic says more
};

const Spoken kControls[] = {
    {"Text_Mo", QAccessible::EditableText, "Monday runs", true},
    {"Text_Tu", QAccessible::EditableText, "Tuesday runs", true},
    {"Text_We", QAccessible::EditableText, "Wednesday runs", true},
    {"Text_Th", QAccessible::EditableText, "Thursday runs", true},
    {"Text_Fr", QAccessible::EditableText, "Friday runs", true},
    {"Text_Sa", QAccessible::EditableText, "Saturday runs", true},
    {"Text_Su", QAccessible::EditableText, "Sunday runs", true},
    {"Text_Priorities", QAccessible::EditableText, "Extra-day priority", true},
    {"Option_4Day", QAccessible::RadioButton, "Workweek length: 4 days", true},
    {"Option_5Day", QAccessible::RadioButton, "Workweek length: 5 days", true},
    {"Option_6Day", QAccessible::RadioButton, "Workweek length: 6 days", true},
    {"Check_Consecutive", QAccessible::CheckBox, "Maximize consecutive", true},
    {"Check_Sound", QAccessible::CheckBox, "Sound", true},
    {"Label_Runs", QAccessible::Heading, "Daily runs", false},
    {"Label_Options", QAccessible::Heading, "Options", false},
    {"Label_Combinations", QAccessible::Heading, "Combinations off", false},
    {"Label_Extras", QAccessible::Heading, "Extras", false},
    {"Label_Statistics", QAccessible::Heading, "Statistics", false},
    {"Label_Combinations1", QAccessible::List, "Combinations off", false},
    {"Label_Extras1", QAccessible::List, "Extras", false},
    {"Label_Statistics1", QAccessible::List, "Statistics", true},  // the announcement
    {"Command_Report", QAccessible::Button, "Report...", false},
    {"Command_KeyLessThan", QAccessible::Button, "Subtract 1", false},
    {"Command_KeyGreaterThan", QAccessible::Button, "Add 1", false},
    {"Command_KeyCopy", QAccessible::Button, "Copy to the weekdays", false},
};

using MainWindowAccessibility = MainScreen;

TEST_F(MainWindowAccessibility, EveryControlSaysWhatASightedUserReadsBesideIt) {
  QAccessibleInterface* frame = Accessible(window.get());
  EXPECT_EQ(frame->role(), QAccessible::Window);
  EXPECT_EQ(Said(frame), window->windowTitle().toStdString());
  for (const Spoken& c : kControls) {
    SCOPED_TRACE(c.object);
    QAccessibleInterface* a = Accessible(Find(c.object));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), c.role);
    EXPECT_EQ(Said(a), c.name);
    EXPECT_EQ(!a->text(QAccessible::Description).isEmpty(), c.described);
    EXPECT_EQ(a->parent(), frame);
    EXPECT_GE(frame->indexOfChild(a), 0);
  }
  std::string notice;
  for (std::string_view line : kMainWindowNotice) {
    if (!notice.empty()) notice += ' ';
    notice += line;
  }
  EXPECT_EQ(Said(Accessible(Find("Label_About"))), notice);
}

// A sweep over what the frame offers, so that a field added later without a name shows here:
// every field, check box and option button is named, with no blanks drawing a rule, and the
// result columns read as lists stand alone (their value columns are not offered twice).
TEST_F(MainWindowAccessibility, EveryFieldIsNamedAndNoColumnIsReadTwice) {
  QAccessibleInterface* frame = Accessible(window.get());
  int fields = 0, named = 0;
  for (int i = 0; i < frame->childCount(); ++i) {
    QAccessibleInterface* a = frame->child(i);
    const std::string name = Said(a);
    EXPECT_EQ(name.find("  "), std::string::npos) << name;
    EXPECT_NE(a->object()->objectName(), QStringLiteral("Label_Statistics2"));
    EXPECT_NE(a->object()->objectName(), QStringLiteral("Label_Combinations2"));
    const QAccessible::Role role = a->role();
    if (role == QAccessible::EditableText || role == QAccessible::CheckBox ||
        role == QAccessible::RadioButton) {
      ++fields;
      if (!name.empty()) ++named;
    }
  }
  EXPECT_EQ(fields, 13);
  EXPECT_EQ(named, fields);
}

TEST_F(MainWindowAccessibility, EachResultLineReadsAsOneItemWithItsNumbers) {
  SetRuns({"10", "10", "10", "10", "10", "4", "4"});
  const std::vector<std::string> combinations = {"Sa/Su, 7", "Mo/Tu, 1", "Tu/We, 1", "We/Th, 1",
                                                 "Th/Fr, 1"};
  const std::vector<std::string> extras = {"Tu, 1", "We, 1", "Th, 1"};
  EXPECT_EQ(Items(Accessible(Find("Label_Combinations1"))), combinations);
  EXPECT_EQ(Items(Accessible(Find("Label_Extras1"))), extras);
  const std::vector<std::string> statistics = Items(Accessible(Find("Label_Statistics1")));
  ASSERT_GE(statistics.size(), 4u);
  EXPECT_EQ(statistics[0], "Total runs per week, 58");
  EXPECT_EQ(statistics[1], "Total combinations, 11");
  EXPECT_EQ(statistics[2], "Consecutive days off, 11, 100%");
  EXPECT_EQ(statistics.back(), "Total extras, 3");
  // Each item lies on its own line, inside the window.
  QAccessibleInterface* list = Accessible(Find("Label_Statistics1"));
  const QRect frame = Accessible(window.get())->rect();
  for (int i = 0; i < list->childCount(); ++i) {
    EXPECT_TRUE(frame.contains(list->child(i)->rect())) << i;
    if (i > 0) {
      EXPECT_GT(list->child(i)->rect().top(), list->child(i - 1)->rect().top());
    }
  }
  // Fewer lines: the items beyond are gone.
  SetRuns({"5", "5", "5", "5", "5", "0", "0"});
  EXPECT_EQ(Items(Accessible(Find("Label_Extras1"))), std::vector<std::string>{"None"});
  EXPECT_EQ(Items(Accessible(Find("Label_Combinations1"))), std::vector<std::string>{"Sa/Su, 5"});
}

// Qt tells readers of every new label text unless the label has a name of its own: each result
// column has one, and the statistics list's description carries the whole result, so that a
// keystroke reaches a reader as one change. (Without a window system Qt sends readers no
// events at all; the events themselves are counted through AT-SPI, not here.)
TEST_F(MainWindowAccessibility, AChangeOfTheResultsReachesReadersAsOneDescription) {
  for (const char* label :
       {"Label_Combinations1", "Label_Combinations2", "Label_Extras1", "Label_Extras2",
        "Label_Statistics1", "Label_Statistics2", "Label_Statistics3"})
    EXPECT_FALSE(Find(label)->accessibleName().isEmpty()) << label;
  QAccessibleInterface* statistics = Accessible(Find("Label_Statistics1"));
  const struct {
    const char* what;
    const char* box;
    const char* start;
    const char* keys;
    std::string summary;
  } cases[] = {
      {"a run total", "Text_Mo", "", "7",
       "Total runs per week, 7; Total combinations, 0; Total extras, 7"},
      {"an invalid priority sequence", "Text_Priorities", "3241567", "\b",
       LabelText("Label_InvalidPriorities").toStdString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Prepare(c.box, c.start, static_cast<int>(std::strlen(c.start)));
    Type(c.keys);
    EXPECT_EQ(Said(statistics, QAccessible::Description), c.summary);
  }
}

TEST_F(MainWindowAccessibility, TheMessageBoxIsADialogThatSaysItsText) {
  int result = 0;
  MessageDialog dialog("Error saving file.\r\nThe disk is full.", 3, result, window.get());
  QAccessibleInterface* a = Accessible(&dialog);
  EXPECT_EQ(a->role(), QAccessible::Dialog);
  EXPECT_EQ(Said(a), "Quorvel");
  EXPECT_EQ(Said(a, QAccessible::Description), "Error saving file. The disk is full.");
}

}  // namespace
}  // namespace quorvel
