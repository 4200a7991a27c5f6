// SPDX-License-Identifier: MIT
#include "bench_files.h"
#include "load_jobs.h"
#include "zelreadcfg.h"

namespace zel::bench {

// Declares the parameters in a store, lets the reader fill it from the file, then fetches each
// value by name. A nonzero result from Read or a getter result other than VALUE_FOUND ends the job
// with false.
bool LoadWithZellib(int count, const std::string& path, LoadChecksum& checksum) {
  BenchConfig store(count);
  zellib::ZELReadConfig reader(nullptr, path);
  if (reader.Read(&store) != 0) {
    return false;
  }
  int integer = 0;
  double number = 0;
  std::string text;
  for (int i = 0; i < count; ++i) {
    const std::string name = ParameterName(i);
    // BenchConfig declared the parameters with this same function, so the getter chosen here
    // matches the declared type.
    switch (ParameterType(i)) {
      case zellib::PARAM_INTEGER:
        if (store.GetIntegerValue(name, integer) != zellib::VALUE_FOUND) {
          return false;
        }
        checksum.AddInteger(integer);
        break;
      case zellib::PARAM_DOUBLE:
        if (store.GetDoubleValue(name, number) != zellib::VALUE_FOUND) {
          return false;
        }
        checksum.AddDouble(number);
        break;
      default:
        if (store.GetStringValue(name, text) != zellib::VALUE_FOUND) {
          return false;
        }
        checksum.AddString(text);
        break;
    }
  }
  return true;
}

}  // namespace zel::bench
