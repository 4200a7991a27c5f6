// SPDX-License-Identifier: MIT
#include "zelprintable.h"

namespace zel::zellib::internal {

namespace {

// Cuts text into units and writes each one either as it stands or with all its bytes escaped.
// PrintableUnitAt alone decides where a unit ends and whether it is shown. PrintableWidth and
// AppendPrintable trust that decision, so they must be given the unit together with the same text
// and position it was made from. Printable runs the two steps over a whole text, moving on by each
// unit's length.
bool IsContinuation(unsigned char byte) { return byte >= 0x80 && byte <= 0xBF; }

// The second byte of a well-formed UTF-8 sequence led by lead lies in [low, high]; length 0:
// lead leads none.
struct Lead {
  std::size_t length;
  unsigned char low, high;
};
// The narrowed second-byte ranges keep out overlong forms (after E0 and F0), surrogates (after ED)
// and code points above U+10FFFF (after F4). C0 and C1 could only begin overlong forms, so they
// lead nothing.
Lead LeadOf(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) {
    return {2, 0x80, 0xBF};
  }
  if (lead == 0xE0) {
    return {3, 0xA0, 0xBF};
  }
  // Must be tested before the E1 to EF range below, which also contains ED and would let
  // surrogates through.
  if (lead == 0xED) {
    return {3, 0x80, 0x9F};
  }
  if (lead >= 0xE1 && lead <= 0xEF) {
    return {3, 0x80, 0xBF};
  }
  if (lead == 0xF0) {
    return {4, 0x90, 0xBF};
  }
  if (lead >= 0xF1 && lead <= 0xF3) {
    return {4, 0x80, 0xBF};
  }
  if (lead == 0xF4) {
    return {4, 0x80, 0x8F};
  }
  return {0, 0, 0};
}

// Whether the well-formed sequence lead, second, third is a control a terminal obeys or one
// that reorders the text around it.
bool IsControlSequence(unsigned char lead, unsigned char second, unsigned char third) {
  if (lead == 0xC2) {
    return second <= 0x9F;  // U+0080 to U+009F, the C1 controls
  }
  if (lead != 0xE2) {
    return false;
  }
  // U+202A to U+202E (embeddings and overrides) and U+2066 to U+2069 (isolates).
  return (second == 0x80 && third >= 0xAA && third <= 0xAE) ||
         (second == 0x81 && third >= 0xA6 && third <= 0xA9);
}

// Has to agree with what AppendEscaped writes: two columns for \t, four for \x1B.
std::size_t EscapedWidth(unsigned char byte) {
  return byte == '\t' || byte == '\r' || byte == '\n' ? 2 : 4;
}

void AppendEscaped(std::string& out, unsigned char byte) {
  constexpr std::string_view kHex = "0123456789ABCDEF";
  switch (byte) {
    case '\t':
      out += "\\t";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\n':
      out += "\\n";
      return;
    default:
      out += "\\x";
      out += kHex[byte >> 4U];
      out += kHex[byte & 0xFU];
  }
}

}  // namespace

PrintableUnit PrintableUnitAt(std::string_view text, std::size_t pos) {
  const auto byte = static_cast<unsigned char>(text[pos]);
  if (byte < 0x20 || byte == 0x7F) {
    return {1, false};
  }
  if (byte < 0x80) {
    return {1, true};
  }
  const Lead lead = LeadOf(byte);
  // pos is below text.size(), so the subtraction cannot wrap, and passing this test makes the
  // reads of the later bytes below stay inside text.
  if (lead.length == 0 || text.size() - pos < lead.length) {
    return {1, false};
  }
  const auto second = static_cast<unsigned char>(text[pos + 1]);
  if (second < lead.low || second > lead.high) {
    // Only the lead is given up, so the next byte is judged afresh: E2 followed by 'A' becomes
    // \xE2 and then a plain A.
    return {1, false};
  }
  for (std::size_t i = 2; i < lead.length; ++i) {
    if (!IsContinuation(static_cast<unsigned char>(text[pos + i]))) {
      return {1, false};
    }
  }
  const auto third = lead.length > 2 ? static_cast<unsigned char>(text[pos + 2]) : 0U;
  // A well-formed control keeps its full length: C2 9B is one unit of two bytes, written \xC2\x9B,
  // eight columns wide.
  return {lead.length, !IsControlSequence(byte, second, static_cast<unsigned char>(third))};
}

std::size_t PrintableWidth(std::string_view text, std::size_t pos, PrintableUnit unit) {
  if (unit.shown) {
    return 1;
  }
  std::size_t width = 0;
  for (std::size_t i = 0; i < unit.length; ++i) {
    width += EscapedWidth(static_cast<unsigned char>(text[pos + i]));
  }
  return width;
}

void AppendPrintable(std::string& out, std::string_view text, std::size_t pos,
                     PrintableUnit unit) {
  if (unit.shown) {
    out.append(text, pos, unit.length);
    return;
  }
  for (std::size_t i = 0; i < unit.length; ++i) {
    AppendEscaped(out, static_cast<unsigned char>(text[pos + i]));
  }
}

std::string Printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const PrintableUnit unit = PrintableUnitAt(text, pos);
    AppendPrintable(out, text, pos, unit);
    // A unit is at least one byte long, so the loop ends on malformed text too.
    pos += unit.length;
  }
  return out;
}

}  // namespace zel::zellib::internal
