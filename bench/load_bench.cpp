// SPDX-License-Identifier: MIT
// The whole load of a configuration of N parameters (declare, read, free) with zellib, and
// beside it the same job done with inih on the INI twin of the file. Items are parameters.
#include <benchmark/benchmark.h>

#include "bench_files.h"
#include "load_jobs.h"

namespace zel::bench {
namespace {

void BM_LoadConfig(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::string& path = ConfigFile(count);
  for (auto _ : state) {
    if (!LoadWithZellib(count, path)) {
      state.SkipWithError("the benchmark file did not read");
    }
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_LoadConfig)->RangeMultiplier(10)->Range(10, 100000)->Unit(benchmark::kMicrosecond);

#if defined(ZELLIB_BENCH_INIH)
void BM_InihLoad(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::string& path = IniFile(count);
  for (auto _ : state) {
    if (!LoadWithInih(count, path)) {
      state.SkipWithError("the benchmark file did not parse");
    }
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_InihLoad)->RangeMultiplier(10)->Range(10, 100000)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace
}  // namespace zel::bench
