// SPDX-License-Identifier: MIT
// A program that does one load job and exits, for whole-process comparisons (compare_load.sh):
//   load_driver JOB COUNT FILE [--peak]
// JOB is zellib, inih, inireader, simpleini, propertytree or toml, those built in. It is built
// with every job as load_driver, for profiling, and with one job alone as load_<job>, whose
// process then pays the start-up of that job's library only. Built with ZELLIB_BENCH_IOSTREAM
// (load_<job>-iostream), it includes <iostream> and prints with std::cout, so that a peer that
// needs no streams pays their start-up as zellib, which uses them, does.
// Prints the job's checksum and exits with 0 when the file loaded and every value was found,
// 1 when not, 2 for a wrong command line or a job not built in. With --peak it prints on a
// second line the peak resident memory of this program in KiB (Linux's VmHWM, which unlike the
// resource usage of a child leaves out the memory of the process that started it).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#if defined(ZELLIB_BENCH_IOSTREAM)
#include <iostream>
#endif

#include "load_jobs.h"

namespace {

struct NamedJob {
  const char* name;
  zel::bench::LoadJob job;
};

constexpr NamedJob kJobs[] = {
#if defined(ZELLIB_BENCH_ZELLIB)
    {"zellib", zel::bench::LoadWithZellib},
#endif
#if defined(ZELLIB_BENCH_INIH)
    {"inih", zel::bench::LoadWithInih},
#endif
#if defined(ZELLIB_BENCH_INIREADER)
    {"inireader", zel::bench::LoadWithIniReader},
#endif
#if defined(ZELLIB_BENCH_SIMPLEINI)
    {"simpleini", zel::bench::LoadWithSimpleIni},
#endif
#if defined(ZELLIB_BENCH_PROPERTYTREE)
    {"propertytree", zel::bench::LoadWithPropertyTree},
#endif
#if defined(ZELLIB_BENCH_TOML)
    {"toml", zel::bench::LoadWithToml},
#endif
};

// The peak resident memory in KiB, or -1 where /proc does not tell it. Read with the C library,
// not a stream: a stream would start up the standard locale, work a job without streams never
// does.
long PeakResidentKiB() {
  std::FILE* const status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) {
    return -1;
  }
  long kib = -1;
  char line[256];
  while (std::fgets(line, sizeof line, status) != nullptr) {
    if (std::sscanf(line, "VmHWM: %ld", &kib) == 1) {
      break;
    }
  }
  std::fclose(status);
  return kib;
}

// Prints the checksum and, when peak is set, the peak resident memory on a second line.
void PrintResult(const zel::bench::LoadChecksum& checksum, bool peak) {
#if defined(ZELLIB_BENCH_IOSTREAM)
  std::cout << checksum.Sum() << '\n';
  if (peak) {
    std::cout << PeakResidentKiB() << '\n';
  }
#else
  std::printf("%llu\n", static_cast<unsigned long long>(checksum.Sum()));
  if (peak) {
    std::printf("%ld\n", PeakResidentKiB());
  }
#endif
}

}  // namespace

int main(int argc, char** argv) {
  const bool peak = argc == 5 && std::strcmp(argv[4], "--peak") == 0;
  if (argc != 4 && !peak) {
    std::fputs("usage: load_driver JOB COUNT FILE [--peak]\n", stderr);
    return 2;
  }
  const int count = std::atoi(argv[2]);
  for (const NamedJob& named : kJobs) {
    if (std::strcmp(argv[1], named.name) == 0) {
      zel::bench::LoadChecksum checksum;
      const bool loaded = named.job(count, argv[3], checksum);
      PrintResult(checksum, peak);
      return loaded ? 0 : 1;
    }
  }
  std::fprintf(stderr, "load_driver: unknown or unavailable job %s\n", argv[1]);
  return 2;
}
