// SPDX-License-Identifier: MIT
#include "zelvaluerules.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale>
#include <sstream>
#include <system_error>
#if defined(__APPLE__)
#include <xlocale.h>
#endif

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

// What is wrong with a token that is not a number and nothing else, given where its number's
// characters end (npos: none) and whether the number converted; at is where it starts.
READ_REASON StrictFault(std::string_view token, std::size_t textEnd, bool converted,
                        std::size_t& at) {
  at = 0;
  if (textEnd == std::string_view::npos) {
    return REASON_NOT_A_NUMBER;
  }
  if (textEnd != token.size()) {
    at = textEnd;
    return REASON_TRAILING_CHARACTERS;
  }
  return converted ? REASON_NONE : REASON_OUT_OF_RANGE;
}

// The "C" locale as a locale object, so that strtod reads a decimal point whatever locale the
// program has set; null when it cannot be made (memory ran out). Made on first use and never
// freed, so that conversions stay right in static destructors that run after every object of
// this library is gone. All categories are asked for: that the C library can answer with its
// own static "C" locale, without allocating. A failed attempt is not kept, so a later
// conversion tries again.
locale_t CLocale() {
  static std::atomic<locale_t> made{static_cast<locale_t>(nullptr)};
  locale_t handle = made.load(std::memory_order_acquire);
  if (handle != static_cast<locale_t>(nullptr)) {
    return handle;
  }
  handle = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  if (handle == static_cast<locale_t>(nullptr)) {
    return handle;
  }
  locale_t first{};  // none yet
  if (!made.compare_exchange_strong(first, handle, std::memory_order_acq_rel)) {
    freelocale(handle);  // another thread made one first
    return first;
  }
  return handle;
}

// strtod in the "C" locale on text, which must hold a complete decimal number. Fails on
// overflow; an underflow gives what strtod gives, 0 or a subnormal value.
bool CLocaleStrtod(std::string_view text, double& number) {
  const locale_t cLocale = CLocale();
  if (cLocale == static_cast<locale_t>(nullptr)) {
    return false;
  }
  const std::string terminated(text);  // strtod reads up to a NUL
  char* stop = nullptr;
  const double converted = strtod_l(terminated.c_str(), &stop, cLocale);
  if (stop != terminated.c_str() + terminated.size() || std::isinf(converted)) {
    return false;
  }
  number = converted;
  return true;
}

// Converts text, which must hold a complete decimal number (optional minus sign, digits with
// at most one decimal point, optional exponent), to the nearest double. Overflow fails; a
// number too small to represent becomes 0 or a subnormal value. No locale takes part.
bool DecimalToDouble(std::string_view text, double& number) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  if (error == std::errc() && stop == end) {
    return true;
  }
  // from_chars refuses underflow and overflow alike; strtod tells them apart.
#endif
  return CLocaleStrtod(text, number);
}

// value in printf's %.*g form with precision significant digits, in the classic locale.
std::string GeneralText(double value, int precision) {
  std::ostringstream text;
  text.imbue(std::locale::classic());
  text.precision(precision);
  text << value;
  return text.str();
}

}  // namespace

bool CanHoldName(std::string_view name) {
  return !name.empty() && name.front() != kCommentStart &&
         std::none_of(name.begin(), name.end(), IsWhiteSpace);
}

const char* TypeKeyword(PARAM_TYPE type) {
  switch (type) {
    case PARAM_INTEGER:
      return "int";
    case PARAM_DOUBLE:
      return "double";
    case PARAM_STRING:
      return "string";
    default:
      return type == PARAM_BOOL ? "bool" : "";
  }
}

std::size_t IntegerTextEnd(std::string_view token) {
  std::size_t pos = 0;
  SkipSign(token, pos);
  return SkipDigits(token, pos) ? pos : std::string_view::npos;
}

bool ReadInteger(std::string_view token, int& number) {
  std::size_t pos = SkipWhiteSpace(token, 0);
  const bool negative = pos < token.size() && token[pos] == '-';
  SkipSign(token, pos);
  if (pos == token.size() || !IsDigit(token[pos])) {
    return false;
  }
  // The magnitude is compared with the limit after each digit, so it never exceeds it by more
  // than one digit's worth and cannot overflow.
  const long long limit = negative ? -static_cast<long long>(std::numeric_limits<int>::min())
                                   : std::numeric_limits<int>::max();
  long long magnitude = 0;
  for (; pos < token.size() && IsDigit(token[pos]); ++pos) {
    magnitude = magnitude * 10 + (token[pos] - '0');
    if (magnitude > limit) {
      return false;
    }
  }
  number = static_cast<int>(negative ? -magnitude : magnitude);
  return true;
}

