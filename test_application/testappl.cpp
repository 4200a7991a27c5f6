/*
 * Accepts exactly one command-line argument; otherwise prints the usage line and returns 1.
 */
#include <iostream>

#include "testAppl.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cout << zel::testappl::UsageLine(argc > 0 ? argv[0] : nullptr) << std::flush;
    return 1;
  }
  return 0;
}
