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
  EXPECT_EQ(messages.shown[0].first,
            "Cannot start.  The settings file\r\n/nonexistent/QRVLWIN.INI\r\ndoes not exist.");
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

// Started from the desktop, a start with TODS options that cannot be used does not end
// silently: the problem is in the dialog, with the one beep.
TEST(StartUp, UnusableFeedOptionsAreShownAndEndTheStart) {
  const struct {
    const char* week;
    bool fromFeed, companions;
    const char* says;  // part of the message; nullptr: the start goes on
  } cases[] = {
      {"2027-01-04", true, true, nullptr},
      {"", false, false, nullptr},
      {"banana", true, true, "\"banana\" is not a date"},
      {"", true, false, "--week"},
      {"2027-01-04", false, true, "go with --tods"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.week);
    SharedSwitches switches;
    CountingBeeper beeper;
    FakeMessages messages;
    TodsRequest request;
    request.directory = c.fromFeed ? "feed" : "";
    request.week = c.week;
    const bool goesOn =
        CheckFeedOptionsForStartUp(request, c.fromFeed, c.companions, messages, beeper, switches);
    EXPECT_EQ(goesOn, c.says == nullptr);
    EXPECT_EQ(beeper.count, goesOn ? 0 : 1);
    ASSERT_EQ(messages.shown.size(), goesOn ? 0u : 1u);
    if (goesOn) continue;
    EXPECT_NE(messages.shown[0].first.find(c.says), std::string::npos) << messages.shown[0].first;
    EXPECT_EQ(messages.shown[0].second, kMessageOk);
  }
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
