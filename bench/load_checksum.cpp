// SPDX-License-Identifier: MIT
#include <cmath>
#include <string>

#include "bench_names.h"
#include "load_jobs.h"

namespace zel::bench {

// Sums values into one unsigned 64-bit number that wraps on overflow, so the order of the calls
// does not matter. ExpectedChecksum builds the same sum from the indexes alone, without reading a
// file.
void LoadChecksum::AddInteger(long long value) { sum += static_cast<std::uint64_t>(value); }

void LoadChecksum::AddDouble(double value) {
  // Rounding absorbs the binary error of a value such as 0.425, so it counts as exactly 425.
  sum += static_cast<std::uint64_t>(std::llround(value * 1000));
}

void LoadChecksum::AddString(std::string_view value) {
  for (const char c : value) {
    sum += static_cast<unsigned char>(c);
  }
}

std::uint64_t ExpectedChecksum(int count) {
  LoadChecksum expected;
  for (int i = 0; i < count; ++i) {
    switch (ParameterType(i)) {
      case zellib::PARAM_INTEGER:
        expected.AddInteger(i);
        break;
      case zellib::PARAM_DOUBLE:
        expected.AddInteger(100LL * i + 25);  // i.25e-1 in thousandths
        break;
      default:
        expected.AddString("value" + std::to_string(i));
        break;
    }
  }
  return expected.Sum();
}

}  // namespace zel::bench
