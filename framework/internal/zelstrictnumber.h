// SPDX-License-Identifier: MIT
// The number forms of configuration values: where the characters of a number end, as the
// classic conversion reads them, and the strict forms (a token that is a number and nothing
// else). The forms decide only which characters make the number; the conversion and its range
// test stay the classic conversion's. Internal to the library; pure functions.
#pragma once

#include <cstddef>
#include <string_view>

namespace zel::zellib::internal {

// The end of the double's characters that start at pos of token: an optional sign, digits with
// at most one decimal point and at least one digit, then optionally e or E, an optional sign
// and one or more digits (an exponent is taken only once a mantissa digit was seen). npos when
// no mantissa digit, or no exponent digit after e, is there.
std::size_t DoubleTextEnd(std::string_view token, std::size_t pos);

// An optional sign (+ or -) and one or more decimal digits, nothing before or after them.
bool IsStrictInteger(std::string_view token);

// The characters of DoubleTextEnd (5, 5., .5, 2.50, -1e3) and nothing before or after them.
bool IsStrictDouble(std::string_view token);

}  // namespace zel::zellib::internal
