// quorvel: the calculator's windows. Owns the program-wide objects (the engine, the settings,
// the shared switches, the message protocol) and hands them to the windows it wires up.
#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <csignal>
#include <memory>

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
#include "reportscreen/reports_screen_service.hpp"
#include "settings/settings_file.hpp"
#include "settings/settings_lookup.hpp"
#include "settings/shared_switches.hpp"

int main(int argc, char** argv) {
  using namespace quorvel;
  // Past a file-size limit a report's write fails with its message instead of the signal
  // closing the window.
  std::signal(SIGXFSZ, SIG_IGN);
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("quorvel"));
  QApplication::setApplicationVersion(QStringLiteral(QUORVEL_VERSION));
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("quorvel")));

  QCommandLineParser options;
  options.setApplicationDescription(QStringLiteral("Quorvel crew-scheduling calculator"));
  options.addHelpOption();
  options.addVersionOption();
  const QCommandLineOption settingsOption(
      QStringLiteral("settings"),
      QStringLiteral("Read the settings from FILE instead of the first found of ./QRVLWIN.INI, "
                     "the user's, the site's and the installed one."),
      QStringLiteral("FILE"));
  options.addOption(settingsOption);
  options.process(app);

  SharedSwitches switches;
  SystemBeeper beeper;
  DialogMessages messages(switches, beeper);
  std::optional<std::string> namedSettings;
  if (options.isSet(settingsOption)) namedSettings = options.value(settingsOption).toStdString();
  const std::optional<SettingsData> settings = LoadSettingsForStartUp(
      SettingsFileToRead(namedSettings, SettingsEnvironment::OfThisProcess()), messages, beeper,
      switches);
  if (!settings) return kStartFailedExitCode;

  ScheduleEngine engine;
  ApplySettings(*settings, engine);

  ReportSettings reportSettings = MakeReportSettings(*settings);
  // One printer each: a report's document never continues in the help window's, or back.
  SystemTextPrinter helpPrinter, reportPrinter;
  SystemClipboard clipboard;
  HelpWindow help(switches, messages, helpPrinter, clipboard);

  MainWindow* window = nullptr;
  ReportsScreenWindows reports(
      {engine, reportSettings, switches, messages, beeper, help, reportPrinter, clipboard},
      {[&window] {
         if (window) window->setEnabled(true);
       },
       [&window] {
         if (window) window->ReportsScreenClosed();
       }});
  // Exit and an accepted close of the main window end the program, whatever else is open.
  MainWindow mainWindow({engine, *settings, switches, messages, beeper, &help, &reports,
                         [] { QCoreApplication::quit(); }});
  window = &mainWindow;
  QObject::connect(&app, &QApplication::lastWindowClosed, &app, &QApplication::quit);
  ShowActive(mainWindow);
  return QApplication::exec();
}
