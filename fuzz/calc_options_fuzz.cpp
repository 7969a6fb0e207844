// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes quorvel-calc's option handling through its entry function: the input is its
// arguments, separated by NUL bytes, after "--settings" naming the shipped settings file (an
// argument may name another). A last "--output=-" keeps every report on standard output, which
// is a string here, so nothing is written to disk; an input holding "--" (after which that
// would be no option) is passed over.
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/calc_command.hpp"
#include "fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorvel;
  using namespace quorvel::fuzz;
  std::vector<std::string> args = {"quorvel-calc", "--settings=" QUORVEL_SOURCE_DIR "/QRVLWIN.INI"};
  InputBytes in(data, size);
  while (!in.Rest().empty() && args.size() < 40) {
    args.emplace_back(in.Until('\0'));
    if (args.back() == "--") return 0;
  }
  args.emplace_back("--output=-");
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());

  std::ostringstream out, err;
  const int rc = RunCalc(static_cast<int>(argv.size()), argv.data(), out, err);
  QUORVEL_FUZZ_CHECK(rc == kExitOk || rc == kExitFailure || rc == kExitUsage);
  if (rc != kExitOk) QUORVEL_FUZZ_CHECK(!err.str().empty());
  const std::string printed = out.str();
  if (rc == kExitOk && !printed.empty() && printed.front() == '{')
    QUORVEL_FUZZ_CHECK(nlohmann::json::accept(printed));
  return 0;
}
