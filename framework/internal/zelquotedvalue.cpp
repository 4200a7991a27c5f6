// SPDX-License-Identifier: MIT
#include "zelquotedvalue.h"

#include <algorithm>
#include <cstddef>

namespace zel::zellib::internal {

namespace {

// White space between tokens, as the reader counts it: blank, \t \n \v \f \r.
bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool OnlyWhiteSpace(std::string_view text) {
  return std::all_of(text.begin(), text.end(), IsWhiteSpace);
}

}  // namespace

bool UnquoteValue(std::string_view text, std::string& value) {
  if (text.empty() || text.front() != '"') {
    return false;
  }
  value.clear();
  std::size_t pos = 1;
  while (pos < text.size()) {
    const char c = text[pos];
    if (c == '"') {
      return OnlyWhiteSpace(text.substr(pos + 1));
    }
    if (c == '\\') {
      if (pos + 1 == text.size() || (text[pos + 1] != '"' && text[pos + 1] != '\\')) {
        return false;
      }
      ++pos;
    }
    value += text[pos];
    ++pos;
  }
  return false;  // the quote was not closed
}

}  // namespace zel::zellib::internal
