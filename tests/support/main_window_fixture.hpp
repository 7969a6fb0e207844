// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Test fixture: a real main window under the offscreen platform with the shipped settings,
// fakes for the services it calls, and key helpers that type where the focus is.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "mainscreen/main_window.hpp"
#include "platform/window_helpers.hpp"
#include "tests/support/fake_services.hpp"

namespace quorvel {

struct FakeReports : ReportsScreenService {
  int opened = 0;
  void OpenReportsScreen() override { ++opened; }
};

class MainScreen : public ::testing::Test {
 protected:
  SettingsData settings = ReadSettingsFile(QUORVEL_SOURCE_DIR "/QRVLWIN.INI").data;
  ScheduleEngine engine;
  SharedSwitches switches;
  testing::CountingBeeper beeper;
  testing::RecordingMessages messages;
  testing::RecordingHelp help{switches};
  FakeReports reports;
  int exits = 0;
  int helpClosedAtExit = -1;  // help.closed when the program was ended
  std::unique_ptr<MainWindow> window;

  void SetUp() override { Open(); }

  // Settings may be changed before calling Open again.
  void Open() {
    window.reset();
    ApplySettings(settings, engine);
    window = std::make_unique<MainWindow>(
        MainWindowContext{engine, settings, switches, messages, beeper, &help, &reports, [this] {
                            ++exits;
                            helpClosedAtExit = help.closed;
                          }});
    ShowActive(*window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    beeper.count = 0;
  }

  template <class T = QWidget>
  T* Find(const char* name) const {
    T* w = window->findChild<T*>(QString::fromUtf8(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  QLineEdit* Box(const char* name) const { return Find<QLineEdit>(name); }
  QString LabelText(const char* name) const { return Find<QLabel>(name)->text(); }
  QString Text(const char* name) const { return Box(name)->text(); }
  std::string FocusName() const {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName().toStdString() : std::string("(none)");
  }

  // Typed where the focus is, as a user would.
  void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(window->windowHandle(), key, mods);
  }
  void Type(const std::string& text) {
    for (char c : text) QTest::keyClick(window->windowHandle(), c);
  }
  // Focus into a box, with text and caret (or a selection from `selectFrom`, `selectLength`).
  void Prepare(const char* name, const char* text, int cursor, int selectFrom = 0,
               int selectLength = 0) {
    QLineEdit* box = Box(name);
    box->setFocus(Qt::MouseFocusReason);
    box->setText(QString::fromUtf8(text));
    if (selectLength > 0)
      box->setSelection(selectFrom, selectLength);
    else
      box->setCursorPosition(cursor);
    beeper.count = 0;
  }
  void Press(const char* button) {
    QTest::mousePress(Find<QAbstractButton>(button), Qt::LeftButton);
  }
  void Release(const char* button) {
    QTest::mouseRelease(Find<QAbstractButton>(button), Qt::LeftButton);
  }
  void Click(const char* button) {
    QTest::mouseClick(Find<QAbstractButton>(button), Qt::LeftButton);
  }
  // Queued keystrokes (keypad) and access-key clicks run once the posted events are handled.
  static void Settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
  void SetRuns(std::initializer_list<const char*> runs) {
    const char* names[] = {"Text_Mo", "Text_Tu", "Text_We", "Text_Th",
                           "Text_Fr", "Text_Sa", "Text_Su"};
    int i = 0;
    for (const char* r : runs) Box(names[i++])->setText(QString::fromUtf8(r));
  }
};

}  // namespace quorvel
