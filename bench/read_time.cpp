// SPDX-License-Identifier: MIT
// The time of reading a configuration file into a store, in a process of its own:
//   read_time N FILE ROUNDS
// Each of ROUNDS rounds makes a fresh store declaring parameters 0 to N - 1 as the load job
// does (bench_files.h), then times ZELReadConfig::Read of FILE into it with the steady clock:
// only the Read, not the declarations nor freeing the store. Prints the median round's
// nanoseconds per line of FILE. Exits with 0, 1 when a Read failed, 2 for a wrong command line.
// It uses no more of the library than its first releases had, so that release_jobs.sh builds
// the same program against each of them (read_time-<version>).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench_files.h"
#include "line_timing.h"
#include "zelreadcfg.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: read_time N FILE ROUNDS\n", stderr);
    return 2;
  }
  const int count = std::atoi(argv[1]);
  const char* const path = argv[2];
  const int rounds = std::atoi(argv[3]);
  const long lines = zel::bench::CountLines(path);
  if (count < 0 || rounds < 1 || lines < 1) {
    std::fputs("read_time: N must be 0 or more, ROUNDS 1 or more, FILE readable and not empty\n",
               stderr);
    return 2;
  }
  std::vector<long long> times;
  times.reserve(static_cast<std::size_t>(rounds));
  for (int round = 0; round < rounds; ++round) {
    auto store = std::make_unique<zel::bench::BenchConfig>(count);
    zel::zellib::ZELReadConfig reader(nullptr, path);
    const auto start = std::chrono::steady_clock::now();
    const int result = reader.Read(store.get());
    const auto end = std::chrono::steady_clock::now();
    if (result != 0) {
      std::fprintf(stderr, "read_time: Read of %s gave %d\n", path, result);
      return 1;
    }
    times.push_back(zel::bench::NanosecondsBetween(start, end));
  }
  zel::bench::PrintNanosecondsPerLine(times, lines);
  return 0;
}
