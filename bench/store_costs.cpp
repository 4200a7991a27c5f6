// SPDX-License-Identifier: MIT
// What a store costs in allocations, memory and time, one case per process:
//   store_costs empty              operator new of constructing an empty ZELConfig
//   store_costs one-integer        ... and of one AddIntegerParameter on it
//   store_costs strings [S [M]]    S stores (default 10000) of M string values (default 60),
//                                  AddStringParameter("P<i>", "value<i>"): growth of the
//                                  resident set and of the address space
//   store_costs large [N]          one store of N names (default 4000000), each declared as an
//                                  integer and given an integer, a double and a string value:
//                                  resident set and address space at the end
//   store_costs first-find [N]     N AddIntegerParameter (default 1000), then the time of the
//                                  first FindIntegerParameter, of a second one, and the growth
//                                  of the resident set they cause (after a lookup in another
//                                  store has run the lookup's code once)
// Prints one "metric value" line per figure (store_costs.sh lays them side by side), sizes in
// bytes or KiB (Linux: VmRSS and VmSize of /proc/self/status) and times in nanoseconds. Exits
// with 0, 2 for a wrong command line, 3 when an allocation failed (after printing how far the
// case got and the memory then; run large under ulimit -v to see where a release gives up). It uses only
// operations of ZELConfig that the first releases had, so that release_jobs.sh builds it
// against each of them (store_costs-<version>).
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#if defined(__APPLE__)
#include <malloc/malloc.h>
#else
#include <malloc.h>
#endif

#include "bench_names.h"
#include "zelconfig.h"

namespace {

// What every operator new of the program asked for, and what is not deleted yet.
struct Allocations {
  long long calls = 0;
  long long bytes = 0;
  long long liveBytes = 0;
};
Allocations allocations;

// Plain operator new hands out blocks aligned for any object.
constexpr std::size_t kFront = alignof(std::max_align_t);

// No header in front of a block, so that the memory cases measure the library's blocks as
// the allocator lays them out. A sized delete takes off the size asked for; an unsized one
// takes off what the allocator says the block holds, which is at least that.
std::size_t UsableSize(void* pointer) {
#if defined(__APPLE__)
  return malloc_size(pointer);
#else
  return malloc_usable_size(pointer);
#endif
}

void* Allocate(std::size_t size, std::size_t alignment) {
  const std::size_t rounded = (size + alignment - 1) / alignment * alignment;
  void* const block = alignment > alignof(std::max_align_t)
                          ? std::aligned_alloc(alignment, rounded == 0 ? alignment : rounded)
                          : std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) {
    return nullptr;
  }
  ++allocations.calls;
  allocations.bytes += static_cast<long long>(size);
  allocations.liveBytes += static_cast<long long>(size);
  return block;
}

void Free(void* pointer, std::size_t size) {
  if (pointer == nullptr) {
    return;
  }
  allocations.liveBytes -= static_cast<long long>(size);
  std::free(pointer);
}

void Free(void* pointer) {
  if (pointer != nullptr) {
    Free(pointer, UsableSize(pointer));
  }
}

void* AllocateOrThrow(std::size_t size, std::size_t alignment) {
  void* const pointer = Allocate(size, alignment);
  if (pointer == nullptr) {
    throw std::bad_alloc();
  }
  return pointer;
}

// VmRSS and VmSize of the process in KiB, -1 where /proc does not tell them. Read with the C
// library, which allocates nothing through operator new.
struct Memory {
  long resident = -1;
  long address = -1;
};

Memory ProcessMemory() {
  Memory memory;
  std::FILE* const status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) {
    return memory;
  }
  char line[256];
  while (std::fgets(line, sizeof line, status) != nullptr) {
    std::sscanf(line, "VmRSS: %ld", &memory.resident);
    std::sscanf(line, "VmSize: %ld", &memory.address);
  }
  std::fclose(status);
  return memory;
}

void Print(const char* metric, long long value) { std::printf("%s %lld\n", metric, value); }

using zel::bench::ParameterName;
using zel::zellib::ZELConfig;

int Empty() {
  const Allocations before = allocations;
  {
    const ZELConfig store;
    Print("empty.sizeof", static_cast<long long>(sizeof store));
    Print("empty.new_calls", allocations.calls - before.calls);
    Print("empty.new_bytes", allocations.liveBytes - before.liveBytes);
  }
  return 0;
}

int OneInteger() {
  const Allocations before = allocations;
  {
    ZELConfig store;
    store.AddIntegerParameter("P0", 0);
    Print("one_integer.new_calls", allocations.calls - before.calls);
    Print("one_integer.new_bytes", allocations.liveBytes - before.liveBytes);
  }
  return 0;
}

