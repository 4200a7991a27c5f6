// SPDX-License-Identifier: MIT
// A program that does one load job and exits, for whole-process comparisons (compare_load.sh):
//   load_driver zellib|inih COUNT FILE
// Exits with 0 when the file loaded, 1 when it did not, 2 for a wrong command line.
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "load_jobs.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: load_driver zellib|inih COUNT FILE\n";
    return 2;
  }
  const int count = std::atoi(argv[2]);
  if (std::strcmp(argv[1], "zellib") == 0) {
    return zel::bench::LoadWithZellib(count, argv[3]) ? 0 : 1;
  }
#if defined(ZELLIB_BENCH_INIH)
  if (std::strcmp(argv[1], "inih") == 0) {
    return zel::bench::LoadWithInih(count, argv[3]) ? 0 : 1;
  }
#endif
  std::cerr << "load_driver: unknown or unavailable job " << argv[1] << '\n';
  return 2;
}
