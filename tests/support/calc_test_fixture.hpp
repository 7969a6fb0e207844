// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// quorvel-calc run in-process for the command-line tests: arguments after the shipped settings
// file, standard output and error caught, and a folder of the test's own for its files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/calc_command.hpp"
#include "tests/support/test_files.hpp"

namespace quorvel {

class CalcCommandFixture : public ::testing::Test {
 protected:
  std::filesystem::path dir;
  std::string out, err;

  void SetUp() override { dir = testing::FreshScratchDirectory("quorvel_cli"); }
  void TearDown() override { std::filesystem::remove_all(dir); }

  int Run(std::vector<std::string> args) {
    args.insert(args.begin(), {"quorvel-calc", "--settings", QUORVEL_SOURCE_DIR "/QRVLWIN.INI"});
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    std::ostringstream o, e;
    const int rc = RunCalc(static_cast<int>(argv.size()), argv.data(), o, e);
    out = o.str();
    err = e.str();
    return rc;
  }
  std::string Path(const std::string& name) const { return (dir / name).string(); }
};

}  // namespace quorvel
