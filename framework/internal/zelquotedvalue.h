// SPDX-License-Identifier: MIT
// Reading a double-quoted string value of a configuration line: the quotes enclose any bytes,
// white space included; a backslash escapes a quote (\") or a backslash (\\) and nothing else.
// Internal to the library; a pure function.
#pragma once

#include <string>
#include <string_view>

namespace zel::zellib::internal {

// text starts at the opening quote and runs to the end of the line. Sets value to the bytes
// between the quotes with the escapes resolved and returns true, when the quote is closed and
// only white space follows it. False, with value meaning nothing, when the quote is not closed,
// a backslash stands before anything other than " or \ (or ends the line), or anything other
// than white space follows the closing quote.
bool UnquoteValue(std::string_view text, std::string& value);

}  // namespace zel::zellib::internal
