// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// quorvel-calc without --settings: the file it looks up, reads and names with --settings-path.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "calc_command.hpp"
#include "tests/support/test_files.hpp"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

// Runs in an empty scratch directory with the configuration directories pointed into it.
class SettingsPath : public ::testing::Test {
 protected:
  // The current directory belongs to the whole process, so the one in use before the test is kept
  // here for TearDown to return to.
  fs::path root, previous;
  // The config and site directories are named in the environment but not created, so each test
  // starts with no settings file to find until it calls PutSettings.
  void SetUp() override {
    root = testing::FreshScratchDirectory("quorvel_cli_lookup");
    fs::create_directories(root / "cwd");
    previous = fs::current_path();
    fs::current_path(root / "cwd");
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    setenv("XDG_CONFIG_DIRS", (root / "site").c_str(), 1);
  }
  // The current directory is put back before the tree is removed, because the process is still
  // standing inside root.
  void TearDown() override {
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_CONFIG_DIRS");
    fs::current_path(previous);
    fs::remove_all(root);
  }
  // The shipped settings with the workweek length changed, so a test sees which file was read.
  fs::path PutSettings(const fs::path& dir, const std::string& workweek) {
    // Binary mode keeps the CR at each line end; getline then takes off only the LF, which is
    // written back below.
    std::ifstream in(std::string(QUORVEL_SOURCE_DIR) + "/QRVLWIN.INI", std::ios::binary);
    fs::create_directories(dir);
    std::ofstream out(dir / "QRVLWIN.INI", std::ios::binary);
    int dataLine = 0;
    for (std::string line; std::getline(in, line);) {
      // Blank lines and lines that begin with a double quote do not count as data. A blank line
      // read from a CR LF file is a lone CR, hence the first comparison.
      const bool data = line != "\r" && !line.empty() && line.front() != '"';
      // The count starts at 0, so the sixth data line is the one replaced. For "6" it becomes 6,
      // CR, LF, while the other lines go through unchanged.
      out << (data && dataLine == 5 ? workweek + "\r" : line) << "\n";
      if (data) ++dataLine;
    }
    return dir / "QRVLWIN.INI";
  }
  static std::pair<int, std::string> Calc(std::vector<std::string> args,
                                          std::string* err = nullptr) {
    // The program name goes in before the pointers are taken, since an insertion may move the
    // strings and leave argv dangling.
    args.insert(args.begin(), "quorvel-calc");
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    std::ostringstream out, errors;
    const int code = RunCalc(static_cast<int>(argv.size()), argv.data(), out, errors);
    if (err) *err = errors.str();
    return {code, out.str()};
  }
};

// The files are added from the lowest rank to the highest while the earlier ones stay in place, so
// each step shows that the new file wins: the site directory, then the user's, then the current
// directory. The lengths 6, 4 and 5 tell which file was really read.
TEST_F(SettingsPath, LooksUpReadsAndNamesTheSameFile) {
  const fs::path site = PutSettings(root / "site/quorvel", "6");
  EXPECT_EQ(Calc({"--settings-path"}), std::make_pair(0, site.string() + "\n"));
  EXPECT_NE(Calc({"--json"}).second.find("\"WorkweekLength\":6"), std::string::npos);

  const fs::path user = PutSettings(root / "config/quorvel", "4");
  EXPECT_EQ(Calc({"--settings-path"}), std::make_pair(0, user.string() + "\n"));
  EXPECT_NE(Calc({"--json"}).second.find("\"WorkweekLength\":4"), std::string::npos);

  const fs::path here = PutSettings(root / "cwd", "5");
  EXPECT_EQ(Calc({"--settings-path"}), std::make_pair(0, here.string() + "\n"));
  EXPECT_NE(Calc({"--json"}).second.find("\"WorkweekLength\":5"), std::string::npos);

  // A file named with --settings wins even over the one in the current directory, and its relative
  // path is printed as an absolute one without the "..".
  EXPECT_EQ(Calc({"--settings-path", "--settings", "../site/quorvel/QRVLWIN.INI"}),
            std::make_pair(0, site.string() + "\n"));
}

TEST_F(SettingsPath, NoneFoundIsRefusedNamingTheCurrentDirectory) {
  for (const char* option : {"--settings-path", "--json"}) {
    std::string err;
    EXPECT_EQ(Calc({option}, &err), std::make_pair(1, std::string()));
    EXPECT_NE(err.find("Cannot start."), std::string::npos) << err;
    // The directory stands on a line of its own, which repeats the program name at its start like
    // the first line of an error.
    EXPECT_NE(err.find("which is:\nquorvel-calc: " + (root / "cwd").string() + "\n"),
              std::string::npos)
        << err;
  }
}

}  // namespace
}  // namespace quorvel
