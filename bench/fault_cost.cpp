// SPDX-License-Identifier: MIT
// What a page fault costs on this machine (Linux): maps 256 MiB of fresh memory, writes one
// byte per 4 KiB page, and prints the CPU time (user + system) per fault, once with ordinary
// pages and once with the block advised to use transparent huge pages.
//   fault_cost
#include <sys/mman.h>
#include <sys/resource.h>

#include <cstddef>
#include <cstdio>

namespace {

constexpr std::size_t kSize = std::size_t{256} << 20;
constexpr std::size_t kPage = 4096;

struct Usage {
  double cpuSeconds;
  long faults;
};

Usage Now() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  return Usage{seconds(usage.ru_utime) + seconds(usage.ru_stime),
               usage.ru_minflt + usage.ru_majflt};
}

// Touches a fresh mapping page by page; false when the mapping failed.
bool Measure(const char* label, bool huge) {
  void* const mapped =
      mmap(nullptr, kSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) {
    return false;
  }
  if (huge) {
    madvise(mapped, kSize, MADV_HUGEPAGE);
  }
  auto* const bytes = static_cast<volatile char*>(mapped);
  const Usage before = Now();
  for (std::size_t offset = 0; offset < kSize; offset += kPage) {
    bytes[offset] = 1;
  }
  const Usage after = Now();
  munmap(mapped, kSize);
  const long faults = after.faults - before.faults;
  const double cpu = after.cpuSeconds - before.cpuSeconds;
  std::printf("%s: %ld faults for %zu MiB, %.2f us CPU per fault, %.2f us per 4 KiB page\n", label,
              faults, kSize >> 20, faults > 0 ? 1e6 * cpu / static_cast<double>(faults) : 0.0,
              1e6 * cpu / static_cast<double>(kSize / kPage));
  return true;
}

}  // namespace

int main() { return Measure("4 KiB pages", false) && Measure("huge-page advice", true) ? 0 : 1; }
