// SPDX-License-Identifier: MIT
// The floor under every load job, for compare_load.sh:
//   load_floor floor COUNT FILE [--peak]
// The least a C++ program that uses the standard streams does with a configuration file: it
// reads FILE line by line with std::ifstream and std::getline, adds the bytes of each line to
// a checksum and prints that with std::cout, so that it pays the streams' start-up (the
// standard locale, the synchronised standard streams) as zellib's programs do. It neither
// splits nor keeps anything, so its checksum is not the load jobs' one. COUNT is taken for a
// command line like theirs and not used. With --peak it prints on a second line the peak
// resident memory of the process in KiB (Linux's VmHWM). Exits with 0, 1 when FILE cannot be
// read, 2 for a wrong command line.
#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>

namespace {

long PeakResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.compare(0, 6, "VmHWM:") == 0) {
      return std::stol(line.substr(6));
    }
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  const bool peak = argc == 5 && std::string(argv[4]) == "--peak";
  if ((argc != 4 && !peak) || std::string(argv[1]) != "floor") {
    std::cerr << "usage: load_floor floor COUNT FILE [--peak]\n";
    return 2;
  }
  std::ifstream file(argv[3]);
  if (!file) {
    return 1;
  }
  std::uint64_t sum = 0;
  std::string line;
  while (std::getline(file, line)) {
    for (const char c : line) {
      sum += static_cast<unsigned char>(c);
    }
  }
  std::cout << sum << '\n';
  if (peak) {
    std::cout << PeakResidentKiB() << '\n';
  }
  return file.eof() ? 0 : 1;
}
