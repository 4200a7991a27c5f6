// SPDX-License-Identifier: MIT
// The file is read as bytes, as the other jobs read it; Debian's header keeps the class's code
// behind SI_IMPLEMENTATION, and this file compiles it.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include "bench_names.h"
#include "load_jobs.h"

namespace zel::bench {

bool LoadWithSimpleIni(int count, const std::string& path, LoadChecksum& checksum) {
  CSimpleIniA ini;
  if (ini.LoadFile(path.c_str()) != SI_OK) {
    return false;
  }
  for (int i = 0; i < count; ++i) {
    const std::string name = ParameterName(i);
    const char* const text = ini.GetValue("p", name.c_str());
    if (text == nullptr) {
      return false;
    }
    switch (ParameterType(i)) {
      case zellib::PARAM_INTEGER:
        checksum.AddInteger(ini.GetLongValue("p", name.c_str()));
        break;
      case zellib::PARAM_DOUBLE:
        checksum.AddDouble(ini.GetDoubleValue("p", name.c_str()));
        break;
      default:
        checksum.AddString(text);
        break;
    }
  }
  return true;
}

}  // namespace zel::bench
