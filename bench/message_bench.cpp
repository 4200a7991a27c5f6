// SPDX-License-Identifier: MIT
// The message path: an information message raised three levels below the root and printed by
// it, against writing the same bytes with one stream write and flush per line; the same
// message through the default sink, through a file sink into a file, and below the root's
// threshold. Standard output goes to /dev/null while these run. Items are messages. The counter allocs_per_message counts the
// calls of operator new on the benchmark's thread, which this program replaces.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <new>
#include <string>

#include "temp_dir.h"
#include "zeldefaultsink.h"
#include "zelfilesink.h"
#include "zelmainmodule.h"
#include "zelsubmodule.h"

namespace {

// Calls of operator new on this thread.
thread_local std::size_t allocations = 0;

void* Allocate(std::size_t size) {
  ++allocations;
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) {
    throw std::bad_alloc();
  }
  return block;
}

void Free(void* block) noexcept { std::free(block); }

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* block) noexcept { Free(block); }
void operator delete[](void* block) noexcept { Free(block); }
void operator delete(void* block, std::size_t /*size*/) noexcept { Free(block); }
void operator delete[](void* block, std::size_t /*size*/) noexcept { Free(block); }

namespace zel::bench {
namespace {

// Sets the counter allocs_per_message from the allocations made since start.
void ReportAllocations(benchmark::State& state, std::size_t start) {
  state.counters["allocs_per_message"] = benchmark::Counter(
      static_cast<double>(allocations - start), benchmark::Counter::kAvgIterations);
}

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

// root <- sub-module <- module <- sub-module <- worker: a message of the worker climbs four
// links to the root.
struct ThreeLevelTree {
  BenchMainModule root;
  zellib::ZELSubModule upper{&root};
  zellib::ZELModule middle{"Middle", &upper};
  zellib::ZELSubModule lower{&middle};
  BenchWorker worker{&lower};
};

// Times one info message of the tree's worker, with standard output thrown away.
void TimeWorkerMessages(benchmark::State& state, const ThreeLevelTree& tree) {
  const std::string extra = kExtraText;
  StdoutToDevNull devNull;
  const std::size_t start = allocations;
  for (auto _ : state) {
    benchmark::DoNotOptimize(tree.worker.InfoMessage(1, extra, nullptr));
  }
  ReportAllocations(state, start);
  state.SetItemsProcessed(state.iterations());
}

void BM_MessagePathThreeLevels(benchmark::State& state) {
  const ThreeLevelTree tree;
  TimeWorkerMessages(state, tree);
}
BENCHMARK(BM_MessagePathThreeLevels);

// The same message handed to the default sink, which calls the root's PutMessage.
void BM_MessagePathDefaultSink(benchmark::State& state) {
  ThreeLevelTree tree;
  zellib::ZELDefaultSink sink;
  tree.root.SetMessageSink(&sink);
  TimeWorkerMessages(state, tree);
}
BENCHMARK(BM_MessagePathDefaultSink);

// The same message written by a file sink into a file in a fresh temporary folder, started
// afresh at 16 MiB so that a long run does not fill the disk.
void BM_MessagePathFileSink(benchmark::State& state) {
  ThreeLevelTree tree;
  const zel::testing::TempDir dir;
  zellib::ZELFileSink sink;
  if (sink.OpenRotating(dir.File("bench.log"), zellib::FILE_SINK_TRUNCATE, 1 << 24, 1) != 0) {
    state.SkipWithError("cannot open the log file");
    return;
  }
  tree.root.SetMessageSink(&sink);
  TimeWorkerMessages(state, tree);
}
BENCHMARK(BM_MessagePathFileSink);

// The same message below the root's threshold (warnings and errors only): it climbs to the
// root and returns its result; nothing is formatted, allocated or written.
void BM_MessageBelowThreshold(benchmark::State& state) {
  ThreeLevelTree tree;
  tree.root.SetMessageThreshold(zellib::MESSAGE_WARNING);
  TimeWorkerMessages(state, tree);
}
BENCHMARK(BM_MessageBelowThreshold);

void BM_RawWriteFloor(benchmark::State& state) {
  const std::string line = std::string("INFO: BenchWorker Work item done. ") + kExtraText;

  StdoutToDevNull devNull;
  const std::size_t start = allocations;
  for (auto _ : state) {
    std::cout.write(line.data(), static_cast<std::streamsize>(line.size()));
    std::cout.flush();
  }
  ReportAllocations(state, start);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RawWriteFloor);

}  // namespace
}  // namespace zel::bench
