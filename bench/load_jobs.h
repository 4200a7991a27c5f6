// SPDX-License-Identifier: MIT
// The whole job a program does with its configuration of count parameters (types cycling
// integer, double, string; see bench_files.h): read every value into something that keeps it,
// look each one up by name once, free everything. Done with zellib and with each peer it is
// measured against; every job adds what it looked up into the same checksum.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zel::bench {

// Integers count as they are, doubles as their thousandths rounded, strings as the sum of
// their bytes; the same values give the same sum in any order.
class LoadChecksum {
 public:
  void AddInteger(long long value);
  void AddDouble(double value);
  void AddString(std::string_view value);
  std::uint64_t Sum() const { return sum; }

 private:
  std::uint64_t sum = 0;
};

// The checksum of a file of count parameters as bench_files.h writes it.
std::uint64_t ExpectedChecksum(int count);

// A load job: true when the file at path loaded and every parameter was found, with checksum
// then holding the sum of the values looked up.
using LoadJob = bool (*)(int count, const std::string& path, LoadChecksum& checksum);

// Declares count parameters in a store, reads the file at path (ConfigFile) into it, gets each
// value with the store's typed getter.
bool LoadWithZellib(int count, const std::string& path, LoadChecksum& checksum);

// inih (C): parses the INI twin (IniFile) into preallocated arrays of count values, taking each
// index from the name and converting by type (strtol, strtod, strdup); then reads the arrays.
bool LoadWithInih(int count, const std::string& path, LoadChecksum& checksum);

// INIReader (inih's C++ class): parses the INI twin into its map, then GetInteger, GetReal and
// Get by section and name.
bool LoadWithIniReader(int count, const std::string& path, LoadChecksum& checksum);

// SimpleIni: loads the INI twin, then GetLongValue, GetDoubleValue and GetValue.
bool LoadWithSimpleIni(int count, const std::string& path, LoadChecksum& checksum);

// Boost.PropertyTree: read_ini of the INI twin, then get<long>, get<double>, get<std::string>
// on the section's child tree.
bool LoadWithPropertyTree(int count, const std::string& path, LoadChecksum& checksum);

// toml++: parses the TOML twin (TomlFile), then value<int64_t>, value<double> and
// value<std::string_view> in the section's table.
bool LoadWithToml(int count, const std::string& path, LoadChecksum& checksum);

}  // namespace zel::bench
