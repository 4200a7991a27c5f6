// SPDX-License-Identifier: MIT
#include "zelreadcfg.h"

#include <charconv>
#include <limits>
#include <locale>
#include <sstream>
#include <string_view>
#include <system_error>

namespace zel::zellib {

namespace {

// White space between tokens: what the classic locale counts as space (blank, \t \n \v \f \r).
bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSign(char c) { return c == '-' || c == '+'; }

std::string::size_type SkipWhiteSpace(const std::string& text, std::string::size_type pos) {
  while (pos < text.size() && IsWhiteSpace(text[pos])) {
    ++pos;
  }
  return pos;
}

// Moves pos over the run of digits of token that starts there; true when there was one.
bool SkipDigits(const std::string& token, std::string::size_type& pos) {
  const std::string::size_type begin = pos;
  while (pos < token.size() && IsDigit(token[pos])) {
    ++pos;
  }
  return pos > begin;
}

// Formatted extraction from a string stream in the classic locale: what the conversions below
// reproduce without a stream, and what they fall back on for doubles out of range.
template <class Number>
bool ExtractNumber(const std::string& token, Number& number) {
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

// Finds the token that starts at or after pos, copies it into token and moves pos behind it.
bool NextToken(const std::string& line, std::string::size_type& pos, std::string& token) {
  const std::string::size_type begin = SkipWhiteSpace(line, pos);
  if (begin == line.size()) {
    return false;
  }
  pos = begin + 1;
  while (pos < line.size() && !IsWhiteSpace(line[pos])) {
    ++pos;
  }
  token.assign(line, begin, pos - begin);
  return true;
}

bool IsSkipped(const std::string& line) { return line.empty() || line.front() == '#'; }

// The declared type and the words the messages use for the number types.
template <class Number>
struct NumberTraits;

template <>
struct NumberTraits<int> {
  static constexpr PARAM_TYPE kType = PARAM_INTEGER;
  static constexpr const char* kWord = "integer";
  static bool Convert(const std::string& token, int& number) {
    return ConvertInteger(token, number);
  }
  static void Add(ZELConfig& store, const std::string& name, int value) {
    store.AddIntegerParameter(name, value);
  }
};

template <>
struct NumberTraits<double> {
  static constexpr PARAM_TYPE kType = PARAM_DOUBLE;
  static constexpr const char* kWord = "double";
  static bool Convert(const std::string& token, double& number) {
    return ConvertDouble(token, number);
  }
  static void Add(ZELConfig& store, const std::string& name, double value) {
    store.AddDoubleParameter(name, value);
  }
};

}  // namespace

bool ConvertInteger(const std::string& token, int& number) {
  std::string::size_type pos = SkipWhiteSpace(token, 0);
  const bool negative = pos < token.size() && token[pos] == '-';
  if (pos < token.size() && IsSign(token[pos])) {
    ++pos;
  }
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

bool ConvertDouble(const std::string& token, double& number) {
  // Finds the characters that extraction takes as the number: sign, digits, one decimal point,
  // and an exponent once a digit was seen. Extraction then requires all of them to convert, so
  // a missing mantissa or missing exponent digits fail.
  std::string::size_type pos = SkipWhiteSpace(token, 0);
  std::string::size_type begin = pos;  // from_chars takes a minus sign but no plus sign
  if (pos < token.size() && IsSign(token[pos])) {
    begin = token[pos] == '+' ? pos + 1 : pos;
    ++pos;
  }
  bool mantissa = SkipDigits(token, pos);
  if (pos < token.size() && token[pos] == '.') {
    ++pos;
    mantissa = SkipDigits(token, pos) || mantissa;
  }
  if (!mantissa) {
    return false;
  }
  if (pos < token.size() && (token[pos] == 'e' || token[pos] == 'E')) {
    ++pos;
    if (pos < token.size() && IsSign(token[pos])) {
      ++pos;
    }
    if (!SkipDigits(token, pos)) {
      return false;
    }
  }
  double converted = 0.0;
  const char* const end = token.data() + pos;
  const auto [stop, error] = std::from_chars(token.data() + begin, end, converted);
  if (error == std::errc() && stop == end) {
    number = converted;
    return true;
  }
  // Out of range: extraction refuses an overflow but keeps what an underflow gives.
  return ExtractNumber(token, number);
}

ZELReadConfig::ZELReadConfig(ZELSubModule* reporter, const std::string& path)
    : module(std::make_unique<ZELModuleConfigReader>(reporter)),
      file(std::make_unique<ZELIStrFile>(path)) {}

ZELReadConfig::~ZELReadConfig() = default;

int ZELReadConfig::Read(ZELConfig* store) {
  if (!file->Open()) {
    return Report(READ_FILE_NOT_FOUND, FileText() + " not found\n");
  }
  const int result = ReadLines(*store);
  file->Close();
  return result;
}

int ZELReadConfig::ReadLines(ZELConfig& store) {
  std::string line;
  Tokens tokens;
  while (file->GetStr(line)) {
    if (IsSkipped(line)) {
      continue;
    }
    const int result = StoreLine(store, line, tokens);
    if (result != READ_OK) {
      return result;
    }
  }
  // A read that stopped short of the end (a directory, an I/O error) must not pass for a
  // complete file: it is reported like a file that cannot be read at all.
  if (!file->IfEndOfFile()) {
    return Report(READ_FILE_NOT_FOUND, FileText() + " not found\n");
  }
  return READ_OK;
}

bool ZELReadConfig::ParseLine(const std::string& line, std::string& type, std::string& name,
                              std::string& value) const {
  std::string::size_type pos = 0;
  return NextToken(line, pos, type) && NextToken(line, pos, name) &&
         NextToken(line, pos, value) && SkipWhiteSpace(line, pos) == line.size();
}

int ZELReadConfig::StoreLine(ZELConfig& store, const std::string& line, Tokens& tokens) {
  const std::string& type = tokens.type;
  const std::string& name = tokens.name;
  const std::string& value = tokens.value;
  if (!ParseLine(line, tokens.type, tokens.name, tokens.value)) {
    return Report(READ_PARSE_ERROR, FileText() + ". String: " + line + '\n');
  }
  const ZELParameter* declaration = store.FindParameter(name);
  if (declaration == nullptr) {
    return Report(READ_UNDECLARED_NAME, NameText(name));
  }
  if (store.IfExistsParameter(name)) {
    return Report(READ_VALUE_EXISTS, NameText(name));
  }
  // As a view, each keyword test is a length check and an inlined compare of a few bytes.
  const std::string_view keyword = type;
  if (keyword == "int") {
    return StoreNumber<int>(store, *declaration, name, value);
  }
  if (keyword == "double") {
    return StoreNumber<double>(store, *declaration, name, value);
  }
  if (keyword == "string") {
    return StoreString(store, *declaration, name, value);
  }
  return Report(READ_UNKNOWN_TYPE, FileText() + ". Parameter type `" + type + "`\n");
}

template <class Number>
int ZELReadConfig::StoreNumber(ZELConfig& store, const ZELParameter& declaration,
                               const std::string& name, const std::string& value) const {
  using Traits = NumberTraits<Number>;
  if (declaration.GetType() != Traits::kType) {
    return Report(READ_TYPE_MISMATCH, WrongTypeText(name, Traits::kWord));
  }
  Number number{};
  if (!Traits::Convert(value, number)) {
    return Report(READ_BAD_VALUE, FileText() + ". Parameter name `" + name + "` Value `" + value +
                                      "` is not " + Traits::kWord + ".\n");
  }
  Traits::Add(store, name, number);
  return READ_OK;
}

int ZELReadConfig::StoreString(ZELConfig& store, const ZELParameter& declaration,
                               const std::string& name, const std::string& value) const {
  if (declaration.GetType() != PARAM_STRING) {
    return Report(READ_TYPE_MISMATCH, WrongTypeText(name, "string"));
  }
  store.AddStringParameter(name, value);
  return READ_OK;
}

int ZELReadConfig::Report(int code, const std::string& text) const {
  module->ErrorMessage(code, text, nullptr);
  return code;
}

std::string ZELReadConfig::FileText() const { return "File " + file->GetFileName(); }

std::string ZELReadConfig::NameText(const std::string& name) const {
  return FileText() + ". Parameter name `" + name + "`\n";
}

std::string ZELReadConfig::WrongTypeText(const std::string& name, const char* keywordType) const {
  return FileText() + ". Parameter name `" + name + "` must be not " + keywordType + ".\n";
}

}  // namespace zel::zellib
