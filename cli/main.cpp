// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// quorvel-calc entry point.
#include <csignal>
#include <iostream>

#include "cli/calc_command.hpp"

int main(int argc, char** argv) {
  // Past a file-size limit a write then fails (EFBIG) and the report ends with its message,
  // instead of the signal ending the program.
  std::signal(SIGXFSZ, SIG_IGN);
  return quorvel::RunCalc(argc, argv, std::cout, std::cerr);
}
