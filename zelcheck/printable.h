// SPDX-License-Identifier: MIT
// Text from a checked file made safe to print on a terminal.
#pragma once

#include <string>
#include <string_view>

namespace zel::zelcheck {

// text with each control byte (below 0x20, and 0x7F) written as \xHH, two upper-case hex
// digits; every other byte as it is.
std::string Printable(std::string_view text);

}  // namespace zel::zelcheck
