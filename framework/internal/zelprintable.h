// SPDX-License-Identifier: MIT
// The one escaper of text that is echoed from a file, a path or a command line: what it makes
// of a text can neither drive a terminal nor reorder what a reader sees. Internal to the
// library; pure functions, so any number of threads may call them at once. When memory runs
// out, std::bad_alloc propagates and the output string is left as far as it was appended.
//
// Escaped, each byte as \xNN with two upper-case hex digits (\t, \r and \n for those three):
// the C0 controls (below 0x20) and DEL (0x7F); the C1 controls U+0080 to U+009F in UTF-8;
// every byte that is no part of a well-formed UTF-8 sequence (a raw 0x9B among them); and the
// bidirectional controls U+202A to U+202E and U+2066 to U+2069. Every other byte is written as
// it is, a backslash too, so \x1B in the output may also be those four characters in the text,
// and a text that is already printable comes back unchanged.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zel::zellib::internal {

// One character of a text: a byte or a well-formed UTF-8 sequence of length bytes, either
// written as it is (shown; one column) or each of its bytes escaped.
struct PrintableUnit {
  std::size_t length;
  bool shown;
};

// The character that starts at text[pos]; pos must be less than text.size().
PrintableUnit PrintableUnitAt(std::string_view text, std::size_t pos);

// The columns the unit at text[pos] takes once written.
std::size_t PrintableWidth(std::string_view text, std::size_t pos, PrintableUnit unit);

// Appends the unit at text[pos] to out, escaped or as it is.
void AppendPrintable(std::string& out, std::string_view text, std::size_t pos,
                     PrintableUnit unit);

// text with every unsafe byte escaped.
std::string Printable(std::string_view text);

}  // namespace zel::zellib::internal
