// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// quorvel-screenshot: draws the main window with the offscreen platform, the worked example
// typed in, and saves it as a PNG for the README and the software centres. Not installed.
// Usage: quorvel-screenshot SETTINGS_FILE OUTPUT.png
#include <QApplication>
#include <QImageWriter>
#include <QLineEdit>
#include <QTest>
#include <cstdio>

#include "mainscreen/main_window.hpp"
#include "mainscreen/message_dialog.hpp"
#include "mainscreen/startup.hpp"
#include "platform/window_helpers.hpp"

int main(int argc, char** argv) {
  using namespace quorvel;
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SETTINGS_FILE OUTPUT.png\n", argv[0]);
    return 2;
  }
  QApplication app(argc, argv);
  SharedSwitches switches;
  SystemBeeper beeper;
  DialogMessages messages(switches, beeper);
  const auto settings = LoadSettingsForStartUp(argv[1], messages, beeper, switches);
  if (!settings) return 1;
  ScheduleEngine engine;
  ApplySettings(*settings, engine);
  MainWindow window({engine, *settings, switches, messages, beeper, nullptr, nullptr, {}});
  ShowActive(window);
  if (!QTest::qWaitForWindowExposed(&window)) return 1;

  // Typed as a user types, so the key filters and the recalculation run as they do.
  constexpr const char* kDays[] = {"Text_Mo", "Text_Tu", "Text_We", "Text_Th",
                                   "Text_Fr", "Text_Sa", "Text_Su"};
  constexpr const char* kRuns[] = {"10", "10", "10", "10", "10", "4", "4"};
  for (int d = 0; d < 7; ++d) {
    auto* box = window.findChild<QLineEdit*>(QString::fromLatin1(kDays[d]));
    if (!box) return 1;
    box->setFocus();
    QTest::keyClicks(box, QString::fromLatin1(kRuns[d]));
  }
  window.findChild<QLineEdit*>(QStringLiteral("Text_Mo"))->setFocus();
  QApplication::processEvents();

  QImageWriter writer(QString::fromLocal8Bit(argv[2]), "png");
  writer.setQuality(0);  // the smallest file: the image goes into the repository
  if (!writer.write(window.grab().toImage())) {
    std::fprintf(stderr, "%s: %s\n", argv[2], writer.errorString().toLocal8Bit().constData());
    return 1;
  }
  return 0;
}
