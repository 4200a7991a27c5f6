// SPDX-License-Identifier: MIT
#include "zelreadcfg.h"

#include <atomic>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>
#include <system_error>
#if defined(__APPLE__)
#include <xlocale.h>
#endif

#include "zelconfigaccess.h"
#include "zellinereader.h"
#include "zelnameindex.h"

namespace zel::zellib {

using internal::ZELConfigAccess;
using internal::ZELLineReader;
using internal::ZELNewestEntries;

namespace {

// White space between tokens: what the classic locale counts as space (blank, \t \n \v \f \r).
bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSign(char c) { return c == '-' || c == '+'; }

std::size_t SkipWhiteSpace(std::string_view text, std::size_t pos) {
  while (pos < text.size() && IsWhiteSpace(text[pos])) {
    ++pos;
  }
  return pos;
}

// Moves pos over the run of digits of token that starts there; true when there was one.
bool SkipDigits(std::string_view token, std::size_t& pos) {
  const std::size_t begin = pos;
  while (pos < token.size() && IsDigit(token[pos])) {
    ++pos;
  }
  return pos > begin;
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

// Finds the token that starts at or after pos, sets token to it and moves pos behind it.
bool NextToken(std::string_view line, std::size_t& pos, std::string_view& token) {
  const std::size_t begin = SkipWhiteSpace(line, pos);
  if (begin == line.size()) {
    return false;
  }
  pos = begin + 1;
  while (pos < line.size() && !IsWhiteSpace(line[pos])) {
    ++pos;
  }
  token = line.substr(begin, pos - begin);
  return true;
}

// The three tokens of a line, as views into it.
struct Tokens {
  std::string_view type;
  std::string_view name;
  std::string_view value;
};

// Splits line into exactly three white-space separated tokens.
bool SplitLine(std::string_view line, Tokens& tokens) {
  std::size_t pos = 0;
  return NextToken(line, pos, tokens.type) && NextToken(line, pos, tokens.name) &&
         NextToken(line, pos, tokens.value) && SkipWhiteSpace(line, pos) == line.size();
}

bool IsSkipped(std::string_view line) { return line.empty() || line.front() == '#'; }

bool HasValue(const ZELNewestEntries& entries) {
  return entries.integerParameter != nullptr || entries.doubleParameter != nullptr ||
         entries.stringParameter != nullptr;
}

bool ConvertIntegerText(std::string_view token, int& number) {
  std::size_t pos = SkipWhiteSpace(token, 0);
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

bool ConvertDoubleText(std::string_view token, double& number) {
  // Finds the characters that extraction takes as the number: sign, digits, one decimal point,
  // and an exponent once a digit was seen. Extraction then requires all of them to convert, so
  // a missing mantissa or missing exponent digits fail.
  std::size_t pos = SkipWhiteSpace(token, 0);
  std::size_t begin = pos;  // from_chars takes a minus sign but no plus sign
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
  return DecimalToDouble(token.substr(begin, pos - begin), number);
}

// The declared type and the words the messages use for the number types.
template <class Number>
struct NumberTraits;

template <>
struct NumberTraits<int> {
  static constexpr PARAM_TYPE kType = PARAM_INTEGER;
  static constexpr const char* kWord = "integer";
  static bool Convert(std::string_view token, int& number) {
    return ConvertIntegerText(token, number);
  }
  static void Add(ZELConfig& store, ZELNewestEntries& entries, const std::string& name,
                  int value) {
    ZELConfigAccess::AddInteger(store, entries, name, value);
  }
};

template <>
struct NumberTraits<double> {
  static constexpr PARAM_TYPE kType = PARAM_DOUBLE;
  static constexpr const char* kWord = "double";
  static bool Convert(std::string_view token, double& number) {
    return ConvertDoubleText(token, number);
  }
  static void Add(ZELConfig& store, ZELNewestEntries& entries, const std::string& name,
                  double value) {
    ZELConfigAccess::AddDouble(store, entries, name, value);
  }
};

}  // namespace

bool ConvertInteger(const std::string& token, int& number) {
  return ConvertIntegerText(token, number);
}

bool ConvertDouble(const std::string& token, double& number) {
  return ConvertDoubleText(token, number);
}

ZELReadConfig::ZELReadConfig(ZELSubModule* reporter, const std::string& path)
    : module(std::make_unique<ZELModuleConfigReader>(reporter)),
      file(std::make_unique<ZELIStrFile>(path)) {}

ZELReadConfig::~ZELReadConfig() = default;

int ZELReadConfig::Read(ZELConfig* store) {
  if (!file->Open()) {
    return Report(READ_FILE_NOT_FOUND, FileText() + " not found\n");
  }
  // Closes the file on every way out, an exception thrown by an allocation or by a PutMessage
  // override included, so that the next Read opens it afresh.
  struct CloseOnExit {
    ZELIStrFile& file;
    ~CloseOnExit() { file.Close(); }
  } closer{*file};
  return ReadLines(*store);
}

int ZELReadConfig::ReadLines(ZELConfig& store) {
  ZELLineReader lines(*file);
  std::string_view line;
  Scratch scratch;
  while (lines.Next(line)) {
    if (IsSkipped(line)) {
      continue;
    }
    const int result = StoreLine(store, line, scratch);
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
  Tokens tokens;
  if (!SplitLine(line, tokens)) {
    return false;
  }
  type = tokens.type;
  name = tokens.name;
  value = tokens.value;
  return true;
}

// The name's entries are found once and answer whether it is declared and whether it holds a
// value; the value is added to them without a second lookup.
int ZELReadConfig::StoreLine(ZELConfig& store, std::string_view line, Scratch& scratch) {
  Tokens tokens;
  if (!SplitLine(line, tokens)) {
    return Report(READ_PARSE_ERROR, FileText() + ". String: " + std::string(line) + '\n');
  }
  ZELNewestEntries* const entries = ZELConfigAccess::Find(store, tokens.name, scratch.cursor);
  if (entries == nullptr || entries->parameter == nullptr) {
    return Report(READ_UNDECLARED_NAME, NameText(tokens.name));
  }
  if (HasValue(*entries)) {
    return Report(READ_VALUE_EXISTS, NameText(tokens.name));
  }
  // The new entry takes its name from the line, which is at hand, not from the declaration.
  scratch.name = tokens.name;
  if (tokens.type == "int") {
    return StoreNumber<int>(store, *entries, scratch.name, tokens.value);
  }
  if (tokens.type == "double") {
    return StoreNumber<double>(store, *entries, scratch.name, tokens.value);
  }
  if (tokens.type == "string") {
    return StoreString(store, *entries, scratch.name, tokens.value, scratch.value);
  }
  return Report(READ_UNKNOWN_TYPE,
                FileText() + ". Parameter type `" + std::string(tokens.type) + "`\n");
}

template <class Number>
int ZELReadConfig::StoreNumber(ZELConfig& store, ZELNewestEntries& entries,
                               const std::string& name, std::string_view value) const {
  using Traits = NumberTraits<Number>;
  if (entries.parameter->GetType() != Traits::kType) {
    return Report(READ_TYPE_MISMATCH, WrongTypeText(name, Traits::kWord));
  }
  Number number{};
  if (!Traits::Convert(value, number)) {
    return Report(READ_BAD_VALUE, FileText() + ". Parameter name `" + name + "` Value `" +
                                            std::string(value) + "` is not " + Traits::kWord +
                                            ".\n");
  }
  Traits::Add(store, entries, name, number);
  return READ_OK;
}

int ZELReadConfig::StoreString(ZELConfig& store, ZELNewestEntries& entries,
                               const std::string& name, std::string_view value,
                               std::string& text) const {
  if (entries.parameter->GetType() != PARAM_STRING) {
    return Report(READ_TYPE_MISMATCH, WrongTypeText(name, "string"));
  }
  text = value;
  ZELConfigAccess::AddString(store, entries, name, text);
  return READ_OK;
}

int ZELReadConfig::Report(int code, const std::string& text) const {
  module->ErrorMessage(code, text, nullptr);
  return code;
}

std::string ZELReadConfig::FileText() const { return "File " + file->GetFileName(); }

std::string ZELReadConfig::NameText(std::string_view name) const {
  return FileText() + ". Parameter name `" + std::string(name) + "`\n";
}

std::string ZELReadConfig::WrongTypeText(std::string_view name, const char* keywordType) const {
  return FileText() + ". Parameter name `" + std::string(name) + "` must be not " +
         keywordType + ".\n";
}

}  // namespace zel::zellib
