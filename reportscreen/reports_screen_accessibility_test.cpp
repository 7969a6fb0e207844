// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader gets from the reports screen, read through QAccessible on the real
// window: each box and option button names what a sighted user reads beside it, and each line
// of the estimates reads as one item with its size and pages.
#include <QAccessible>

#include "tests/support/screen_test_support.hpp"

namespace quorvel {
namespace {

using testing::ScreenTest;

QAccessibleInterface* Accessible(QObject* object) {
  return QAccessible::queryAccessibleInterface(object);
}

std::string Said(QAccessibleInterface* a, QAccessible::Text what = QAccessible::Name) {
  return a ? a->text(what).toStdString() : std::string("(no interface)");
}

struct Spoken {
  const char* object;
  QAccessible::Role role;
  const char* name;
};

const Spoken kControls[] = {
    {"Text_Filename", QAccessible::EditableText, "File name"},
    {"Text_FirstCombo", QAccessible::EditableText, "First combo"},
    {"Text_FirstExtra", QAccessible::EditableText, "First extra"},
    {"Text_NameList", QAccessible::EditableText, "Name list"},
    {"Text_Header", QAccessible::EditableText, "Header"},
    {"Text_Mo", QAccessible::EditableText, "Signup sheet input for Monday"},
    {"Text_Tu", QAccessible::EditableText, "Signup sheet input for Tuesday"},
    {"Text_We", QAccessible::EditableText, "Signup sheet input for Wednesday"},
    {"Text_Th", QAccessible::EditableText, "Signup sheet input for Thursday"},
    {"Text_Fr", QAccessible::EditableText, "Signup sheet input for Friday"},
    {"Text_Sa", QAccessible::EditableText, "Signup sheet input for Saturday"},
    {"Text_Su", QAccessible::EditableText, "Signup sheet input for Sunday"},
    {"Option_Printer", QAccessible::RadioButton, "Print to: Printer"},
    {"Option_File", QAccessible::RadioButton, "Print to: File"},
    {"Option_Clipboard", QAccessible::RadioButton, "Print to: Clipboard"},
    {"Label_ReportTypes", QAccessible::List, "Report estimates"},
};

TEST_F(ScreenTest, EveryBoxAndOptionSaysWhatASightedUserReadsBesideIt) {
  Open();
  QAccessibleInterface* frame = Accessible(screen.get());
  EXPECT_EQ(frame->role(), QAccessible::Window);
  EXPECT_EQ(Said(frame), "Reports");
  for (const Spoken& c : kControls) {
    SCOPED_TRACE(c.object);
    QAccessibleInterface* a = Accessible(screen->findChild<QWidget*>(c.object));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), c.role);
    EXPECT_EQ(Said(a), c.name);
    EXPECT_GE(frame->indexOfChild(a), 0);
    // The help topics say more of every box and option than their captions.
    if (c.role != QAccessible::List) {
      EXPECT_FALSE(a->text(QAccessible::Description).isEmpty());
    }
  }
  // Every field the frame offers is named, and the estimates' value columns stand in the list.
  int fields = 0, named = 0;
  for (int i = 0; i < frame->childCount(); ++i) {
    QAccessibleInterface* a = frame->child(i);
    EXPECT_NE(a->object()->objectName(), QStringLiteral("Label_ReportSizes"));
    if (a->role() == QAccessible::EditableText || a->role() == QAccessible::RadioButton) {
      ++fields;
      named += !a->text(QAccessible::Name).isEmpty();
    }
  }
  EXPECT_EQ(fields, 15);
  EXPECT_EQ(named, fields);
}

TEST_F(ScreenTest, EachEstimateReadsAsOneItemWithItsSizeAndPages) {
  Open();
  QAccessibleInterface* list = Accessible(screen->findChild<QWidget*>("Label_ReportTypes"));
  std::vector<std::string> items;
  for (int i = 0; i < list->childCount(); ++i) items.push_back(Said(list->child(i)));
  const std::vector<std::string> expected = {"CSV: 1K, 1 page", "Signup: 9K, 3 pages",
                                             "Worksheet: 4K, 1 page", "Assignment: 5K, 2 pages"};
  EXPECT_EQ(items, expected);
}

}  // namespace
}  // namespace quorvel