READ_REASON ReadStrictInteger(std::string_view token, int& number, std::size_t& at) {
  int read = 0;
  const std::size_t end = IntegerTextEnd(token);
  const READ_REASON reason =
      StrictFault(token, end, end == token.size() && ReadInteger(token, read), at);
  if (reason == REASON_NONE) {
    number = read;
  }
  return reason;
}

std::string IntegerText(int value) { return std::to_string(value); }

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

bool ReadDouble(std::string_view token, double& number) {
  // The characters that extraction takes as the number: sign, digits, one decimal point, and
  // an exponent once a digit was seen. All of them must convert, so a missing mantissa or
  // missing exponent digits fail.
  const std::size_t pos = SkipWhiteSpace(token, 0);
  // from_chars takes a minus sign but no plus sign
  const std::size_t begin = pos < token.size() && token[pos] == '+' ? pos + 1 : pos;
  const std::size_t end = DoubleTextEnd(token, pos);
  if (end == std::string_view::npos) {
    return false;
  }
  return DecimalToDouble(token.substr(begin, end - begin), number);
}

READ_REASON ReadStrictDouble(std::string_view token, double& number, std::size_t& at) {
  double read = 0.0;
  const std::size_t end = DoubleTextEnd(token, 0);
  const READ_REASON reason =
      StrictFault(token, end, end == token.size() && ReadDouble(token, read), at);
  if (reason == REASON_NONE) {
    number = read;
  }
  return reason;
}

bool CanHoldDouble(double value) { return std::isfinite(value); }

// The search for the fewest digits starts at six for a normal double: one that reads back from
// fewer digits reads back from six with the same digits, which %g lays out as it lays out
// six, 30 rather than 3e+01. Only a subnormal double, of fewer significant bits, may need
// fewer digits than six to be written in the fewest.
std::string DoubleText(double value) {
  if (std::isnan(value)) {
    return "nan";
  }
  if (std::isinf(value)) {
    return value < 0 ? "-inf" : "inf";
  }
  constexpr int kMostDigits = std::numeric_limits<double>::max_digits10;
  std::string text;
  for (int digits = std::fpclassify(value) == FP_SUBNORMAL ? 1 : 6; digits <= kMostDigits;
       ++digits) {
    text = GeneralText(value, digits);
    double back = 0.0;
    if (ReadDouble(text, back) && back == value) {
      break;
    }
  }
  return text;
}

READ_REASON ReadQuotedValue(std::string_view text, std::string& value, std::size_t& end,
                            std::size_t& at) {
  at = 0;
  if (text.empty() || text.front() != '"') {
    return REASON_UNTERMINATED_QUOTE;
  }
  value.clear();
  std::size_t pos = 1;
  while (pos < text.size()) {
    const char c = text[pos];
    if (c == '"') {
      end = pos + 1;
      return REASON_NONE;
    }
    if (c == '\\') {
      if (pos + 1 == text.size() || (text[pos + 1] != '"' && text[pos + 1] != '\\')) {
        at = pos;
        return REASON_BAD_ESCAPE;
      }
      ++pos;
    }
    value += text[pos];
    ++pos;
  }
  return REASON_UNTERMINATED_QUOTE;
}

bool UnquoteValue(std::string_view text, std::string& value) {
  std::size_t end = 0;
  std::size_t at = 0;
  return ReadQuotedValue(text, value, end, at) == REASON_NONE &&
         SkipWhiteSpace(text, end) == text.size();
}

bool CanHoldString(std::string_view value) { return value.find('\n') == std::string_view::npos; }

std::string StringText(const std::string& value) {
  const bool plain = !value.empty() && std::none_of(value.begin(), value.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte <= ' ' || byte == 0x7F || c == kCommentStart || c == '"' || c == '\\';
  });
  if (plain) {
    return value;
  }
  std::string quoted = "\"";
  for (const char c : value) {
    if (c == '"' || c == '\\') {
      quoted += '\\';
    }
    quoted += c;
  }
  return quoted + '"';
}

}  // namespace zel::zellib::internal
