// SPDX-License-Identifier: MIT
#include "printable.h"

namespace zel::zelcheck {

// Copies text byte by byte, replacing each control byte by four characters: a line feed becomes
// \x0A.
std::string Printable(std::string_view text) {
  constexpr std::string_view kHex = "0123456789ABCDEF";
  std::string printable;
  printable.reserve(text.size());
  for (const char c : text) {
    // Where char is signed, 0xC3 would be negative and pass for a control byte.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      printable += "\\x";
      printable += kHex[byte >> 4];
      printable += kHex[byte & 0xF];
    } else {
      printable += c;
    }
  }
  return printable;
}

}  // namespace zel::zelcheck
