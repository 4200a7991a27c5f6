// SPDX-License-Identifier: MIT
#include "zelstrictnumber.h"

#include <cstddef>

namespace zel::zellib::internal {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Moves pos over an optional sign of token.
void SkipSign(std::string_view token, std::size_t& pos) {
  if (pos < token.size() && (token[pos] == '+' || token[pos] == '-')) {
    ++pos;
  }
}

// Moves pos over the digits of token that start there; true when there was at least one.
bool SkipDigits(std::string_view token, std::size_t& pos) {
  const std::size_t begin = pos;
  while (pos < token.size() && IsDigit(token[pos])) {
    ++pos;
  }
  return pos > begin;
}

}  // namespace

bool IsStrictInteger(std::string_view token) {
  std::size_t pos = 0;
  SkipSign(token, pos);
  return SkipDigits(token, pos) && pos == token.size();
}

std::size_t DoubleTextEnd(std::string_view token, std::size_t pos) {
  SkipSign(token, pos);
  bool mantissa = SkipDigits(token, pos);
  if (pos < token.size() && token[pos] == '.') {
    ++pos;
    mantissa = SkipDigits(token, pos) || mantissa;
  }
  if (!mantissa) {
    return std::string_view::npos;
  }
  if (pos < token.size() && (token[pos] == 'e' || token[pos] == 'E')) {
    ++pos;
    SkipSign(token, pos);
    if (!SkipDigits(token, pos)) {
      return std::string_view::npos;
    }
  }
  return pos;
}

bool IsStrictDouble(std::string_view token) { return DoubleTextEnd(token, 0) == token.size(); }

}  // namespace zel::zellib::internal
