// SPDX-License-Identifier: MIT
// The strict number forms of configuration values: a token that is a number and nothing else.
// They decide only the form; the conversion and its range test stay the classic conversion's,
// which reads exactly such a token whole. Internal to the library; pure functions.
#pragma once

#include <string_view>

namespace zel::zellib::internal {

// An optional sign (+ or -) and one or more decimal digits, nothing before or after them.
bool IsStrictInteger(std::string_view token);

// An optional sign, then digits with at most one decimal point and at least one digit
// (5, 5., .5, 2.50), then optionally e or E, an optional sign and one or more digits; nothing
// before or after.
bool IsStrictDouble(std::string_view token);

}  // namespace zel::zellib::internal
