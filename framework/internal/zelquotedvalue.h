// SPDX-License-Identifier: MIT
// Reading a double-quoted string value of a configuration line: the quotes enclose any bytes,
// white space included; a backslash escapes a quote (\") or a backslash (\\) and nothing else.
// Internal to the library; pure functions.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "zelreadfailure.h"

namespace zel::zellib::internal {

// text starts at the opening quote. Sets value to the bytes between the quotes with the escapes
// resolved, end to the position just after the closing quote, and returns REASON_NONE. Else
// returns what is wrong, with at set to where it starts: REASON_UNTERMINATED_QUOTE at the
// opening quote (0) when the quote is not closed, REASON_BAD_ESCAPE at the backslash that
// stands before anything other than " or \ (or ends the text); value and end then mean nothing.
READ_REASON ReadQuotedValue(std::string_view text, std::string& value, std::size_t& end,
                            std::size_t& at);

// As ReadQuotedValue, and only white space may follow the closing quote: true when the value
// reads and nothing else does.
bool UnquoteValue(std::string_view text, std::string& value);

}  // namespace zel::zellib::internal
