// Start-up before the main window: a settings file that cannot be used is shown with one
// beep and ends the start; and the reports screen's stand-in gives the window back.
#include "mainscreen/startup.hpp"

#include <QTimer>

#include "mainscreen/main_window_fixture.hpp"
#include "mainscreen/message_dialog.hpp"

namespace quorvel {
namespace {

TEST(StartUp, UnusableSettingsShowTheMessageWithOneBeep) {
  SharedSwitches switches;
  CountingBeeper beeper;
  FakeMessages messages;
  switches.SoundOn = 0;
  const auto settings =
      LoadSettingsForStartUp("/nonexistent/QRVLWIN.INI", messages, beeper, switches);
  EXPECT_FALSE(settings.has_value());
  EXPECT_EQ(beeper.count, 1);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].first, CannotStartMessage("/nonexistent"));
  EXPECT_EQ(messages.shown[0].second, kMessageOk);
}

TEST(StartUp, TheRealDialogAddsNoSecondBeep) {
  SharedSwitches switches;  // sound on by default, before any settings are read
  CountingBeeper beeper;
  DialogMessages messages(switches, beeper);
  QTimer::singleShot(50, [] {
    if (QWidget* dialog = QApplication::activeModalWidget())
      QTest::keyClick(dialog->windowHandle(), Qt::Key_Return);
  });
  EXPECT_FALSE(LoadSettingsForStartUp("/nonexistent/QRVLWIN.INI", messages, beeper, switches));
  EXPECT_EQ(beeper.count, 1);
  EXPECT_EQ(messages.MessageResult, 1);
}

TEST(StartUp, AFeedProblemIsShownAndEndsTheStart) {
  FakeMessages messages;
  const std::array<std::string, 8> days{"", "Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};
  EXPECT_FALSE(
      LoadFeedForStartUp({QUORVEL_SOURCE_DIR "/mainscreen", "2026-03-04", {}, {}}, days, messages));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].first,
            QUORVEL_SOURCE_DIR "/mainscreen/run_events.txt: the feed has no run_events.txt");
  EXPECT_EQ(messages.shown[0].second, kMessageOk);
}

TEST(StartUp, UsableSettingsStartSilently) {
  SharedSwitches switches;
  CountingBeeper beeper;
  FakeMessages messages;
  const auto settings =
      LoadSettingsForStartUp(QUORVEL_SOURCE_DIR "/QRVLWIN.INI", messages, beeper, switches);
  ASSERT_TRUE(settings.has_value());
  EXPECT_EQ(settings->WorkweekLength, 5);
  EXPECT_EQ(beeper.count, 0);
  EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace quorvel
