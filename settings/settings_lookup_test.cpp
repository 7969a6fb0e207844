// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The settings lookup: order of the places, the environment's defaults, and what is read
// when a place holds a bad file or no place holds one.
#include "settings_lookup.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "settings_file.hpp"
#include "tests/support/test_files.hpp"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

// A scratch tree standing for the current directory, a home, configuration directories and
// an install prefix; the test runs inside its "cwd".
class SettingsLookup : public ::testing::Test {
 protected:
  // The current directory belongs to the whole process, so the one in force before the test is
  // kept in previous and put back by TearDown.
  fs::path root, previous;
  void SetUp() override {
    root = testing::FreshScratchDirectory("quorvel_lookup");
    previous = fs::current_path();
    MakeTree();
  }
  // Rebuilds the tree empty, so that one case's files cannot satisfy the next. It steps back to
  // previous first because root/cwd, where the test runs, is about to be deleted; SetUp must
  // therefore have stored previous already.
  void MakeTree() {
    fs::current_path(previous);
    fs::remove_all(root);
    for (const char* d : {"cwd", "home", "config", "site1", "site2", "prefix/bin"})
      fs::create_directories(root / d);
    fs::current_path(root / "cwd");
  }
  void TearDown() override {
    fs::current_path(previous);
    fs::remove_all(root);
  }
  // Puts a settings file where `place` (cwd, home, config, site1, site2, prefix) keeps one.
  fs::path Put(const std::string& place, const std::string& content = "x\r\n") {
    // Home keeps its file under .config and prefix under share, the places the lookup derives from
    // Home and from prefix/bin/quorvel. Other names take the last branch, root/<place>/quorvel.
    fs::path file = place == "cwd"      ? root / "cwd" / kSettingsFileName
                    : place == "home"   ? root / "home/.config/quorvel" / kSettingsFileName
                    : place == "prefix" ? root / "prefix/share/quorvel" / kSettingsFileName
                                        : root / place / "quorvel" / kSettingsFileName;
    fs::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the content is on disk before
    // the path is returned.
    std::ofstream(file, std::ios::binary) << content;
    return file;
  }
  // Filled in by hand rather than by OfThisProcess, so the variables of whoever runs the tests
  // have no influence. ProgramFile need not exist, since only its path is used.
  SettingsEnvironment Env(bool withConfigHome = true) const {
    SettingsEnvironment env;
    env.Home = (root / "home").string();
    if (withConfigHome) env.XdgConfigHome = (root / "config").string();
    env.XdgConfigDirs = (root / "site1").string() + ":" + (root / "site2").string();
    env.ProgramFile = root / "prefix/bin/quorvel";
    return env;
  }
};

