// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// quorvel: the calculator's windows. Owns the program-wide objects (the engine, the settings,
// the shared switches, the message protocol) and hands them to the windows it wires up.
#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <csignal>
#include <cstdio>
#include <memory>
#include <string_view>

#include "engine/schedule_engine.hpp"
#include "help/help_window.hpp"
#include "mainscreen/main_window.hpp"
#include "mainscreen/message_dialog.hpp"
#include "mainscreen/startup.hpp"
#include "platform/beep.hpp"
#include "platform/clipboard.hpp"
#include "platform/text_printer.hpp"
#include "platform/window_helpers.hpp"
#include "reports/report_settings.hpp"
#include "reportscreen/open_feed_dialog.hpp"
#include "reportscreen/reports_screen_opener.hpp"
#include "settings/settings_file.hpp"
#include "settings/settings_lookup.hpp"
#include "settings/shared_switches.hpp"
#include "text/program_options.hpp"
#include "text/version.hpp"
#include "tods/tods_feed.hpp"

namespace {

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// One of the options both programs share; `more` is a tail of the window's own for its help.
QCommandLineOption CommandLineOption(const quorvel::ProgramOption& option,
                                     std::string_view more = {}) {
  return QCommandLineOption(FromUtf8(option.name), FromUtf8(option.help) + FromUtf8(more),
                            FromUtf8(option.valueName));
}

// The options of the window, with the help and version options of every Qt program.
struct StartOptions {
  QCommandLineParser parser;
  QCommandLineOption settings = CommandLineOption(quorvel::kSettingsOption);
  QCommandLineOption tods =
      CommandLineOption(quorvel::kTodsOption, "; Ctrl+O on the reports screen opens one later");
  QCommandLineOption week = CommandLineOption(quorvel::kWeekOption);
  QCommandLineOption jobType = CommandLineOption(quorvel::kJobTypeOption);
  QCommandLineOption runFiles = CommandLineOption(quorvel::kWriteRunFilesOption,
                                                  "; the reports screen's day boxes name them "
                                                  "(files already there are replaced only after "
                                                  "asking)");

  StartOptions() {
    parser.setApplicationDescription(QStringLiteral("Quorvel crew-scheduling calculator"));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOptions({settings, tods, week, jobType, runFiles});
  }
};

// Whether the command line asks for the help or the version: that needs no display, where a
// window program would end at once without one.
bool AsksOnlyForText(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--") break;
    for (const char* text : {"-h", "-?", "--help", "--help-all", "-v", "--version"})
      if (arg == text) return true;
  }
  return false;
}

void NameTheApplication() {
  QCoreApplication::setApplicationName(QStringLiteral("quorvel"));
  QCoreApplication::setApplicationVersion(FromUtf8(quorvel::kVersion));
}

}  // namespace

int main(int argc, char** argv) {
  using namespace quorvel;
  if (AsksOnlyForText(argc, argv)) {
    QCoreApplication textOnly(argc, argv);
    NameTheApplication();
    StartOptions options;
    options.parser.process(textOnly);  // prints and ends the program
    return 0;
  }
  // Past a file-size limit a report's write fails with its message instead of the signal
  // closing the window.
  std::signal(SIGXFSZ, SIG_IGN);
  QApplication app(argc, argv);
  NameTheApplication();
  // The desktop entry and the icons are installed under the application's id.
  QApplication::setDesktopFileName(QStringLiteral("org.quorvel.Quorvel"));
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("org.quorvel.Quorvel")));

  StartOptions options;
  options.parser.process(app);

  TodsRequest feed;
  feed.feed = options.parser.value(options.tods).toStdString();
  feed.week = options.parser.value(options.week).toStdString();
  if (options.parser.isSet(options.jobType))
    feed.jobType = options.parser.value(options.jobType).toStdString();
  feed.runFilesDirectory = options.parser.value(options.runFiles).toStdString();
  const bool fromFeed = options.parser.isSet(options.tods);
  const bool companionsGiven = options.parser.isSet(options.week) ||
                               options.parser.isSet(options.jobType) ||
                               options.parser.isSet(options.runFiles);

  SharedSwitches switches;
  SystemBeeper beeper;
  DialogMessages messages(switches, beeper);
  if (!CheckFeedOptionsForStartUp(feed, fromFeed, companionsGiven, messages, beeper, switches))
    return kStartFailedExitCode;
  std::optional<std::string> namedSettings;
  if (options.parser.isSet(options.settings))
    namedSettings = options.parser.value(options.settings).toStdString();
  const std::optional<SettingsData> settings = LoadSettingsForStartUp(
      SettingsFileToRead(namedSettings, SettingsEnvironment::OfThisProcess()), messages, beeper,
      switches);
  if (!settings) return kStartFailedExitCode;

  ScheduleEngine engine;
  ApplySettings(*settings, engine);

  ReportSettings reportSettings = MakeReportSettings(*settings);
  std::optional<TodsOutcome> week;
  if (fromFeed) {
    switches.SoundOn = settings->SoundOn;
    week = LoadFeedForStartUp(feed, engine.DayName, messages);
    if (!week) return kStartFailedExitCode;
    reportSettings.FeedWeek = std::make_shared<const TodsWeek>(week->week);
    reportSettings.RunInfoFiles = week->runFiles;
  }
  // One printer each: a report's document never continues in the help window's, or back.
  SystemTextPrinter helpPrinter, reportPrinter;
  SystemClipboard clipboard;
  HelpWindow help(switches, messages, helpPrinter, clipboard);

  MainWindow* window = nullptr;
  ReportsScreenOpener reports(
      {engine, reportSettings, switches, messages, beeper, help, reportPrinter, clipboard},
      {[&window] {
         if (window) window->setEnabled(true);
       },
       [&window] {
         if (window) window->ReportsScreenClosed();
       },
       [&window](const TodsWeek& week) {
         if (window) window->EnterRunTotals(week.RunTotals());
       }});
  // Exit and an accepted close of the main window end the program, whatever else is open.
  MainWindow mainWindow({engine, *settings, switches, messages, beeper, &help, &reports,
                         [] { QCoreApplication::quit(); },
                         [&](const std::string& feed) {
                           // A feed dropped on the main window: the same dialog, then the
                           // week goes where Ctrl+O on the reports screen puts it.
                           auto week = AskForFeedWeek(engine.DayName, messages, feed, window);
                           if (!week) return;
                           reportSettings.FeedWeek = week;
                           window->EnterRunTotals(week->RunTotals());
                         }});
  window = &mainWindow;
  if (week) mainWindow.EnterRunTotals(week->week.RunTotals());
  QObject::connect(&app, &QApplication::lastWindowClosed, &app, &QApplication::quit);
  ShowActive(mainWindow);
  return QApplication::exec();
}
