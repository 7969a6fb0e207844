// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up probe for the benchmark: starts either a bare Qt window or the calculator's main
// window the way quorvel does, and exits as soon as the window is shown.
#include <QApplication>
#include <QTest>
#include <cstdlib>
#include <cstring>

#include "mainscreen/main_window.hpp"
#include "mainscreen/message_dialog.hpp"
#include "mainscreen/startup.hpp"
#include "platform/window_helpers.hpp"

int main(int argc, char** argv) {
  using namespace quorvel;
  if (argc < 3) return 2;
  QApplication app(argc, argv);
  if (std::strcmp(argv[1], "bare") == 0) {
    QWidget window;
    window.resize(600, 323);
    ShowActive(window);
    return QTest::qWaitForWindowExposed(&window) ? 0 : 1;
  }
  SharedSwitches switches;
  SystemBeeper beeper;
  DialogMessages messages(switches, beeper);
  const auto settings = LoadSettingsForStartUp(argv[2], messages, beeper, switches);
  if (!settings) return 1;
  ScheduleEngine engine;
  ApplySettings(*settings, engine);
  MainWindow window({engine, *settings, switches, messages, beeper, nullptr, nullptr, {}});
  ShowActive(window);
  return QTest::qWaitForWindowExposed(&window) ? 0 : 1;
}
