// SPDX-License-Identifier: MIT
// Fuzz target: arbitrary bytes as one configuration line, split by ZELReadConfig::ParseLine and
// converted by ConvertInteger and ConvertDouble.
//
// Invariants:
// - ParseLine returns true exactly when the line holds three tokens separated by white space
//   (" \t\n\v\f\r"); the tokens it gives are then non-empty, hold no white space, equal the
//   tokens of a plain split, and joined in order equal the line with its white space removed.
// - A conversion that fails leaves its out argument untouched, byte for byte.
// - A reader with quoted strings splits as a plain model of quoting does: a "string" line whose
//   value starts with a double quote holds that value up to the closing quote, \" and \\
//   resolved, and nothing but white space after it; every other line as the classic reader.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "zelreadcfg.h"
#include "zelreadoptions.h"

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

// The plain model of a quoted value: text starts after the opening quote. False when the quote
// is not closed, an escape is not \" or \\, or more than white space follows the quote.
bool ModelUnquote(const std::string& text, std::string& value) {
  value.clear();
  for (std::string::size_type i = 0; i < text.size(); ++i) {
    if (text[i] == '"') {
      for (std::string::size_type j = i + 1; j < text.size(); ++j) {
        if (!IsWhiteSpace(text[j])) {
          return false;
        }
      }
      return true;
    }
    if (text[i] == '\\') {
      ++i;
      if (i == text.size() || (text[i] != '"' && text[i] != '\\')) {
        return false;
      }
    }
    value += text[i];
  }
  return false;
}

void CheckQuotedParseLine(const std::string& line) {
  static const zel::zellib::ZELReadConfig reader = [] {
    zel::zellib::ZELReadOptions options;
    options.quotedStrings = true;
    return zel::zellib::ZELReadConfig(nullptr, "fuzz.config", options);
  }();
  std::string type;
  std::string name;
  std::string value;
  const bool parsed = reader.ParseLine(line, type, name, value);

  const std::vector<std::string> tokens = zel::fuzz::SplitTokens(line);
  if (tokens.size() < 3 || tokens[0] != "string" || tokens[2][0] != '"') {
    Require(parsed == (tokens.size() == 3) &&
                (!parsed || (type == tokens[0] && name == tokens[1] && value == tokens[2])),
            "a line without a quoted string value splits as without quoted strings");
    return;
  }
  // The value starts at the first quote after the name, which is the third token's start.
  const std::string::size_type nameAt = line.find(tokens[1], line.find(tokens[0]) + 3);
  const std::string::size_type quoteAt = line.find('"', nameAt + tokens[1].size());
  std::string expected;
  const bool modelParsed = ModelUnquote(line.substr(quoteAt + 1), expected);
  Require(parsed == modelParsed, "a quoted value parses as the model says");
  Require(!parsed || (type == "string" && name == tokens[1] && value == expected),
          "a quoted value is the model's");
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
  CheckQuotedParseLine(line);
  CheckUntouchedOnFailure<int>(zel::zellib::ConvertInteger, line);
  CheckUntouchedOnFailure<double>(zel::zellib::ConvertDouble, line);
  return 0;
}
