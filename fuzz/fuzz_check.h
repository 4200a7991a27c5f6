// SPDX-License-Identifier: MIT
// What the fuzz targets share: the check that stops a run when an invariant breaks, and the
// reference behaviour the framework is held to. The references are written the plain way, as
// the configuration file format describes them, so that they stay independent of the framework.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <locale>
#include <regex>
#include <utility>
#include <sstream>
#include <string>
#include <vector>

namespace zel::fuzz {

// Aborts, naming the broken invariant, when ok is false; libFuzzer then saves the input.
inline void Require(bool ok, const char* invariant) {
  if (!ok) {
    std::fprintf(stderr, "invariant broken: %s\n", invariant);
    std::abort();
  }
}

// White space between tokens: space, tab, line feed, vertical tab, form feed, carriage return.
inline bool IsWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The maximal runs of characters other than white space, in order.
inline std::vector<std::string> SplitTokens(const std::string& line) {
  std::vector<std::string> tokens;
  std::string token;
  for (const char c : line) {
    if (!IsWhiteSpace(c)) {
      token += c;
    } else if (!token.empty()) {
      tokens.push_back(token);
      token.clear();
    }
  }
  if (!token.empty()) {
    tokens.push_back(token);
  }
  return tokens;
}

// Formatted extraction of one Number from token in the classic locale with default flags.
// False when the stream's fail or bad state is set; number is then left as it was.
template <class Number>
bool ExtractClassic(const std::string& token, Number& number) {
  std::istringstream in(token);
  in.imbue(std::locale::classic());
  Number extracted{};
  in >> extracted;
  if (in.fail()) {
    return false;
  }
  number = extracted;
  return true;
}

// The strict number forms: an int is a sign and digits, a double a sign, digits with one
// optional decimal point and at least one digit, and an optional exponent; nothing else.
inline bool IsStrictInteger(const std::string& token) {
  static const std::regex form("[+-]?[0-9]+");
  return std::regex_match(token, form);
}
inline bool IsStrictDouble(const std::string& token) {
  static const std::regex form("[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?");
  return std::regex_match(token, form);
}

// The UTF-8 byte-order mark.
inline const std::string& ByteOrderMark() {
  static const std::string mark = "\xEF\xBB\xBF";
  return mark;
}

// The lines of a configuration file that are neither empty nor comments.
inline std::vector<std::string> ContentLines(const std::string& content) {
  std::vector<std::string> lines;
  std::string::size_type begin = 0;
  while (begin < content.size()) {
    std::string::size_type end = content.find('\n', begin);
    if (end == std::string::npos) {
      end = content.size();
    }
    std::string line = content.substr(begin, end - begin);
    begin = end + 1;
    if (!line.empty() && line[0] != '#') {
      lines.push_back(std::move(line));
    }
  }
  return lines;
}

}  // namespace zel::fuzz
