// SPDX-License-Identifier: MIT
#include "zelenvironmentsettings.h"

#include <string_view>

namespace zel::zellib::internal {

std::string VariableName(const std::string& prefix, const std::string& name) {
  // The prefix goes in unchanged; only the bytes of name are converted, so prefix "App_" and name
  // "max-jobs" give "App_MAX_JOBS".
  std::string variable = prefix;
  for (const char c : name) {
    if (c >= 'a' && c <= 'z') {
      variable += static_cast<char>(c - 'a' + 'A');
    } else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
      variable += c;
    } else {
      // Different names can meet here: "a.b" and "a-b" both become "A_B".
      variable += '_';
    }
  }
  return variable;
}

std::unordered_map<std::string, std::string> PrefixedVariables(const std::string& prefix,
                                                               const char* const* variables) {
  std::unordered_map<std::string, std::string> found;
  for (const char* const* entry = variables; entry != nullptr && *entry != nullptr; ++entry) {
    const std::string_view text = *entry;
    // The first '=' ends the name, so "A=b=c" gives A the value "b=c".
    const std::size_t equals = text.find('=');
    if (equals != std::string_view::npos && text.compare(0, prefix.size(), prefix) == 0) {
      // emplace keeps an entry already there, so the first of a repeated name stays.
      found.emplace(text.substr(0, equals), text.substr(equals + 1));
    }
  }
  return found;
}

}  // namespace zel::zellib::internal
