// SPDX-License-Identifier: MIT
// The whole job a program does to load its configuration of count parameters (types cycling
// integer, double, string; see bench_files.h), done with zellib and with inih, the peer it is
// measured against. Both start from nothing and free everything before they return.
#pragma once

#include <string>

namespace zel::bench {

// Declares count parameters in a store, reads the file at path (ConfigFile) into it and frees
// the store. True when the read succeeded.
bool LoadWithZellib(int count, const std::string& path);

// Parses the INI file at path (IniFile) with inih into preallocated arrays of count values,
// taking each index from the name and converting by type (strtol, strtod, strdup), then frees
// the strings and arrays. True when every line parsed. Built where inih is found.
bool LoadWithInih(int count, const std::string& path);

}  // namespace zel::bench
