// SPDX-License-Identifier: MIT
// Fuzz target: arbitrary bytes as a value token, converted by ConvertInteger and ConvertDouble
// and by formatted extraction from a string stream in the classic locale of libstdc++, the
// conversion that configuration values are defined by.
//
// Invariant: both agree on success or failure and, on success, on the value bit for bit
// (doubles are compared with memcmp, so -0.0 differs from 0.0). On failure the framework's
// out argument keeps its previous content.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_check.h"
#include "zelreadcfg.h"

// The reference is libstdc++'s formatted extraction; libc++'s streams read some tokens
// differently (hexadecimal, inf and nan, trailing letters) and are no reference.
#if !defined(__GLIBCXX__)
#error "the differential conversion target needs libstdc++ as its reference"
#endif

namespace {

using zel::fuzz::Require;

template <class Number>
void CheckAgainstExtraction(bool (*convert)(const std::string&, Number&),
                            const std::string& token) {
  Number converted{};
  std::memset(&converted, 0x5A, sizeof converted);
  Number before{};
  std::memcpy(&before, &converted, sizeof converted);
  const bool convertedOk = convert(token, converted);

  Number extracted{};
  const bool extractedOk = zel::fuzz::ExtractClassic(token, extracted);

  Require(convertedOk == extractedOk, "conversion and extraction agree on success");
  if (convertedOk) {
    Require(std::memcmp(&converted, &extracted, sizeof converted) == 0,
            "conversion and extraction give the same value");
  } else {
    Require(std::memcmp(&converted, &before, sizeof converted) == 0,
            "a failed conversion leaves its out argument untouched");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string token(reinterpret_cast<const char*>(data), size);
  CheckAgainstExtraction<int>(zel::zellib::ConvertInteger, token);
  CheckAgainstExtraction<double>(zel::zellib::ConvertDouble, token);
  return 0;
}
