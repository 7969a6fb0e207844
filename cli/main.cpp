// quorvel-calc entry point.
#include <iostream>

#include "cli/calc_command.hpp"

int main(int argc, char** argv) {
  return quorvel::RunCalc(argc, argv, std::cout, std::cerr);
}
