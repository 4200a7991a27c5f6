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

READ_REASON ReadQuotedValue(std::string_view text, std::string& value, std::size_t& end,
                            std::size_t& at) {
  at = 0;
  if (text.empty() || text.front() != '"') {
    return REASON_UNTERMINATED_QUOTE;
  }
  value.clear();
  std::size_t pos = 1;
  while (pos < text.size()) {
    const char c = text[pos];
    if (c == '"') {
      end = pos + 1;
      return REASON_NONE;
    }
    if (c == '\\') {
      // The length test comes first, so a backslash that ends the text is reported without reading
      // past it.
      if (pos + 1 == text.size() || (text[pos + 1] != '"' && text[pos + 1] != '\\')) {
        at = pos;
        return REASON_BAD_ESCAPE;
      }
      // Steps onto the escaped character, which is then appended without being tested as a closing
      // quote: "a\"b" gives a"b.
      ++pos;
    }
    value += text[pos];
    ++pos;
  }
  // at is still 0 here, the opening quote.
  return REASON_UNTERMINATED_QUOTE;
}

bool UnquoteValue(std::string_view text, std::string& value) {
  std::size_t end = 0;
  std::size_t at = 0;
  // end is used only after a successful read, when it is at most text.size(), so substr cannot
  // throw.
  return ReadQuotedValue(text, value, end, at) == REASON_NONE &&
         OnlyWhiteSpace(text.substr(end));
}

}  // namespace zel::zellib::internal
