// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Test support for the reports screen: a fixture with an open screen over an engine loaded from
// the shipped settings file and the fakes of its services. Keys are typed where the focus is,
// through the window.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/clipboard.hpp"
#include "reports/report_settings.hpp"
#include "reportscreen/reports_screen.hpp"
#include "settings/settings_file.hpp"
#include "settings/shared_switches.hpp"
#include "tests/support/fake_services.hpp"
#include "tests/support/test_files.hpp"
#include "tests/support/week_support.hpp"

namespace quorvel::testing {

class ScreenTest : public ::testing::Test {
 protected:
  ScheduleEngine engine;
  StoredRunBoxes boxes;
  ReportSettings settings;
  SharedSwitches switches;
  RecordingMessages messages;
  CountingBeeper beeper;
  RecordingHelp help{switches};
  RecordingPrinter printer;
  TextPrinter* printerInUse = &printer;  // the print tests use the system's queue
  SystemClipboard clipboard;
  std::unique_ptr<ReportsScreen> screen;
  int closedCalls = 0;
  // The main screen's steps of a closing, each with CurrentEntryBox at that moment.
  std::vector<std::pair<std::string, int>> closingSteps;
  std::filesystem::path dir;
  std::filesystem::path startDir;

  void SetUp() override {
    const SettingsOutcome loaded = ReadSettingsFile(QUORVEL_SOURCE_DIR "/QRVLWIN.INI");
    ASSERT_TRUE(loaded.ok) << loaded.message;
    ApplySettings(loaded.data, engine);
    settings = MakeReportSettings(loaded.data);
    switches.SoundOn = 1;
    dir = testing::FreshScratchDirectory("quorvel_screen");
    startDir = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    Calculate({10, 10, 10, 10, 10, 0, 0});
  }
  void TearDown() override {
    screen.reset();
    std::filesystem::current_path(startDir);
    std::filesystem::remove_all(dir);
  }

  void Calculate(std::vector<int> runs, int workweek = 5) {
    CalculateWeek(engine, boxes, std::move(runs), workweek);
  }

  void Open() {
    if (!screen) {
      const ReportsScreenContext context{engine, settings, switches,      messages,
                                         beeper, help,     *printerInUse, clipboard};
      screen = std::make_unique<ReportsScreen>(
          context, ReportsScreenExit{
                       [this] { closingSteps.emplace_back("enable", screen->CurrentEntryBox()); },
                       [this] {
                         closingSteps.emplace_back("focus", screen->CurrentEntryBox());
                         ++closedCalls;
                       }});
    }
    screen->OpenScreen();
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
  }

  QLineEdit* Box(int n) const { return screen->EntryBox(n); }
  template <typename T = QWidget>
  T* Control(const char* name) const {
    return screen->findChild<T*>(name);
  }
  int Focused() const {
    for (int n = 1; n <= kEntryBoxCount; ++n)
      if (QApplication::focusWidget() == Box(n)) return n;
    return 0;
  }

  // Keys typed where the focus is.
  void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(screen->windowHandle(), key, mods);
  }
  void Type(const std::string& text) {
    for (char c : text) QTest::keyClick(screen->windowHandle(), c);
  }
  void Alt(char letter) {
    QTest::keyClick(screen->windowHandle(), static_cast<Qt::Key>(Qt::Key_A + (letter - 'a')),
                    Qt::AltModifier);
    QApplication::processEvents();
  }
  void Put(int n, const std::string& text) {
    Box(n)->setFocus();
    Box(n)->setText(QString::fromStdString(text));
  }
  std::string Text(int n) const { return Box(n)->text().toStdString(); }

  // Runs `check` once, at the first chance while a report runs and lets window events run.
  // (Typing the access key lets events run before the report starts.)
  void DuringTheReport(std::function<void()> check) {
    auto* timer = new QTimer(screen.get());
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, timer, [this, timer, check = std::move(check)] {
      if (!switches.ReportsBusy) return;
      timer->stop();
      timer->deleteLater();
      check();
    });
    timer->start();
  }
};

}  // namespace quorvel::testing
