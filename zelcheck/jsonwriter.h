// SPDX-License-Identifier: MIT
// JsonWriter writes one JSON array of flat objects, whose values are strings and unsigned
// numbers, as text: one object a line, keys in the order added. Whatever bytes a string holds,
// the text is valid JSON and its strings are printable: each string is first escaped as the
// library's Printable does (control bytes, C1 and bidirectional controls and bytes of invalid
// UTF-8 as \xNN), then a quote and a backslash are escaped as JSON wants them.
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
