// SPDX-License-Identifier: MIT
// Reading a configuration file into a store, against the floor of reading the same file line
// by line, as the reader does, and splitting each line into its tokens. Items are lines.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <string_view>

#include "bench_files.h"
#include "zelistrfile.h"
#include "zellinereader.h"
#include "zelreadcfg.h"
#include "zelreadoptions.h"

namespace zel::bench {
namespace {

// Reads the file of state.range(0) lines into a fresh store with a reader of options.
void ReadConfigWith(benchmark::State& state, const zellib::ZELReadOptions& options) {
  const int count = static_cast<int>(state.range(0));
  const std::string& path = ConfigFile(count);
  for (auto _ : state) {
    state.PauseTiming();
    auto store = std::make_unique<BenchConfig>(count);
    zellib::ZELReadConfig reader(nullptr, path, options);
    state.ResumeTiming();

    if (reader.Read(store.get()) != 0) {
      state.SkipWithError("the benchmark file did not read");
    }

    state.PauseTiming();
    store.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * count);
}

void BM_ReadConfig(benchmark::State& state) { ReadConfigWith(state, zellib::ZELReadOptions()); }
BENCHMARK(BM_ReadConfig)->Arg(10)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The same file read with every option on; its numbers are strict and its strings unquoted,
// so the options cost only their tests.
void BM_ReadConfigAllOptions(benchmark::State& state) {
  zellib::ZELReadOptions options;
  options.strictNumbers = true;
  options.lineNumbers = true;
  options.quotedStrings = true;
  options.skipByteOrderMark = true;
  ReadConfigWith(state, options);
}
BENCHMARK(BM_ReadConfigAllOptions)
    ->Arg(10)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

void BM_SplitLinesFloor(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::string& path = ConfigFile(count);
  const zellib::ZELReadConfig splitter(nullptr, path);
  for (auto _ : state) {
    zellib::ZELIStrFile file(path);
    file.Open();
    zellib::internal::ZELFileBlocks blocks(file);
    zellib::internal::ZELLineReader lines(blocks);
    std::string_view view;
    std::string line;
    std::string type;
    std::string name;
    std::string value;
    while (lines.Next(view)) {
      line = view;
      benchmark::DoNotOptimize(splitter.ParseLine(line, type, name, value));
    }
    file.Close();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SplitLinesFloor)
    ->Arg(10)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zel::bench
