// SPDX-License-Identifier: MIT
#include <toml++/toml.h>

#include "bench_names.h"
#include "load_jobs.h"

namespace zel::bench {

// Parses the file into a table of typed nodes, then asks each node of section p for a value of the
// parameter's type. A parse error, a missing section or an empty optional ends the job with false.
bool LoadWithToml(int count, const std::string& path, LoadChecksum& checksum) {
  toml::table table;
  try {
    table = toml::parse_file(path);
  } catch (const toml::parse_error&) {
    return false;
  }
  const toml::table* section = table["p"].as_table();
  if (section == nullptr) {
    return false;
  }
  for (int i = 0; i < count; ++i) {
    const std::string name = ParameterName(i);
    // A missing key gives an empty view rather than an error, and its value() is then an empty
    // optional, which the checks below catch.
    const toml::node_view<const toml::node> value = (*section)[name];
    switch (ParameterType(i)) {
      case zellib::PARAM_INTEGER: {
        const std::optional<std::int64_t> integer = value.value<std::int64_t>();
        if (!integer) {
          return false;
        }
        checksum.AddInteger(*integer);
        break;
      }
      case zellib::PARAM_DOUBLE: {
        const std::optional<double> number = value.value<double>();
        if (!number) {
          return false;
        }
        checksum.AddDouble(*number);
        break;
      }
      default: {
        // The view points into table, which outlives the loop, so the string is summed without a
        // copy.
        const std::optional<std::string_view> text = value.value<std::string_view>();
        if (!text) {
          return false;
        }
        checksum.AddString(*text);
        break;
      }
    }
  }
  return true;
}

}  // namespace zel::bench
