// SPDX-License-Identifier: MIT
// The rules of values in the configuration file format, in one place: what separates tokens
// and starts a comment, which names a line can hold, the type keywords, the bool words, the
// number forms and quoted strings. Each kind is read and written side by side, so that the
// text a writing function gives reads back, by the reading function beside it, to the same
// value; what no line of the format can hold, a predicate says. The reader, the settings and
// the fault wording take their rules from here. Internal to the library; pure functions, safe
// from any number of threads; only the functions that return a std::string allocate.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "zelconfig.h"
#include "zelreadfailure.h"

namespace zel::zellib::internal {

// Tokens and names.

// White space between tokens: what the classic locale counts as space (blank, \t \n \v \f \r).
inline bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The position of the first byte of text from pos on that is not white space, or its end.
inline std::size_t SkipWhiteSpace(std::string_view text, std::size_t pos) {
  while (pos < text.size() && IsWhiteSpace(text[pos])) {
    ++pos;
  }
  return pos;
}

// With comments on, a token that starts with this byte starts a comment that runs to the end
// of the line.
constexpr char kCommentStart = '#';

// Whether a line of the forgiving format reads name as the name token of a line: one or more
// bytes, none of them white space, the first not kCommentStart. Any other byte may stand in
// it: quotes, '=', control and non-ASCII bytes.
bool CanHoldName(std::string_view name);

// Type keywords.

// The keyword of a declared type (int, double, string, bool), or empty for another type.
const char* TypeKeyword(PARAM_TYPE type);

// Whether a line that starts with word has a type keyword. "bool" counts whether or not bool
// values are on, so that a line that starts with it is never taken for a name and a value.
inline bool IsTypeKeyword(std::string_view word) {
  return word == "int" || word == "double" || word == "string" || word == "bool";
}

// The type that a line's type keyword sets, and the word the messages use for it; null, with
// type untouched, for a word the reader does not take. Inline and compared with each literal
// in turn, which the compiler turns into a length test and a few byte compares: every line of
// a read passes here.
inline const char* KeywordType(std::string_view keyword, bool boolValues, PARAM_TYPE& type) {
  if (keyword == "int") {
    type = PARAM_INTEGER;
    return "integer";
  }
  if (keyword == "double") {
    type = PARAM_DOUBLE;
    return "double";
  }
  if (keyword == "string") {
    type = PARAM_STRING;
    return "string";
  }
  if (keyword == "bool" && boolValues) {
    type = PARAM_BOOL;
    return "bool";
  }
  return nullptr;
}

// Bool words.

// true for true, yes, on, 1; false for false, no, off, 0; none for anything else ("TRUE").
inline std::optional<bool> ReadBool(std::string_view word) {
  if (word == "true" || word == "yes" || word == "on" || word == "1") {
    return true;
  }
  if (word == "false" || word == "no" || word == "off" || word == "0") {
    return false;
  }
  return std::nullopt;
}

// A bool as it is written: true or false.
inline const char* BoolText(bool value) { return value ? "true" : "false"; }

// Integers.

// The end of the characters of an integer that start token: an optional sign (+ or -) and one
// or more decimal digits; npos when no digit is there.
std::size_t IntegerTextEnd(std::string_view token);

// The classic conversion: the integer that token starts with after white space, whatever
// follows it. False, with number untouched, when no integer starts token or it lies outside
// the range of int.
bool ReadInteger(std::string_view token, int& number);

// Token as an integer and nothing else, the characters of IntegerTextEnd: REASON_NONE with number
// set; else, number untouched, REASON_NOT_A_NUMBER (no integer starts token),
// REASON_TRAILING_CHARACTERS (something follows it; at is where) or REASON_OUT_OF_RANGE.
READ_REASON ReadStrictInteger(std::string_view token, int& number, std::size_t& at);

// An integer in decimal, with a minus sign when negative: what ReadStrictInteger reads back.
std::string IntegerText(int value);

// Doubles.

// The end of the double's characters that start at pos of token: an optional sign, digits with
// at most one decimal point and at least one digit, then optionally e or E, an optional sign
// and one or more digits (an exponent is taken only once a mantissa digit was seen). npos when
// no mantissa digit, or no exponent digit after e, is there.
std::size_t DoubleTextEnd(std::string_view token, std::size_t pos);

// The classic conversion: the double that token starts with after white space, whatever
// follows it, to the nearest double, whatever the program's locale. False, with number
// untouched, when no double starts token or it overflows; a number too small to represent
// becomes 0 or a subnormal value.
bool ReadDouble(std::string_view token, double& number);

// As ReadStrictInteger, for a double: the characters of DoubleTextEnd (5, 5., .5, 2.50, -1e3).
READ_REASON ReadStrictDouble(std::string_view token, double& number, std::size_t& at);

// Whether a line can hold value: whether it is finite. No text reads back to inf or nan.
bool CanHoldDouble(double value);

// A finite double with the fewest significant digits that ReadStrictDouble reads back to the
// same double (5e-324 for the least subnormal), laid out as printf's %g lays out six digits
// or more: 30, 0.1, 1e-07, 1e+06, 1234567. inf, -inf or nan for a value that is not finite.
// Independent of the program's locale.
std::string DoubleText(double value);

// Strings.

// text starts at the opening quote. Sets value to the bytes between the quotes with the escapes
// (\" and \\) resolved, end to the position just after the closing quote, and returns
// REASON_NONE. Else returns what is wrong, with at set to where it starts:
// REASON_UNTERMINATED_QUOTE at the opening quote (0) when the quote is not closed,
// REASON_BAD_ESCAPE at the backslash that stands before anything other than " or \ (or ends
// the text); value and end then mean nothing.
READ_REASON ReadQuotedValue(std::string_view text, std::string& value, std::size_t& end,
                            std::size_t& at);

// As ReadQuotedValue, and only white space may follow the closing quote: true when the value
// reads and nothing else does.
bool UnquoteValue(std::string_view text, std::string& value);

// Whether a line can hold value as the value of a string line: whether it holds no line feed,
// which ends every line.
bool CanHoldString(std::string_view value);

// value as the value of a string line: as it is, or in double quotes with " and \ escaped when
// it is empty or holds white space, a control byte, '#', a quote or a backslash. A line reads
// it back to value when CanHoldString says it can hold it.
std::string StringText(const std::string& value);

}  // namespace zel::zellib::internal
