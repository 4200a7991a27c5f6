// SPDX-License-Identifier: MIT
#include "declarationsfile.h"

#include <algorithm>
#include <array>

#include "zelprintable.h"

namespace zel::zelcheck {

namespace {

using zel::zellib::internal::Printable;

// Blanks, tabs, and the carriage return of a file written with CR LF line ends.
constexpr std::string_view kWhiteSpace = " \t\r\v\f";

// ParseLine refuses a type that is not listed here. A keyword added here also needs a branch in
// TypeOf or DeclareInto, or it would be declared as a string.
constexpr std::array<std::string_view, 4> kKeywords = {"int", "double", "string", "bool"};

// The white-space separated tokens of line.
std::vector<std::string_view> Tokens(std::string_view line) {
  std::vector<std::string_view> tokens;
  std::size_t start = line.find_first_not_of(kWhiteSpace);
  while (start != std::string_view::npos) {
    const std::size_t end = line.find_first_of(kWhiteSpace, start);
    // With no white space left, end is npos, which as a count takes the rest of the line. The
    // tokens are views into the caller's text.
    tokens.push_back(line.substr(start, end == std::string_view::npos ? end : end - start));
    start = end == std::string_view::npos ? end : line.find_first_not_of(kWhiteSpace, end);
  }
  return tokens;
}

bool IsKeyword(std::string_view word) {
  return std::any_of(kKeywords.begin(), kKeywords.end(),
                     [word](std::string_view keyword) { return keyword == word; });
}

zel::zellib::PARAM_TYPE TypeOf(std::string_view keyword) {
  if (keyword == "int") {
    return zel::zellib::PARAM_INTEGER;
  }
  if (keyword == "double") {
    return zel::zellib::PARAM_DOUBLE;
  }
  return zel::zellib::PARAM_STRING;
}

}  // namespace

bool DeclarationsFile::Parse(std::string_view text) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  // substr cuts its count to what the text has, so a text under three bytes merely compares
  // unequal.
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    text.remove_prefix(kByteOrderMark.size());
  }
  std::size_t lineNumber = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    const std::size_t length = end == std::string_view::npos ? text.size() - start : end - start;
    ParseLine(text.substr(start, length), ++lineNumber);
    // Steps over the line feed: with two 5-byte lines and one line feed between them the starts
    // are 0 and 6, then 12 ends the loop. A line feed at the end of the text adds no empty line.
    start += length + 1;
  }
  return faults.empty();
}

void DeclarationsFile::ParseLine(std::string_view line, std::size_t lineNumber) {
  const std::vector<std::string_view> tokens = Tokens(line);
  // A '#' counts only at the start of the first word: "int a # note" has 4 words and is a fault.
  // Tokens yields no empty token, so front() has a byte to read.
  if (tokens.empty() || tokens.front().front() == '#') {
    return;
  }
  if (tokens.size() != 2) {
    faults.push_back({lineNumber, "expected TYPE NAME, found " + std::to_string(tokens.size()) +
                                      (tokens.size() == 1 ? " word" : " words")});
    return;
  }
  if (!IsKeyword(tokens[0])) {
    faults.push_back({lineNumber, "unknown type '" + Printable(tokens[0]) +
                                      "'; the types are int, double, string and bool"});
    return;
  }
  // The name alone decides: "string a" after "int a" is a fault too, and the first declaration
  // stays.
  if (const auto first = byName.find(tokens[1]); first != byName.end()) {
    faults.push_back({lineNumber, "'" + Printable(tokens[1]) +
                                      "' is declared twice; first on line " +
                                      std::to_string(first->second->lineNumber)});
    return;
  }
  const Declaration& added =
      declarations.emplace_back(Declaration{std::string(tokens[0]), std::string(tokens[1]), lineNumber});
  // The key must view the deque's own string, not tokens[1], which points into the text given to
  // Parse.
  byName.emplace(added.name, &added);
}

void DeclarationsFile::DeclareInto(zel::zellib::ZELConfig& store) const {
  for (const Declaration& declaration : declarations) {
    if (declaration.keyword == "bool") {
      store.AddBoolParameter(declaration.name);
    } else {
      store.AddParameter(declaration.name, TypeOf(declaration.keyword));
    }
  }
}

}  // namespace zel::zelcheck
