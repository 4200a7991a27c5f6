// SPDX-License-Identifier: MIT
#include "bench_files.h"
#include "load_jobs.h"
#include "zelreadcfg.h"

namespace zel::bench {

bool LoadWithZellib(int count, const std::string& path) {
  BenchConfig store(count);
  zellib::ZELReadConfig reader(nullptr, path);
  return reader.Read(&store) == 0;
}

}  // namespace zel::bench
