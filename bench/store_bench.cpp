// SPDX-License-Identifier: MIT
// Store operations alone: declaring N names, adding N values, looking each one up. Items are
// operations.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_files.h"
#include "zelconfig.h"

namespace zel::bench {
namespace {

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
      benchmark::DoNotOptimize(store.GetIntegerValue(name, found));
      benchmark::DoNotOptimize(found);
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StoreLookup)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zel::bench
