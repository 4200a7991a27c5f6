// SPDX-License-Identifier: MIT
#include <iostream>
#include <memory>

#include "testAppl.h"

int main(int argc, char** argv) {
  constexpr int kExitSuccess = 0;
  constexpr int kExitUsage = 1;
  constexpr int kExitFailed = 2;

  if (argc != 2) {
    // argv[argc] is null, so a program started without any argument shows no name here.
    std::cout << zel::testappl::UsageLine(argv[0]) << std::flush;
    return kExitUsage;
  }
  const auto appl = std::make_unique<zel::testappl::TestAppl>(argv[1]);
  return appl->Run() == 0 ? kExitSuccess : kExitFailed;
}
