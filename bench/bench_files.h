// SPDX-License-Identifier: MIT
// Configuration files and stores for the benchmarks: N parameters whose types cycle through
// integer, double and string, named P0, P1, ..., and a file that sets each of them once.
#pragma once

#include <string>

#include "zelconfig.h"

namespace zel::bench {

// The name and declared type of parameter i.
std::string ParameterName(int i);
zellib::PARAM_TYPE ParameterType(int i);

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
