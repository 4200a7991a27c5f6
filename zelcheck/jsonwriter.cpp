// SPDX-License-Identifier: MIT
#include "jsonwriter.h"

namespace zel::zelcheck {

namespace {

bool InRange(std::string_view text, std::size_t at, unsigned char low, unsigned char high) {
  if (at >= text.size()) {
    return false;
  }
  const auto byte = static_cast<unsigned char>(text[at]);
  return byte >= low && byte <= high;
}

// The length of the well-formed UTF-8 sequence of two to four bytes at text[at], or 0.
std::size_t SequenceLength(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  // The second byte's range, which rules out overlong forms, surrogates and code points past
  // U+10FFFF; every later byte is 80..BF.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  std::size_t length = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    low = lead == 0xE0 ? 0xA0 : 0x80;
    high = lead == 0xED ? 0x9F : 0xBF;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    low = lead == 0xF0 ? 0x90 : 0x80;
    high = lead == 0xF4 ? 0x8F : 0xBF;
  } else {
    return 0;
  }
  if (!InRange(text, at + 1, low, high)) {
    return 0;
  }
  for (std::size_t i = 2; i < length; ++i) {
    if (!InRange(text, at + i, 0x80, 0xBF)) {
      return 0;
    }
  }
  return length;
}

}  // namespace

std::string JsonString(std::string_view text) {
  constexpr std::string_view kHex = "0123456789ABCDEF";
  std::string json = "\"";
  std::size_t at = 0;
  while (at < text.size()) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte == '"' || byte == '\\') {
      json += '\\';
      json += text[at++];
    } else if (byte < 0x20 || byte == 0x7F) {
      json += "\\u00";
      json += kHex[byte >> 4];
      json += kHex[byte & 0xF];
      ++at;
    } else if (byte < 0x80) {
      json += text[at++];
    } else if (const std::size_t length = SequenceLength(text, at)) {
      json.append(text, at, length);
      at += length;
    } else {
      json += "\\ufffd";
      ++at;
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
