// SPDX-License-Identifier: MIT
// JsonWriter writes one JSON array of flat objects, whose values are strings and unsigned
// numbers, as text: one object a line, keys in the order added. Strings are escaped so that the
// text is valid JSON whatever bytes they hold: a quote and a backslash escaped, control bytes as
// \u00XX, and each byte that is no part of a well-formed UTF-8 sequence as \ufffd.
// One thread at a time.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zel::zelcheck {

class JsonWriter {
 public:
  // Starts the next object of the array; the keys added after it belong to it.
  void BeginObject();
  void AddString(std::string_view key, std::string_view value);
  void AddNumber(std::string_view key, std::size_t value);
  // The whole array and a line feed: "[]\n" when no object was begun.
  std::string Finish() const;

 private:
  void AddKey(std::string_view key);

  std::string objects;  // the objects so far, each but the last closed and followed by ",\n"
  bool emptyObject = true;
};

// text as a JSON string, quotes included.
std::string JsonString(std::string_view text);

}  // namespace zel::zelcheck
