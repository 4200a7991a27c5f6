// SPDX-License-Identifier: MIT
// Fuzz target: arbitrary bytes as one configuration line, split by ZELReadConfig::ParseLine and
// converted by ConvertInteger and ConvertDouble.
//
// Invariants:
// - ParseLine returns true exactly when the line holds three tokens separated by white space
//   (" \t\n\v\f\r"); the tokens it gives are then non-empty, hold no white space, equal the
//   tokens of a plain split, and joined in order equal the line with its white space removed.
// - A conversion that fails leaves its out argument untouched, byte for byte.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "zelreadcfg.h"

namespace {

using zel::fuzz::IsWhiteSpace;
using zel::fuzz::Require;

bool HoldsWhiteSpace(const std::string& token) {
  for (const char c : token) {
    if (IsWhiteSpace(c)) {
      return true;
    }
  }
  return false;
}

std::string WithoutWhiteSpace(const std::string& line) {
  std::string kept;
  for (const char c : line) {
    if (!IsWhiteSpace(c)) {
      kept += c;
    }
  }
  return kept;
}

void CheckParseLine(const std::string& line) {
  // ParseLine reads no state of the reader; nothing is opened or reported by one that is made.
  static const zel::zellib::ZELReadConfig reader(nullptr, "fuzz.config");
  std::string type;
  std::string name;
  std::string value;
  const bool parsed = reader.ParseLine(line, type, name, value);

  const std::vector<std::string> tokens = zel::fuzz::SplitTokens(line);
  Require(parsed == (tokens.size() == 3), "ParseLine is true iff the line holds three tokens");
  if (!parsed) {
    return;
  }
  Require(!type.empty() && !name.empty() && !value.empty(), "tokens are not empty");
  Require(!HoldsWhiteSpace(type) && !HoldsWhiteSpace(name) && !HoldsWhiteSpace(value),
          "tokens hold no white space");
  Require(type == tokens[0] && name == tokens[1] && value == tokens[2],
          "tokens are the line's tokens in order");
  Require(type + name + value == WithoutWhiteSpace(line),
          "tokens joined equal the line without white space");
}

template <class Number>
void CheckUntouchedOnFailure(bool (*convert)(const std::string&, Number&),
                             const std::string& token) {
  Number number{};
  std::memset(&number, 0xA5, sizeof number);
  Number before{};
  std::memcpy(&before, &number, sizeof number);
  if (!convert(token, number)) {
    Require(std::memcmp(&before, &number, sizeof number) == 0,
            "a failed conversion leaves its out argument untouched");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string line(reinterpret_cast<const char*>(data), size);
  CheckParseLine(line);
  CheckUntouchedOnFailure<int>(zel::zellib::ConvertInteger, line);
  CheckUntouchedOnFailure<double>(zel::zellib::ConvertDouble, line);
  return 0;
}
