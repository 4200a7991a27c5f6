// SPDX-License-Identifier: MIT
// The parameters of the benchmarks: N of them, named P0, P1, ..., whose types cycle through
// integer, double and string. Every load job uses these, each peer's program among them, so
// this part needs only zellib's headers, never the library.
#pragma once

#include <string>

#include "zelconfig.h"

namespace zel::bench {

// The name and declared type of parameter i.
std::string ParameterName(int i);
zellib::PARAM_TYPE ParameterType(int i);

}  // namespace zel::bench
