// quorvel: the calculator's windows. Owns the program-wide objects (the engine, the settings,
// the shared switches, the message protocol) and hands them to the windows it wires up.
#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <csignal>
#include <cstdio>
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

}  // namespace

int main(int argc, char** argv) {
  using namespace quorvel;
  // Past a file-size limit a report's write fails with its message instead of the signal
  // closing the window.
  std::signal(SIGXFSZ, SIG_IGN);
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("quorvel"));
  QApplication::setApplicationVersion(FromUtf8(kVersion));
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("quorvel")));

  QCommandLineParser options;
  options.setApplicationDescription(QStringLiteral("Quorvel crew-scheduling calculator"));
  options.addHelpOption();
  options.addVersionOption();
  const QCommandLineOption settingsOption = CommandLineOption(kSettingsOption);
  options.addOption(settingsOption);
  const QCommandLineOption todsOption = CommandLineOption(kTodsOption);
  const QCommandLineOption weekOption = CommandLineOption(kWeekOption);
  const QCommandLineOption jobTypeOption = CommandLineOption(kJobTypeOption);
  const QCommandLineOption runFilesOption =
      CommandLineOption(kWriteRunFilesOption, "; the reports screen's day boxes name them");
  options.addOptions({todsOption, weekOption, jobTypeOption, runFilesOption});
  options.process(app);

  TodsRequest feed;
  feed.directory = options.value(todsOption).toStdString();
  feed.week = options.value(weekOption).toStdString();
  if (options.isSet(jobTypeOption)) feed.jobType = options.value(jobTypeOption).toStdString();
  feed.runFilesDirectory = options.value(runFilesOption).toStdString();
  const bool fromFeed = options.isSet(todsOption);
  std::optional<std::string> usage;
  if (fromFeed) {
    usage = CheckTodsRequest(feed);
  } else if (options.isSet(weekOption) || options.isSet(jobTypeOption) ||
             options.isSet(runFilesOption)) {
    usage = "--week, --job-type and --write-run-files go with --tods";
  }
  if (usage) {
    std::fprintf(stderr, "quorvel: %s\n", usage->c_str());
    return kStartFailedExitCode;
  }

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
  if (week) mainWindow.EnterRunTotals(week->week.RunTotals());
  QObject::connect(&app, &QApplication::lastWindowClosed, &app, &QApplication::quit);
  ShowActive(mainWindow);
  return QApplication::exec();
}
