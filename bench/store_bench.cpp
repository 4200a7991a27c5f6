// SPDX-License-Identifier: MIT
// Store operations alone: declaring N names, adding N values, looking each one up. Items are
// operations.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "bench_files.h"
#include "fnv_collisions.h"
#include "zelconfig.h"

namespace zel::bench {
namespace {

// Times a store's operations on names that are built before the timed loop, so the cost of making
// strings stays out of the figures. The declaring and adding benchmarks construct and free a fresh
// store in every iteration, and both are part of the measured time. The lookup benchmark instead
// fills one store beforehand and only reads it. The last pair runs one shared routine over
// colliding names and over random ones of equal lengths, so their difference shows what the
// collisions cost.
std::vector<std::string> Names(int count) {
  std::vector<std::string> names;
  names.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    names.push_back(ParameterName(i));
  }
  return names;
}

void BM_StoreDeclare(benchmark::State& state) {
  const std::vector<std::string> names = Names(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    zellib::ZELConfig store;
    for (const std::string& name : names) {
      benchmark::DoNotOptimize(store.AddParameter(name, zellib::PARAM_INTEGER));
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StoreDeclare)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_StoreAddValues(benchmark::State& state) {
  const std::vector<std::string> names = Names(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    zellib::ZELConfig store;
    int value = 0;
    for (const std::string& name : names) {
      // The names are not declared first, so this measures adding a value under a name new to the
      // store; the first name gets 1, the second 2.
      store.AddIntegerParameter(name, ++value);
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StoreAddValues)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_StoreLookup(benchmark::State& state) {
  const std::vector<std::string> names = Names(static_cast<int>(state.range(0)));
  zellib::ZELConfig store;
  int value = 0;
  for (const std::string& name : names) {
    store.AddParameter(name, zellib::PARAM_INTEGER);
    store.AddIntegerParameter(name, ++value);
  }
  for (auto _ : state) {
    for (const std::string& name : names) {
      int found = 0;
      // Both the status and the value are kept observable, or the compiler could drop the work of
      // a lookup whose result nobody reads.
      benchmark::DoNotOptimize(store.GetIntegerValue(name, found));
      benchmark::DoNotOptimize(found);
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StoreLookup)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// 131,072 names crafted to share the low 32 bits of unseeded FNV-1a, the index's former hash,
// and as many random names of the same length; made once per process.
constexpr int kCraftedDoublings = 17;

const std::vector<std::string>& CraftedNames() {
  // Built on the first call, which the benchmarks make before their timed loop begins.
  static const std::vector<std::string> names = testing::NamesCollidingUnderFnv(kCraftedDoublings);
  return names;
}

const std::vector<std::string>& RandomNamesLikeCrafted() {
  static const std::vector<std::string> names = [] {
    // The fixed seed makes every run draw the same names, so timings of separate runs compare.
    std::mt19937_64 random(20);
    std::vector<std::string> drawn;
    for (const std::string& crafted : CraftedNames()) {
      std::string name(crafted.size(), 'x');
      // The remainder is 0 to 25, so the letters run from A to Z: a draw of 27 leaves 1 and gives
      // B.
      std::generate(name.begin(), name.end(),
                    [&random] { return static_cast<char>('A' + random() % 26); });
      drawn.push_back(name);
    }
    return drawn;
  }();
  return names;
}

// Declares every name, then looks each one up in reverse order. Items are names.
void DeclareAndLookUp(benchmark::State& state, const std::vector<std::string>& names) {
  for (auto _ : state) {
    zellib::ZELConfig store;
    for (const std::string& name : names) {
      benchmark::DoNotOptimize(store.AddParameter(name, zellib::PARAM_INTEGER));
    }
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
      benchmark::DoNotOptimize(store.FindParameter(*name));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(names.size()));
}

void BM_StoreCraftedNames(benchmark::State& state) { DeclareAndLookUp(state, CraftedNames()); }
BENCHMARK(BM_StoreCraftedNames)->Unit(benchmark::kMillisecond);

void BM_StoreRandomNames(benchmark::State& state) {
  DeclareAndLookUp(state, RandomNamesLikeCrafted());
}
BENCHMARK(BM_StoreRandomNames)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zel::bench
