// SPDX-License-Identifier: MIT
#include "bench_files.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

namespace zel::bench {

// Derives a store's declarations and the three benchmark files from a parameter's index alone,
// through ParameterName, ParameterType and Value, so that they agree on names, types and values.
// ConfigFile, IniFile and TomlFile each pair a registry of their own with a line maker and pass
// both to BenchFile. That writes the file on the first call for a count and afterwards returns the
// stored path.
BenchConfig::BenchConfig(int count) {
  for (int i = 0; i < count; ++i) {
    AddParameter(ParameterName(i), ParameterType(i));
  }
}

namespace {

// Index 4 gives "4.25e-1", which is 0.425 or 425 thousandths, the 100 * 4 + 25 that
// ExpectedChecksum adds. The texts here and that function must change together.
std::string Value(int i) {
  switch (ParameterType(i)) {
    case zellib::PARAM_INTEGER:
      return std::to_string(i);
    case zellib::PARAM_DOUBLE:
      return std::to_string(i) + ".25e-1";
    default:
      return "value" + std::to_string(i);
  }
}

const char* Keyword(int i) {
  switch (ParameterType(i)) {
    case zellib::PARAM_INTEGER:
      return "int ";
    case zellib::PARAM_DOUBLE:
      return "double ";
    default:
      return "string ";
  }
}

std::string ConfigLine(int i) { return Keyword(i) + ParameterName(i) + ' ' + Value(i) + '\n'; }

std::string IniLine(int i) { return ParameterName(i) + " = " + Value(i) + '\n'; }

std::string TomlLine(int i) {
  const std::string value = Value(i);
  return ParameterName(i) + " = " +
         (ParameterType(i) == zellib::PARAM_STRING ? '"' + value + '"' : value) + '\n';
}

// Removes the benchmark's files when the program ends.
class FileRegistry {
 public:
  ~FileRegistry() {
    for (const auto& entry : paths) {
      std::remove(entry.second.c_str());
    }
  }
  // Keyed by count alone, which is enough because each file format has its own registry. Map
  // entries stay in place as others are added, so the references BenchFile returns remain valid
  // until the registry is destroyed.
  std::map<int, std::string> paths;
};

// The file of count lines made by line, with header first, written once per process.
const std::string& BenchFile(FileRegistry& registry, int count, const char* suffix,
                             const char* header, std::string (*line)(int)) {
  auto found = registry.paths.find(count);
  if (found != registry.paths.end()) {
    return found->second;
  }
  // The process id keeps benchmark programs that run at the same time from writing or deleting
  // each other's files.
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("zellib-bench-" + std::to_string(::getpid()) + '-' +
                             std::to_string(count) + suffix))
                               .string();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << header;
  for (int i = 0; i < count; ++i) {
    out << line(i);
  }
  // The stream's destructor flushes and closes the file on return, before the caller can open the
  // path.
  return registry.paths.emplace(count, path).first->second;
}

}  // namespace

const std::string& ConfigFile(int count) {
  static FileRegistry registry;
  return BenchFile(registry, count, ".config", "", ConfigLine);
}

const std::string& IniFile(int count) {
  static FileRegistry registry;
  return BenchFile(registry, count, ".ini", "[p]\n", IniLine);
}

const std::string& TomlFile(int count) {
  static FileRegistry registry;
  return BenchFile(registry, count, ".toml", "[p]\n", TomlLine);
}

}  // namespace zel::bench
