// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Adds one of the options both programs share to quorvel-calc's parser. No Qt.
#include <CLI/CLI.hpp>
#include <string>
#include <string_view>

#include "text/program_options.hpp"

namespace quorvel {

// `more` is a tail of quorvel-calc's own for the help text.
template <typename T>
CLI::Option* AddProgramOption(CLI::App& app, const ProgramOption& option, T& value,
                              std::string_view more = {}) {
  return app
      .add_option("--" + std::string(option.name), value,
                  std::string(option.help) + std::string(more))
      ->option_text(std::string(option.valueName));
}

}  // namespace quorvel
