// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The run files of a week: written by day name, never over a file unasked, through a FIFO only
// to its reader, in place of a link rather than through it, and whole or not at all.
#include "tods/run_files.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/test_files.hpp"
#include "tods/tods_feed.hpp"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

const std::array<std::string, 8> kDayNames{"", "Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};

using testing::ReadAll;
using testing::WriteAll;

class RunFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "quorvel-runfiles-XXXXXX").string();
    root = mkdtemp(pattern.data());
    dir = root / "runs";
    const TodsOutcome read =
        ReadTodsWeek({QUORVEL_SOURCE_DIR "/tods/testdata/feed", "2026-03-04", {}, {}}, kDayNames);
    ASSERT_TRUE(read.ok()) << read.problem;
    week = read.week;
  }
  void TearDown() override { fs::remove_all(root); }

  std::optional<std::string> Write(bool replace) {
    written = {};
    return WriteRunFiles(week, PlanRunFiles(dir.string(), kDayNames), replace, written);
  }
  // The folder's entries other than the seven files: none is ever left behind.
  std::vector<std::string> Strays() const {
    std::vector<std::string> strays;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
      const std::string name = e.path().filename().string();
      if (name.size() != 6 || name.substr(2) != ".txt") strays.push_back(name);
    }
    return strays;
  }

  fs::path root, dir;
  TodsWeek week;
  std::array<std::string, 8> written{};
};

TEST_F(RunFilesTest, AreWrittenByDayNameIntoANewFolder) {
  ASSERT_EQ(Write(false), std::nullopt);
  EXPECT_EQ(written[1], (dir / "Mo.txt").string());
  EXPECT_EQ(ReadAll(dir / "We.txt"),
            "501  05:00 NORTH GARAGE - 13:00 SAID \"THE\" LOOP\r\n"
            "401  06:30 NORTH GARAGE - 14:30 NORTH GARAGE\r\n");
  EXPECT_EQ(ReadAll(dir / "Su.txt"), "501  05:00 NORTH GARAGE - 13:00 SAID \"THE\" LOOP\r\n");
  EXPECT_TRUE(Strays().empty());

  auto badNames = kDayNames;
  badNames[2] = "a/b";
  const RunFilePlan refused = PlanRunFiles(dir.string(), badNames);
  EXPECT_EQ(refused.problem, dir.string() + ": the day name \"a/b\" cannot name a run file");
  EXPECT_EQ(WriteRunFiles(week, refused, true, written), refused.problem);
}

// Whatever is in a file's place (a file, even an empty one, a link, a link to nothing, a
// folder) is listed; a FIFO is not, since the lines go into it.
TEST_F(RunFilesTest, ThePlanListsEveryPlaceThatIsTaken) {
  fs::create_directories(dir);
  WriteAll(dir / "Mo.txt", "hand-edited\r\n");
  WriteAll(dir / "Tu.txt", "");
  WriteAll(root / "elsewhere.txt", "elsewhere\r\n");
  fs::create_symlink(root / "elsewhere.txt", dir / "We.txt");
  fs::create_symlink(root / "nothing.txt", dir / "Th.txt");
  fs::create_directory(dir / "Fr.txt");
  ASSERT_EQ(::mkfifo((dir / "Sa.txt").c_str(), 0600), 0);
  const RunFilePlan plan = PlanRunFiles(dir.string(), kDayNames);
  EXPECT_EQ(plan.problem, "");
  std::vector<std::string> expected;
  for (const char* day : {"Mo", "Tu", "We", "Th", "Fr"})
    expected.push_back((dir / (std::string(day) + ".txt")).string());
  EXPECT_EQ(plan.existing, expected);
  EXPECT_EQ(ReplaceRunFilesQuestion({expected[0]}),
            "This run file exists already:\r\n" + expected[0] + "\r\n\r\nReplace it?");
  EXPECT_EQ(ReplaceRunFilesQuestion({expected[0], expected[1]}),
            "These run files exist already:\r\n" + expected[0] + "\r\n" + expected[1] +
                "\r\n\r\nReplace them?");
}

// Unasked, a file that appeared after the plan is left as it is; asked, it is replaced keeping
// its permissions, and a link is replaced by the file, what it pointed to staying as it was.
TEST_F(RunFilesTest, AFileInTheWayIsReplacedOnlyWhenAskedAndALinkIsNeverWrittenThrough) {
  const RunFilePlan plan = PlanRunFiles(dir.string(), kDayNames);
  fs::create_directories(dir);
  WriteAll(dir / "Tu.txt", "hand-edited\r\n");
  EXPECT_EQ(WriteRunFiles(week, plan, false, written),
            (dir / "Tu.txt").string() +
                ": a file appeared there while the run files were written; it was left as it is");
  EXPECT_EQ(ReadAll(dir / "Tu.txt"), "hand-edited\r\n");
  EXPECT_TRUE(Strays().empty());

  WriteAll(root / "elsewhere.txt", "elsewhere\r\n");
  fs::create_symlink(root / "elsewhere.txt", dir / "We.txt");
  fs::permissions(dir / "Tu.txt", fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_EQ(Write(true), std::nullopt);
  EXPECT_EQ(fs::status(dir / "Tu.txt").permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(ReadAll(root / "elsewhere.txt"), "elsewhere\r\n");
  EXPECT_FALSE(fs::is_symlink(dir / "We.txt"));
  EXPECT_EQ(ReadAll(dir / "We.txt").substr(0, 4), "501 ");
  EXPECT_NE(ReadAll(dir / "Tu.txt"), "hand-edited\r\n");
  EXPECT_TRUE(Strays().empty());
}

// A FIFO nobody reads cannot be opened, at once; one that a process reads gets the lines.
TEST_F(RunFilesTest, AFifoTakesTheLinesOnlyWhenAProcessReadsIt) {
  fs::create_directories(dir);
  const std::string fifo = (dir / "Mo.txt").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(Write(true),
            fifo + ": the run file cannot be opened: it is a FIFO that no process reads");

  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  ASSERT_EQ(Write(true), std::nullopt);
  char buffer[4096];
  const ssize_t n = ::read(reader, buffer, sizeof buffer);
  ::close(reader);
  ASSERT_GT(n, 0);
  std::string expected;
  for (const TodsRun& run : week.runs[1]) expected.append(run.line).append("\r\n");
  EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(n)), expected);
  struct stat st {};
  EXPECT_EQ(::lstat(fifo.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// A write that fails halfway (a file-size limit smaller than Monday's lines) leaves the old
// file whole and nothing beside it.
TEST_F(RunFilesTest, AFailureHalfwayLeavesTheOldFileWhole) {
  fs::create_directories(dir);
  WriteAll(dir / "Mo.txt", "hand-edited\r\n");
  const pid_t child = ::fork();
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{40, 40};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(2);
    std::array<std::string, 8> files{};
    const auto problem = WriteRunFiles(week, PlanRunFiles(dir.string(), kDayNames), true, files);
    ::_exit(problem && problem->rfind((dir / "Mo.txt").string() + ": the file cannot be written (",
                                      0) == 0
                ? 0
                : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ReadAll(dir / "Mo.txt"), "hand-edited\r\n");
  EXPECT_TRUE(Strays().empty());
}

}  // namespace
}  // namespace quorvel
