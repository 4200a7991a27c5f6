// SPDX-License-Identifier: MIT
#include "bench_names.h"

#include <charconv>

namespace zel::bench {

// Written in place and copied once, as a program that names its parameters with literals pays
// one string construction per name, not the temporaries of a concatenation.
std::string ParameterName(int i) {
  char text[16] = {'P'};
  const char* const end = std::to_chars(text + 1, text + sizeof text, i).ptr;
  return std::string(text, static_cast<std::size_t>(end - text));
}

zellib::PARAM_TYPE ParameterType(int i) { return static_cast<zellib::PARAM_TYPE>(i % 3); }

}  // namespace zel::bench
