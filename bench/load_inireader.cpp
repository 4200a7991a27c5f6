// SPDX-License-Identifier: MIT
#include <INIReader.h>

#include "bench_names.h"
#include "load_jobs.h"

namespace zel::bench {

// Parses the whole file in the reader's constructor, then looks up each parameter by section and
// name. The first missing name ends the job with false.
bool LoadWithIniReader(int count, const std::string& path, LoadChecksum& checksum) {
  const INIReader reader(path);
  if (reader.ParseError() != 0) {
    return false;
  }
  for (int i = 0; i < count; ++i) {
    const std::string name = ParameterName(i);
    // The getters below return their default for a missing name, which would otherwise pass as 0
    // or an empty string.
    if (!reader.HasValue("p", name)) {
      return false;
    }
    switch (ParameterType(i)) {
      case zellib::PARAM_INTEGER:
        checksum.AddInteger(reader.GetInteger("p", name, 0));
        break;
      case zellib::PARAM_DOUBLE:
        checksum.AddDouble(reader.GetReal("p", name, 0));
        break;
      default:
        checksum.AddString(reader.Get("p", name, ""));
        break;
    }
  }
  return true;
}

}  // namespace zel::bench
