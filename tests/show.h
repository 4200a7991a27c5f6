// SPDX-License-Identifier: MIT
// Show writes a value as text the way a stream inserts it, so that values of several types fit
// one table of expected texts.
#pragma once

#include <sstream>
#include <string>

namespace zel::testing {

template <class Value>
std::string Show(const Value& value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

}  // namespace zel::testing
