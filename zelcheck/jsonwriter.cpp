// SPDX-License-Identifier: MIT
#include "jsonwriter.h"

#include "zelprintable.h"

namespace zel::zelcheck {

// Builds a JSON array in a buffer that can be emptied between objects. BeginObject closes the
// object before it, AddKey places the commas, and EndArray closes the last object. The flags
// outlast Take, so the pieces taken still join into one array.
std::string JsonString(std::string_view text) {
  constexpr std::string_view kHex = "0123456789ABCDEF";
  const std::string printable = zel::zellib::internal::Printable(text);
  std::string json = "\"";
  for (const char c : printable) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '"' || byte == '\\') {
      // Doubles the backslashes of Printable's own escapes too: a line feed arrives as \x0A and
      // leaves as \\x0A, since \x is no JSON escape.
      json += '\\';
      json += c;
    } else if (byte < 0x20) {
      // JSON's own rule; the escaper leaves no such byte, so none is written raw whatever
      // changes there.
      json += "\\u00";
      json += kHex[byte >> 4U];
      json += kHex[byte & 0xFU];
    } else {
      json += c;
    }
  }
  return json + '"';
}

void JsonWriter::BeginObject() {
  text += anyObject ? "},\n  {" : "[\n  {";
  anyObject = true;
  emptyObject = true;
}

void JsonWriter::AddKey(std::string_view key) {
  if (!emptyObject) {
    text += ", ";
  }
  text += JsonString(key);
  text += ": ";
  emptyObject = false;
}

void JsonWriter::AddString(std::string_view key, std::string_view value) {
  AddKey(key);
  text += JsonString(value);
}

void JsonWriter::AddNumber(std::string_view key, std::size_t value) {
  AddKey(key);
  text += std::to_string(value);
}

void JsonWriter::EndArray() { text += anyObject ? "}\n]\n" : "[]\n"; }

std::string JsonWriter::Take() {
  std::string taken;
  taken.swap(text);
  return taken;
}

}  // namespace zel::zelcheck
