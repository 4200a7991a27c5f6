// SPDX-License-Identifier: MIT
// The message path: an information message raised three levels below the root and printed by
// it, against writing the same bytes with one stream write and flush per line. Standard output
// goes to /dev/null while these run. Items are lines.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "zelmainmodule.h"
#include "zelsubmodule.h"

namespace zel::bench {
namespace {

// Points standard output at /dev/null for as long as it lives.
class StdoutToDevNull {
 public:
  StdoutToDevNull() : saved(::dup(STDOUT_FILENO)) {
    std::cout.flush();
    const int devNull = ::open("/dev/null", O_WRONLY);
    ::dup2(devNull, STDOUT_FILENO);
    ::close(devNull);
  }
  ~StdoutToDevNull() {
    std::cout.flush();
    std::fflush(stdout);
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
  }
  StdoutToDevNull(const StdoutToDevNull&) = delete;
  StdoutToDevNull& operator=(const StdoutToDevNull&) = delete;

 private:
  int saved;
};

class BenchMainModule : public zellib::ZELMainModule {
 public:
  BenchMainModule() : ZELMainModule("BenchApplication", 1, 0, 0, 2026, 2026, zellib::VERSION_RELEASE) {}
  int Run() override { return 0; }
};

class BenchWorker : public zellib::ZELModule {
 public:
  explicit BenchWorker(zellib::ZELSubModule* subModule) : ZELModule("BenchWorker", subModule) {}
  std::string GetMessageText(int code) const override {
    return code == 1 ? "Work item done." : ZELModule::GetMessageText(code);
  }
};

const char* const kExtraText = "item 12345 of the benchmark run\n";

void BM_MessagePathThreeLevels(benchmark::State& state) {
  // root <- sub-module <- module <- sub-module <- worker
  BenchMainModule root;
  zellib::ZELSubModule upper(&root);
  zellib::ZELModule middle("Middle", &upper);
  zellib::ZELSubModule lower(&middle);
  BenchWorker worker(&lower);
  const std::string extra = kExtraText;

  StdoutToDevNull devNull;
  for (auto _ : state) {
    benchmark::DoNotOptimize(worker.InfoMessage(1, extra, nullptr));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MessagePathThreeLevels);

void BM_RawWriteFloor(benchmark::State& state) {
  const std::string line = std::string("INFO: BenchWorker Work item done. ") + kExtraText;

  StdoutToDevNull devNull;
  for (auto _ : state) {
    std::cout.write(line.data(), static_cast<std::streamsize>(line.size()));
    std::cout.flush();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RawWriteFloor);

}  // namespace
}  // namespace zel::bench
