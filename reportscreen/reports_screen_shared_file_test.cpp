// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The reports screen and quorvel-calc writing one report file: whichever comes second gets the
// save error and leaves the file alone, and the file holds the first one's report whole.
#include <sys/stat.h>

#include "reports/report_channel.hpp"
#include "tests/support/child_process.hpp"
#include "tests/support/screen_test_support.hpp"

namespace quorvel {
namespace {

using testing::ReadAll;
using testing::ScreenTest;
using testing::WriteAll;

std::vector<std::string> CalcArgs(std::vector<std::string> args) {
  args.insert(args.begin(), {"--settings", QUORVEL_SOURCE_DIR "/QRVLWIN.INI"});
  return args;
}

// While the screen asks whether to replace the file, it holds it: quorvel-calc, even with
// --force, is refused and changes nothing; then the screen's report replaces the old text.
TEST_F(ScreenTest, TheCommandLineToolCannotWriteAFileTheScreenHolds) {
  const std::string name = (dir / "WEEK.CSV").string();
  WriteAll(name, "old text\r\n");
  Open();
  Put(kFileNameBox, (dir / "WEEK").string());
  int code = 0;
  std::string errors, during;
  messages.onShow = [&] {
    code = testing::ExitCode(testing::WaitForExit(testing::StartProgram(
        QUORVEL_CALC,
        CalcArgs({"--runs", "10,10,10,10,10", "--report", "csv", "--output", name, "--force"}),
        (dir / "stdout").string(), (dir / "stderr").string())));
    errors = ReadAll(dir / "stderr");
    during = ReadAll(name);
  };
  messages.answers = {1};
  Alt('s');
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Replace " + name.substr(0, 63) + "?");
  EXPECT_EQ(code, 1);
  EXPECT_EQ(errors.rfind("quorvel-calc: Error saving file.", 0), 0u) << errors;
  EXPECT_EQ(during, "old text\r\n");
  const std::string written = ReadAll(name);
  EXPECT_EQ(written.find("old text"), std::string::npos);
  EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 10 + 1);
}

// A file quorvel-calc is writing (held inside its report by a run file whose lines have not
// come yet): the screen shows the save error and writes nothing; quorvel-calc's report is then
// the whole file.
TEST_F(ScreenTest, TheScreenCannotWriteAFileTheCommandLineToolHolds) {
  const std::string name = (dir / "HELD.ASG").string(), gate = (dir / "gate").string();
  const std::string lines = "Run 1\r\nRun 2\r\nRun 3\r\n";
  WriteAll(dir / "runs.txt", lines);
  auto args = [&](const std::string& runFile, const std::string& output) {
    return CalcArgs({"--runs", "3", "--report", "assignment", "--run-file", "Mo=" + runFile,
                     "--output", output});
  };
  ASSERT_EQ(
      testing::ExitCode(testing::WaitForExit(testing::StartProgram(
          QUORVEL_CALC, args((dir / "runs.txt").string(), "-"), (dir / "whole").string(), ""))),
      0);
  const std::string whole = ReadAll(dir / "whole");
  ASSERT_EQ(::mkfifo(gate.c_str(), 0600), 0);
  const int gateWriter = ::open(gate.c_str(), O_RDWR);
  ASSERT_GE(gateWriter, 0);
  const pid_t calc =
      testing::StartProgram(QUORVEL_CALC, args(gate, name), "", (dir / "stderr").string());
  const testing::KillUnlessEnded guard{calc};
  ASSERT_TRUE(testing::AwaitWaitingWithOpen(calc, {gate, name}));
  const std::string before = ReadAll(name);

  Open();
  Put(kFileNameBox, name);
  Alt('s');
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, kSaveErrorMessage);
  EXPECT_EQ(messages.shown[0].kind, 2);
  EXPECT_EQ(ReadAll(name), before);
  EXPECT_FALSE(switches.ReportsBusy);

  ASSERT_EQ(::write(gateWriter, lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
  ::close(gateWriter);
  EXPECT_EQ(testing::ExitCode(testing::WaitForExit(calc)), 0) << ReadAll(dir / "stderr");
  EXPECT_TRUE(ReadAll(name) == whole);
}

}  // namespace
}  // namespace quorvel
