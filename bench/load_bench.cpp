// SPDX-License-Identifier: MIT
// The whole load of a configuration of N parameters (read every value, look each up by name
// once, free everything) with zellib, and beside it the same job done with each peer on its
// twin of the file. Items are parameters.
#include <benchmark/benchmark.h>

#include "bench_files.h"
#include "load_jobs.h"

namespace zel::bench {
namespace {

void RunLoad(benchmark::State& state, LoadJob job, const std::string& (*file)(int)) {
  const int count = static_cast<int>(state.range(0));
  const std::string& path = file(count);
  const std::uint64_t expected = ExpectedChecksum(count);
  for (auto _ : state) {
    LoadChecksum checksum;
    if (!job(count, path, checksum) || checksum.Sum() != expected) {
      state.SkipWithError("the benchmark file did not load to the expected checksum");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * count);
}

void BM_LoadConfig(benchmark::State& state) { RunLoad(state, LoadWithZellib, ConfigFile); }
BENCHMARK(BM_LoadConfig)->RangeMultiplier(10)->Range(10, 1000000)->Unit(benchmark::kMicrosecond);

#if defined(ZELLIB_BENCH_INIH)
void BM_InihLoad(benchmark::State& state) { RunLoad(state, LoadWithInih, IniFile); }
BENCHMARK(BM_InihLoad)->RangeMultiplier(10)->Range(10, 1000000)->Unit(benchmark::kMicrosecond);
#endif

#if defined(ZELLIB_BENCH_INIREADER)
void BM_IniReaderLoad(benchmark::State& state) { RunLoad(state, LoadWithIniReader, IniFile); }
BENCHMARK(BM_IniReaderLoad)->RangeMultiplier(10)->Range(10, 1000000)->Unit(benchmark::kMicrosecond);
#endif

#if defined(ZELLIB_BENCH_SIMPLEINI)
void BM_SimpleIniLoad(benchmark::State& state) { RunLoad(state, LoadWithSimpleIni, IniFile); }
BENCHMARK(BM_SimpleIniLoad)->RangeMultiplier(10)->Range(10, 1000000)->Unit(benchmark::kMicrosecond);
#endif

#if defined(ZELLIB_BENCH_PROPERTYTREE)
void BM_PropertyTreeLoad(benchmark::State& state) { RunLoad(state, LoadWithPropertyTree, IniFile); }
BENCHMARK(BM_PropertyTreeLoad)
    ->RangeMultiplier(10)
    ->Range(10, 1000000)
    ->Unit(benchmark::kMicrosecond);
#endif

#if defined(ZELLIB_BENCH_TOML)
void BM_TomlLoad(benchmark::State& state) { RunLoad(state, LoadWithToml, TomlFile); }
BENCHMARK(BM_TomlLoad)->RangeMultiplier(10)->Range(10, 1000000)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace
}  // namespace zel::bench
