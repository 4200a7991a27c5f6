// SPDX-License-Identifier: MIT
// The resident memory that stores take, as a program sees it:
//   store_memory NAMES [STORES]
// builds STORES stores (default 1), each declaring NAMES integer parameters P0, P1, ... and
// giving each a value, and prints how much the process's resident set grew meanwhile, in KiB
// (Linux: /proc/self/statm). Run one case per process.
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "zelconfig.h"

namespace {

long ResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  long size = 0;
  long resident = 0;
  statm >> size >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::cerr << "usage: store_memory NAMES [STORES]\n";
    return 2;
  }
  const int count = std::atoi(argv[1]);
  const int storeCount = argc == 3 ? std::atoi(argv[2]) : 1;
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) {
    names.push_back("P" + std::to_string(i));
  }
  std::vector<std::unique_ptr<zel::zellib::ZELConfig>> stores;
  stores.reserve(static_cast<std::size_t>(storeCount));
  const long before = ResidentKiB();
  for (int s = 0; s < storeCount; ++s) {
    stores.push_back(std::make_unique<zel::zellib::ZELConfig>());
    for (int i = 0; i < count; ++i) {
      stores.back()->AddParameter(names[i], zel::zellib::PARAM_INTEGER);
      stores.back()->AddIntegerParameter(names[i], i);
    }
  }
  std::cout << count << " names x " << storeCount << " stores: " << ResidentKiB() - before
            << " KiB resident\n";
  return 0;
}