TEST_F(SettingsLookup, FirstPlaceHoldingAFileWins) {
  struct Case {
    std::vector<std::string> holding;
    bool withConfigHome;
    std::string expected;  // a place, or "" for none found
  };
  const Case cases[] = {
      {{"cwd", "config", "site1", "site2", "prefix"}, true, "cwd"},
      {{"config", "site1", "site2", "prefix"}, true, "config"},
      {{"home", "site1"}, true, "site1"},  // XDG_CONFIG_HOME set: ~/.config is not looked at
      {{"home", "site1"}, false, "home"},
      {{"site2", "prefix"}, true, "site2"},
      {{"prefix"}, true, "prefix"},
      {{}, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    MakeTree();
    fs::path expected;
    // Put runs for every listed place, but only the file at the expected one is remembered.
    for (const auto& place : c.holding) {
      const fs::path file = Put(place);
      if (place == c.expected) expected = file;
    }
    const auto found = FindSettingsFile(Env(c.withConfigHome));
    if (c.expected.empty()) {
      EXPECT_FALSE(found);
    } else {
      // ASSERT leaves the test here when nothing was found, so the next line never dereferences an
      // empty optional.
      ASSERT_TRUE(found);
      // The hit in the current directory is a relative path while Put returns one under root, so
      // the check is for the same file, not the same spelling.
      EXPECT_TRUE(fs::equivalent(*found, expected)) << *found;
    }
  }
}

TEST_F(SettingsLookup, EnvironmentDefaultsAndRelativeDirectoriesIgnored) {
  // No files are needed from here on: SettingsSearchPath only builds paths and does not look at
  // the disk.
  SettingsEnvironment env;
  env.Home = "/home/u";
  env.ProgramFile = "/opt/q/bin/quorvel";
  const std::vector<fs::path> defaults{"QRVLWIN.INI", "/home/u/.config/quorvel/QRVLWIN.INI",
                                       "/etc/xdg/quorvel/QRVLWIN.INI",
                                       "/opt/q/share/quorvel/QRVLWIN.INI"};
  EXPECT_EQ(SettingsSearchPath(env), defaults);
  // Variables set to nothing must give the same list as unset ones.
  env.XdgConfigHome = "";
  env.XdgConfigDirs = "";
  EXPECT_EQ(SettingsSearchPath(env), defaults);

  env.XdgConfigHome = "relative/config";
  // The colons split this into "rel", "", "/site/a", "/site/b" and "". Only the two absolute
  // pieces survive, in their order, and the relative XdgConfigHome gives way to Home.
  env.XdgConfigDirs = "rel::/site/a:/site/b:";
  EXPECT_EQ(SettingsSearchPath(env),
            (std::vector<fs::path>{"QRVLWIN.INI", "/home/u/.config/quorvel/QRVLWIN.INI",
                                   "/site/a/quorvel/QRVLWIN.INI", "/site/b/quorvel/QRVLWIN.INI",
                                   "/opt/q/share/quorvel/QRVLWIN.INI"}));

  // XdgConfigDirs keeps its value from above, so just the user's place and the installed copy drop
  // out of the list.
  env.Home.reset();
  env.XdgConfigHome.reset();
  env.ProgramFile.clear();
  EXPECT_EQ(SettingsSearchPath(env),
            (std::vector<fs::path>{"QRVLWIN.INI", "/site/a/quorvel/QRVLWIN.INI",
                                   "/site/b/quorvel/QRVLWIN.INI"}));
}

TEST_F(SettingsLookup, BadFileFoundIsRefusedNotSkipped) {
  Put("config", "too short\r\n");
  std::ifstream shipped(std::string(QUORVEL_SOURCE_DIR) + "/QRVLWIN.INI", std::ios::binary);
  Put("site1", std::string(std::istreambuf_iterator<char>(shipped), {}));
  const fs::path chosen = SettingsFileToRead(std::nullopt, Env());
  EXPECT_EQ(chosen, root / "config/quorvel/QRVLWIN.INI");
  const SettingsOutcome outcome = ReadSettingsFile(chosen);
  EXPECT_FALSE(outcome.ok);
  // Named by its full path, not as missing from the current directory.
  EXPECT_EQ(outcome.message, "Cannot start.  The settings file\r\n" +
                                 (root / "config/quorvel/QRVLWIN.INI").string() +
                                 "\r\nis corrupt.  Replace it with a clean copy of "
                                 "QRVLWIN.INI,\r\nand start the calculator again.");
}

// A place whose QRVLWIN.INI cannot be used is refused with its message, as a bad file there
// is, and the next place is not looked at: a looping link, a link that leads nowhere, a user
// folder too long to name or one that may not be searched.
TEST_F(SettingsLookup, APlaceThatCannotBeUsedIsRefusedNotSkipped) {
  struct Case {
    std::string what;
    std::function<void(SettingsEnvironment&)> make;
  };
  const fs::path config = root / "config/quorvel";
  const Case cases[] = {
      {"a looping link",
       [&](SettingsEnvironment&) {
         fs::create_directories(config);
         fs::create_symlink(config / "loop", config / kSettingsFileName);
         fs::create_symlink(config / kSettingsFileName, config / "loop");
       }},
      {"a link to nothing",
       [&](SettingsEnvironment&) {
         fs::create_directories(config);
         fs::create_symlink(root / "nothing", config / kSettingsFileName);
       }},
      {"a folder name too long",
       [&](SettingsEnvironment& env) {
         env.XdgConfigHome = (root / "config").string() + std::string(5000, '/') + "x";
       }},
      {"a folder not to be searched",
       [&](SettingsEnvironment&) {
         fs::create_directories(config);
         Put("config");
         fs::permissions(config, fs::perms::none);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeTree();
    Put("site1");
    SettingsEnvironment env = Env();
    c.make(env);
    const fs::path expected = fs::path(*env.XdgConfigHome) / "quorvel" / kSettingsFileName;
    std::error_code ec;
    if (c.what == "a folder not to be searched" && fs::exists(expected, ec)) {
      fs::permissions(config, fs::perms::owner_all);
      continue;  // this user searches every folder
    }
    EXPECT_EQ(SettingsFileToRead(std::nullopt, env), expected);
    const SettingsOutcome outcome = ReadSettingsFile(expected);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.message.rfind("Cannot start.  The settings file\r\n", 0), 0u)
        << outcome.message;
    EXPECT_NE(outcome.message.find("\r\ncannot be read."), std::string::npos) << outcome.message;
    fs::permissions(config, fs::perms::owner_all, ec);
  }
}

TEST_F(SettingsLookup, NoneFoundRefusalNamesTheCurrentDirectory) {
  // Nothing was Put, so the search comes up empty and the bare relative file name is returned.
  const fs::path chosen = SettingsFileToRead(std::nullopt, Env());
  EXPECT_EQ(chosen, fs::path(kSettingsFileName));
  const SettingsOutcome outcome = ReadSettingsFile(chosen);
  ASSERT_FALSE(outcome.ok);
  EXPECT_EQ(outcome.message, CannotStartMessage(fs::current_path().string()));
}

TEST_F(SettingsLookup, NamedFileIsUsedAsGiven) {
  // A file the search would find is present, so the result shows that the name wins over it. The
  // named file does not have to exist.
  Put("cwd");
  EXPECT_EQ(SettingsFileToRead(std::string("/elsewhere/site.ini"), Env()),
            fs::path("/elsewhere/site.ini"));
}

}  // namespace
}  // namespace quorvel
