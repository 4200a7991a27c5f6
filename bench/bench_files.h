// SPDX-License-Identifier: MIT
// Configuration files and stores for the benchmarks: the parameters of bench_names.h declared
// in a store, and files that set each of them once.
#pragma once

#include <string>

#include "bench_names.h"
#include "zelconfig.h"

namespace zel::bench {

// A store that declares parameters 0 to count - 1.
class BenchConfig : public zellib::ZELConfig {
 public:
  explicit BenchConfig(int count);
};

// Writes a file setting parameters 0 to count - 1 once each, in order, into the temporary
// folder and returns its path. The same count gives the same path, written once per process.
const std::string& ConfigFile(int count);

// The INI twin of ConfigFile(count): a section [p], then "P<i> = <value>" with the same values.
const std::string& IniFile(int count);

// The TOML twin: a table [p], then the same lines with the strings in quotes.
const std::string& TomlFile(int count);

}  // namespace zel::bench
