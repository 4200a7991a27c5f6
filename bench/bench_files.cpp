// SPDX-License-Identifier: MIT
#include "bench_files.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

namespace zel::bench {

std::string ParameterName(int i) { return "P" + std::to_string(i); }

zellib::PARAM_TYPE ParameterType(int i) { return static_cast<zellib::PARAM_TYPE>(i % 3); }

BenchConfig::BenchConfig(int count) {
  for (int i = 0; i < count; ++i) {
    AddParameter(ParameterName(i), ParameterType(i));
  }
}

namespace {

std::string ConfigLine(int i) {
  switch (ParameterType(i)) {
    case zellib::PARAM_INTEGER:
      return "int " + ParameterName(i) + ' ' + std::to_string(i) + '\n';
    case zellib::PARAM_DOUBLE:
      return "double " + ParameterName(i) + ' ' + std::to_string(i) + ".25e-1\n";
    default:
      return "string " + ParameterName(i) + " value" + std::to_string(i) + '\n';
  }
}

// Removes the benchmark's files when the program ends.
class FileRegistry {
 public:
  ~FileRegistry() {
    for (const auto& entry : paths) {
      std::remove(entry.second.c_str());
    }
  }
  std::map<int, std::string> paths;
};

}  // namespace

const std::string& ConfigFile(int count) {
  static FileRegistry registry;
  auto found = registry.paths.find(count);
  if (found != registry.paths.end()) {
    return found->second;
  }
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("zellib-bench-" + std::to_string(::getpid()) + '-' +
                             std::to_string(count) + ".config"))
                               .string();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (int i = 0; i < count; ++i) {
    out << ConfigLine(i);
  }
  return registry.paths.emplace(count, path).first->second;
}

}  // namespace zel::bench
