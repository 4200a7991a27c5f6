// SPDX-License-Identifier: MIT
// JsonWriter writes one JSON array of flat objects, whose values are strings and unsigned
// numbers, as text: one object a line, keys in the order added. Strings are escaped so that the
// text is valid JSON whatever bytes they hold: a quote and a backslash escaped, control bytes as
// \u00XX, and each byte that is no part of a well-formed UTF-8 sequence as \ufffd.
// The text is handed out as it is written (Take), so that the writer holds no more than the
// object being written. One thread at a time.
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
  // Ends the array, and a line feed: "[]\n" in all when no object was begun.
  void EndArray();
  // The text written since the last Take, which the writer then forgets.
  std::string Take();

 private:
  void AddKey(std::string_view key);

  std::string text;  // not taken yet
  bool anyObject = false;
  bool emptyObject = true;
};

// text as a JSON string, quotes included.
std::string JsonString(std::string_view text);

}  // namespace zel::zelcheck
