// SPDX-License-Identifier: MIT
// What decides, in the tests of names, whether a name is one the file format can hold: the
// forgiving reader itself, the reader that ZELSettings::ReadFile uses.
#pragma once

#include <string>

#include "zelconfig.h"
#include "zelreadcfg.h"
#include "zelreadoptions.h"
#include "zelreadsource.h"

namespace zel::testing {

// Whether a forgiving reader sets name from a typed line of it, in a store that declares it.
inline bool ForgivingReaderSetsName(const std::string& name) {
  zellib::ZELConfig store;
  store.AddParameter(name, zellib::PARAM_INTEGER);
  zellib::ZELReadOptions options = zellib::ForgivingReadOptions();
  options.silent = true;
  zellib::ZELReadConfig reader(
      nullptr, zellib::ZELReadSource::Text("names", "int " + name + " 1\n"), options);
  return reader.Read(&store) == zellib::READ_OK && store.GetInteger(name) == 1;
}

}  // namespace zel::testing