int Strings(int storeCount, int valueCount) {
  std::vector<std::unique_ptr<ZELConfig>> stores;
  stores.reserve(static_cast<std::size_t>(storeCount));
  std::vector<std::string> names;
  std::vector<std::string> values;
  for (int i = 0; i < valueCount; ++i) {
    names.push_back(ParameterName(i));
    values.push_back("value" + std::to_string(i));
  }
  const Memory before = ProcessMemory();
  for (int s = 0; s < storeCount; ++s) {
    stores.push_back(std::make_unique<ZELConfig>());
    for (int i = 0; i < valueCount; ++i) {
      stores.back()->AddStringParameter(names[i], values[i]);
    }
  }
  const Memory after = ProcessMemory();
  Print("strings.rss_growth_kib", after.resident - before.resident);
  Print("strings.vmsize_growth_kib", after.address - before.address);
  return 0;
}

// The names the large case stored, and the memory of the process then.
void PrintLarge(int done) {
  const Memory memory = ProcessMemory();
  Print("large.names_done", done);
  Print("large.rss_kib", memory.resident);
  Print("large.vmsize_kib", memory.address);
}

int Large(int count) {
  ZELConfig store;
  int done = 0;
  try {
    for (; done < count; ++done) {
      const std::string name = ParameterName(done);
      store.AddParameter(name, zel::zellib::PARAM_INTEGER);
      store.AddIntegerParameter(name, done);
      store.AddDoubleParameter(name, done + 0.5);
      store.AddStringParameter(name, name);
    }
  } catch (const std::bad_alloc&) {
    PrintLarge(done);
    return 3;
  }
  PrintLarge(done);
  return 0;
}

int FirstFind(int count) {
  ZELConfig store;
  for (int i = 0; i < count; ++i) {
    store.AddIntegerParameter(ParameterName(i), i);
  }
  const std::string first = ParameterName(count / 2);
  const std::string second = ParameterName(count / 3);
  // A lookup in a store of one value first, so that what the figures show is what the store of
  // count values costs, not the first run of the lookup's code (its pages, the clock's).
  ZELConfig warmUp;
  warmUp.AddIntegerParameter(first, 0);
  const bool warmedUp = warmUp.FindIntegerParameter(first) != nullptr;
  (void)std::chrono::steady_clock::now();
  (void)ProcessMemory();
  const Memory before = ProcessMemory();
  const auto start = std::chrono::steady_clock::now();
  const bool firstFound = store.FindIntegerParameter(first) != nullptr;
  const auto middle = std::chrono::steady_clock::now();
  const bool secondFound = store.FindIntegerParameter(second) != nullptr;
  const auto end = std::chrono::steady_clock::now();
  const Memory after = ProcessMemory();
  if (!warmedUp || !firstFound || !secondFound) {
    std::fputs("store_costs: a value added was not found\n", stderr);
    return 1;
  }
  Print("first_find.first_ns",
        std::chrono::duration_cast<std::chrono::nanoseconds>(middle - start).count());
  Print("first_find.second_ns",
        std::chrono::duration_cast<std::chrono::nanoseconds>(end - middle).count());
  Print("first_find.rss_growth_kib", after.resident - before.resident);
  return 0;
}

// The optional count argument at index, or fallback.
int CountArgument(int argc, char** argv, int index, int fallback) {
  return argc > index ? std::atoi(argv[index]) : fallback;
}

int Usage() {
  std::fputs(
      "usage: store_costs empty | one-integer | strings [STORES [VALUES]] | large [NAMES] |"
      " first-find [NAMES]\n",
      stderr);
  return 2;
}

}  // namespace

void* operator new(std::size_t size) { return AllocateOrThrow(size, kFront); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size, kFront); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size, kFront);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size, kFront);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
  return AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void operator delete(void* pointer) noexcept { Free(pointer); }
void operator delete[](void* pointer) noexcept { Free(pointer); }
void operator delete(void* pointer, std::size_t size) noexcept { Free(pointer, size); }
void operator delete[](void* pointer, std::size_t size) noexcept { Free(pointer, size); }
void operator delete(void* pointer, std::align_val_t /*alignment*/) noexcept { Free(pointer); }
void operator delete[](void* pointer, std::align_val_t /*alignment*/) noexcept { Free(pointer); }
void operator delete(void* pointer, std::size_t size, std::align_val_t /*alignment*/) noexcept {
  Free(pointer, size);
}
void operator delete[](void* pointer, std::size_t size, std::align_val_t /*alignment*/) noexcept {
  Free(pointer, size);
}

int main(int argc, char** argv) {
  if (argc < 2 || argc > 4) {
    return Usage();
  }
  const std::string which = argv[1];
  if (which == "empty" && argc == 2) {
    return Empty();
  }
  if (which == "one-integer" && argc == 2) {
    return OneInteger();
  }
  if (which == "strings") {
    return Strings(CountArgument(argc, argv, 2, 10000), CountArgument(argc, argv, 3, 60));
  }
  if (which == "large" && argc <= 3) {
    return Large(CountArgument(argc, argv, 2, 4000000));
  }
  if (which == "first-find" && argc <= 3) {
    return FirstFind(CountArgument(argc, argv, 2, 1000));
  }
  return Usage();
}
