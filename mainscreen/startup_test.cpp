// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up before the main window: a settings file that cannot be used is shown with one
// beep and ends the start; and the reports screen's stand-in gives the window back.
#include "mainscreen/startup.hpp"

#include <QLabel>
#include <QTimer>
#include <filesystem>

#include "mainscreen/message_dialog.hpp"
#include "tests/support/main_window_fixture.hpp"
#include "tests/support/test_files.hpp"

namespace quorvel {
namespace {

TEST(StartUp, UnusableSettingsShowTheMessageWithOneBeep) {
  SharedSwitches switches;
  testing::CountingBeeper beeper;
  testing::RecordingMessages messages;
  switches.SoundOn = 0;
  const auto settings =
      LoadSettingsForStartUp("/nonexistent/QRVLWIN.INI", messages, beeper, switches);
  EXPECT_FALSE(settings.has_value());
  EXPECT_EQ(beeper.count, 1);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text,
            "Cannot start.  The settings file\r\n/nonexistent/QRVLWIN.INI\r\ndoes not exist.");
  EXPECT_EQ(messages.shown[0].kind, kMessageOk);
}

TEST(StartUp, TheRealDialogAddsNoSecondBeep) {
  SharedSwitches switches;  // sound on by default, before any settings are read
  testing::CountingBeeper beeper;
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
  testing::RecordingMessages messages;
  const std::array<std::string, 8> days{"", "Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};
  EXPECT_FALSE(
      LoadFeedForStartUp({QUORVEL_SOURCE_DIR "/mainscreen", "2026-03-04", {}, {}}, days, messages));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text,
            QUORVEL_SOURCE_DIR "/mainscreen/run_events.txt: the feed has no run_events.txt");
  EXPECT_EQ(messages.shown[0].kind, kMessageOk);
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
    testing::CountingBeeper beeper;
    testing::RecordingMessages messages;
    TodsRequest request;
    request.feed = c.fromFeed ? "feed" : "";
    request.week = c.week;
    const bool goesOn =
        CheckFeedOptionsForStartUp(request, c.fromFeed, c.companions, messages, beeper, switches);
    EXPECT_EQ(goesOn, c.says == nullptr);
    EXPECT_EQ(beeper.count, goesOn ? 0 : 1);
    ASSERT_EQ(messages.shown.size(), goesOn ? 0u : 1u);
    if (goesOn) continue;
    EXPECT_NE(messages.shown[0].text.find(c.says), std::string::npos) << messages.shown[0].text;
    EXPECT_EQ(messages.shown[0].kind, kMessageOk);
  }
}

// Started with --write-run-files over a run file already there: the real message dialog asks
// before anything is written. Enter takes its default, Cancel: nothing is written and the
// week comes from the feed itself; Alt+O replaces the file and the day boxes name the files.
TEST(StartUp, RunFilesAlreadyThereAreReplacedOnlyAfterTheQuestion) {
  const std::filesystem::path dir = testing::FreshScratchDirectory("quorvel_start_runs");
  const std::filesystem::path runs = dir / "runs";
  std::filesystem::create_directories(runs);
  testing::WriteAll(runs / "Mo.txt", "hand-edited\r\n");
  const std::array<std::string, 8> days{"", "Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};
  SharedSwitches switches;
  testing::CountingBeeper beeper;
  DialogMessages messages(switches, beeper);
  std::vector<std::string> asked;
  for (const bool replace : {false, true}) {
    SCOPED_TRACE(replace ? "Alt+O" : "Enter");
    // Every dialog that opens is answered: the feed's warning with Enter, the question with
    // the key under test.
    QTimer answering;
    QObject::connect(&answering, &QTimer::timeout, [&] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (!dialog || !dialog->isActiveWindow() || dialog->property("answered").toBool()) return;
      dialog->setProperty("answered", true);  // an access key presses its button a moment later
      const std::string text = dialog->findChild<QLabel*>("Picture1")->text().toStdString();
      const bool question = text.find("Replace it?") != std::string::npos;
      if (question) asked.push_back(text);
      if (question && replace)
        QTest::keyClick(dialog->windowHandle(), Qt::Key_O, Qt::AltModifier);
      else
        QTest::keyClick(dialog->windowHandle(), Qt::Key_Return);
    });
    answering.start(10);
    const auto week = LoadFeedForStartUp(
        {QUORVEL_SOURCE_DIR "/tods/testdata/feed", "2026-03-04", {}, runs.string()}, days,
        messages);
    answering.stop();
    ASSERT_TRUE(week.has_value());
    ASSERT_EQ(asked.size(), replace ? 2u : 1u);
    EXPECT_NE(asked.back().find((runs / "Mo.txt").string()), std::string::npos) << asked.back();
    EXPECT_EQ(week->week.RunTotal(1), 5);
    if (!replace) {
      EXPECT_EQ(testing::ReadAll(runs / "Mo.txt"), "hand-edited\r\n");
      EXPECT_FALSE(std::filesystem::exists(runs / "Tu.txt"));
      EXPECT_EQ(week->runFiles, (std::array<std::string, 8>{}));
    } else {
      EXPECT_EQ(testing::ReadAll(runs / "Mo.txt").rfind("102  04:50 MAIN ST", 0), 0u);
      EXPECT_EQ(week->runFiles[7], (runs / "Su.txt").string());
    }
  }
  std::filesystem::remove_all(dir);
}

TEST(StartUp, UsableSettingsStartSilently) {
  SharedSwitches switches;
  testing::CountingBeeper beeper;
  testing::RecordingMessages messages;
  const auto settings =
      LoadSettingsForStartUp(QUORVEL_SOURCE_DIR "/QRVLWIN.INI", messages, beeper, switches);
  ASSERT_TRUE(settings.has_value());
  EXPECT_EQ(settings->WorkweekLength, 5);
  EXPECT_EQ(beeper.count, 0);
  EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace quorvel
