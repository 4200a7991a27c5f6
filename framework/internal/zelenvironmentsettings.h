// SPDX-License-Identifier: MIT
// The environment variables that hold a program's settings: the variable of a setting is a
// prefix and the setting's name in the form variables take. Internal to the library.
#pragma once

#include <string>
#include <unordered_map>

namespace zel::zellib::internal {

// The variable of the setting name: prefix and name, each letter upper-cased and every byte
// other than a letter or digit made '_'.
std::string VariableName(const std::string& prefix, const std::string& name);

// The variables of the entries "NAME=VALUE" (an array ending in a null pointer, in the form of
// the process's environment; null for none) whose names start with prefix: each name with its
// value. The first entry of a name counts, as for getenv; an entry without '=' is ignored.
std::unordered_map<std::string, std::string> PrefixedVariables(const std::string& prefix,
                                                               const char* const* variables);

}  // namespace zel::zellib::internal
