// SPDX-License-Identifier: MIT
#include <ini.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "load_jobs.h"

namespace zel::bench {
namespace {

// The values of one load, by parameter index; each index holds a value of its own type only.
struct Values {
  explicit Values(int count) : integers(count), doubles(count), strings(count, nullptr) {}
  ~Values() {
    for (char* text : strings) {
      std::free(text);
    }
  }
  Values(const Values&) = delete;
  Values& operator=(const Values&) = delete;

  std::vector<long> integers;
  std::vector<double> doubles;
  std::vector<char*> strings;
};

// Called by inih for each "name = value" line: the index follows the name's leading P.
int Handle(void* user, const char* /*section*/, const char* name, const char* value) {
  auto& values = *static_cast<Values*>(user);
  const long index = std::strtol(name + 1, nullptr, 10);
  if (index < 0 || static_cast<std::size_t>(index) >= values.integers.size()) {
    return 0;
  }
  switch (index % 3) {
    case 0:
      values.integers[index] = std::strtol(value, nullptr, 10);
      break;
    case 1:
      values.doubles[index] = std::strtod(value, nullptr);
      break;
    default:
      std::free(values.strings[index]);
      values.strings[index] = strdup(value);
      break;
  }
  return 1;
}

}  // namespace

bool LoadWithInih(int count, const std::string& path, LoadChecksum& checksum) {
  Values values(count);
  if (ini_parse(path.c_str(), Handle, &values) != 0) {
    return false;
  }
  for (int i = 0; i < count; ++i) {
    switch (i % 3) {
      case 0:
        checksum.AddInteger(values.integers[i]);
        break;
      case 1:
        checksum.AddDouble(values.doubles[i]);
        break;
      default:
        if (values.strings[i] == nullptr) {
          return false;
        }
        checksum.AddString(values.strings[i]);
        break;
    }
  }
  return true;
}

}  // namespace zel::bench
