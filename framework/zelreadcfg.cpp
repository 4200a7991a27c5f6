// SPDX-License-Identifier: MIT
#include "zelreadcfg.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <utility>
#if defined(__APPLE__)
#include <xlocale.h>
#endif

#include "zelblockinput.h"
#include "zelconfigaccess.h"
#include "zellinereader.h"
#include "zelnameindex.h"
#include "zelquotedvalue.h"
#include "zelreadermodule.h"
#include "zelreaderrorwatch.h"
#include "zelstrictnumber.h"

namespace zel::zellib {

using internal::ZELConfigAccess;
using internal::ZELLineReader;
using internal::ZELNewestEntries;
using internal::ZELReaderModule;
using internal::ZELReadErrorWatch;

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

// The position of the first white space in text from pos on, or the end of text. Where the
// machine stores the lowest byte of a word first, eight bytes at a time: a word with no byte
// below '!' holds no white space; in one that has, the lowest flagged byte is the first such
// byte (the borrows of the subtraction only run upwards), and only that byte is looked at.
std::size_t TokenEnd(std::string_view text, std::size_t pos) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  constexpr std::uint64_t kEveryByte = 0x0101010101010101ULL;
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  while (text.size() - pos >= sizeof(std::uint64_t)) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + pos, sizeof word);
    const std::uint64_t belowBang = (word - kEveryByte * '!') & ~word & kHighBits;
    if (belowBang == 0) {
      pos += sizeof word;
      continue;
    }
    pos += static_cast<std::size_t>(__builtin_ctzll(belowBang)) / 8;
    if (IsWhiteSpace(text[pos])) {
      return pos;
    }
    ++pos;  // a control character, part of the token
  }
#endif
  while (pos < text.size() && !IsWhiteSpace(text[pos])) {
    ++pos;
  }
  return pos;
}

// Finds the token that starts at or after pos, sets token to it and moves pos behind it.
bool NextToken(std::string_view line, std::size_t& pos, std::string_view& token) {
  const std::size_t begin = SkipWhiteSpace(line, pos);
  if (begin == line.size()) {
    return false;
  }
  pos = TokenEnd(line, begin + 1);
  token = std::string_view(line.data() + begin, pos - begin);
  return true;
}

// The three tokens of a line, as views into it.
struct Tokens {
  std::string_view type;
  std::string_view name;
  std::string_view value;
};

// Splits line into exactly three white-space separated tokens. Inlined into the reader's loop
// whatever the number of its callers: a call per line costs a classic read measurably.
[[gnu::always_inline]] inline bool SplitLine(std::string_view line, Tokens& tokens) {
  std::size_t pos = 0;
  return NextToken(line, pos, tokens.type) && NextToken(line, pos, tokens.name) &&
         NextToken(line, pos, tokens.value) && SkipWhiteSpace(line, pos) == line.size();
}

// Splits line as SplitLine does, except that the value of a "string" line that starts with a
// double quote runs to its closing quote; its text, the escapes resolved, goes to unquoted,
// which the value token then views.
bool SplitQuotedLine(std::string_view line, Tokens& tokens, std::string& unquoted) {
  std::size_t pos = 0;
  if (!NextToken(line, pos, tokens.type) || !NextToken(line, pos, tokens.name)) {
    return false;
  }
  const std::size_t valueBegin = SkipWhiteSpace(line, pos);
  if (tokens.type != "string" || valueBegin == line.size() || line[valueBegin] != '"') {
    return NextToken(line, pos, tokens.value) && SkipWhiteSpace(line, pos) == line.size();
  }
  if (!internal::UnquoteValue(line.substr(valueBegin), unquoted)) {
    return false;
  }
  tokens.value = unquoted;
  return true;
}

// Splits line by the format that options give.
bool SplitLine(std::string_view line, const ZELReadOptions& options, Tokens& tokens,
               std::string& unquoted) {
  return options.quotedStrings ? SplitQuotedLine(line, tokens, unquoted)
                               : SplitLine(line, tokens);
}

bool IsSkipped(std::string_view line) { return line.empty() || line.front() == '#'; }

// Removes the UTF-8 byte-order mark from the start of line, where there is one.
void SkipByteOrderMark(std::string_view& line) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (line.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    line.remove_prefix(kByteOrderMark.size());
  }
}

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
  const std::size_t pos = SkipWhiteSpace(token, 0);
  // from_chars takes a minus sign but no plus sign
  const std::size_t begin = pos < token.size() && token[pos] == '+' ? pos + 1 : pos;
  const std::size_t end = internal::DoubleTextEnd(token, pos);
  if (end == std::string_view::npos) {
    return false;
  }
  return DecimalToDouble(token.substr(begin, end - begin), number);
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
  static bool IsStrict(std::string_view token) { return internal::IsStrictInteger(token); }
  static void Add(ZELConfig& store, std::size_t position, int value) {
    ZELConfigAccess::AddInteger(store, position, value);
  }
};

template <>
struct NumberTraits<double> {
  static constexpr PARAM_TYPE kType = PARAM_DOUBLE;
  static constexpr const char* kWord = "double";
  static bool Convert(std::string_view token, double& number) {
    return ConvertDoubleText(token, number);
  }
  static bool IsStrict(std::string_view token) { return internal::IsStrictDouble(token); }
  static void Add(ZELConfig& store, std::size_t position, double value) {
    ZELConfigAccess::AddDouble(store, position, value);
  }
};

// Default options with the first size bytes of given copied over them, at most the whole
// struct: a caller built against an earlier release has only the fields of that release.
ZELReadOptions OptionsPrefix(const ZELReadOptions& given, std::size_t size) {
  static_assert(std::is_trivially_copyable_v<ZELReadOptions> &&
                    std::is_standard_layout_v<ZELReadOptions>,
                "options are copied as bytes");
  ZELReadOptions options;
  std::memcpy(&options, &given, std::min(size, sizeof options));
  return options;
}

}  // namespace

bool ConvertInteger(const std::string& token, int& number) {
  return ConvertIntegerText(token, number);
}

bool ConvertDouble(const std::string& token, double& number) {
  return ConvertDoubleText(token, number);
}

ZELReadConfig::ZELReadConfig(ZELSubModule* reporter, const std::string& path)
    : ZELReadConfig(reporter, path, ZELReadOptions(), sizeof(ZELReadOptions)) {}

ZELReadConfig::ZELReadConfig(ZELSubModule* reporter, const std::string& path,
                             const ZELReadOptions& options, std::size_t optionsSize)
    : ZELReadConfig(reporter, ZELReadSource::Path(path), options, optionsSize) {}

ZELReadConfig::ZELReadConfig(ZELSubModule* reporter, ZELReadSource source)
    : ZELReadConfig(reporter, std::move(source), ZELReadOptions(), sizeof(ZELReadOptions)) {}

ZELReadConfig::ZELReadConfig(ZELSubModule* reporter, ZELReadSource source,
                             const ZELReadOptions& options, std::size_t optionsSize)
    : module(std::make_unique<ZELReaderModule>(reporter, std::move(source),
                                               OptionsPrefix(options, optionsSize))),
      file(State().source.isPath ? std::make_unique<ZELIStrFile>(State().source.name)
                                 : nullptr) {}

ZELReadConfig::~ZELReadConfig() = default;

int ZELReadConfig::Read(ZELConfig* store) {
  ZELReaderModule& state = State();
  state.failure = ZELReadFailure();
  state.linesRead = 0;
  ZELReadErrorWatch::ClearLastError();
  if (file == nullptr) {
    return ReadSource(*store);
  }
  // What the open leaves in errno is why it failed; the caller's value comes back otherwise.
  const int callerError = errno;
  errno = 0;
  if (!file->Open()) {
    return FileFailure(errno);
  }
  errno = callerError;
  // Closes the file on every way out, an exception thrown by an allocation or by a PutMessage
  // override included, so that the next Read opens it afresh.
  struct CloseOnExit {
    ZELIStrFile& file;
    ~CloseOnExit() { file.Close(); }
  } closer{*file};
  internal::ZELFileBlocks blocks(*file);
  return ReadLines(*store, blocks);
}

// A text is read from its start each time. A stream is read from where it stands; one that has
// failed already, or was read to its end by an earlier Read, has no lines to give and is
// reported as a file that cannot be read, with the number of no system error.
int ZELReadConfig::ReadSource(ZELConfig& store) {
  const ZELReadSource& source = State().source;
  if (source.stream == nullptr) {
    internal::ZELTextBlocks blocks(source.text);
    return ReadLines(store, blocks);
  }
  if (source.stream->fail()) {
    return FileFailure(EIO);
  }
  internal::ZELStreamBlocks blocks(*source.stream);
  return ReadLines(store, blocks);
}

int ZELReadConfig::ReadLines(ZELConfig& store, internal::ZELBlockInput& input) {
  ZELReaderModule& state = State();
  const std::size_t maxLength = state.options.maxLineLength == 0
                                    ? ZELLineReader::kNoLimit
                                    : state.options.maxLineLength;
  ZELLineReader lines(input, ZELLineReader::kInitialCapacity, maxLength);
  std::string_view line;
  Scratch scratch;
  scratch.options = state.options;
  // The byte-order mark is handled before the loop, and the line count kept in a register,
  // so that the loop of a classic read does no more than it did before options existed.
  bool more = lines.Next(line);
  if (more && scratch.options.skipByteOrderMark) {
    SkipByteOrderMark(line);
  }
  std::size_t lineNumber = 0;
  for (; more; more = lines.Next(line)) {
    state.linesRead = ++lineNumber;
    if (IsSkipped(line)) {
      continue;
    }
    const int result = StoreLine(store, line, scratch);
    if (result != READ_OK) {
      RecordLineFailure(result, line);
      return result;
    }
  }
  if (lines.IfLineTooLong()) {
    state.linesRead = lineNumber + 1;
    return LineTooLong(line);
  }
  // A read that stopped short of the end (a directory, an I/O error) must not pass for a
  // complete file: it is reported like a file that cannot be read at all.
  if (!input.IfEndOfFile()) {
    return FileFailure(ZELReadErrorWatch::LastError());
  }
  return READ_OK;
}

// The printed line is the same whatever the reason; the failure data tell the reasons apart. A
// failure that the system gave no number for is taken for an input/output error, so that the
// number never reads as "no error".
int ZELReadConfig::FileFailure(int systemError) {
  ZELReadFailure& failure = State().failure;
  failure.code = READ_FILE_NOT_FOUND;
  failure.systemError = systemError != 0 ? systemError : EIO;
  return Report(READ_FILE_NOT_FOUND, FileText() + " not found\n");
}

// The line is not printed: it may be as long as the file, and hold anything. The failure data
// keep the bytes read of it, which are one more than a line may have.
int ZELReadConfig::LineTooLong(std::string_view start) {
  ZELReaderModule& state = State();
  ZELReadFailure& failure = state.failure;
  failure.code = READ_PARSE_ERROR;
  failure.lineNumber = state.linesRead;
  failure.line = start;
  return Report(READ_PARSE_ERROR, FileText() + ", line " + std::to_string(state.linesRead) +
                                      ". Line longer than " +
                                      std::to_string(state.options.maxLineLength) + " bytes\n");
}

// Runs only on the error path, so it splits the line once more rather than have every line
// keep its tokens. A line that is not three tokens gives its first two, where it has them.
void ZELReadConfig::RecordLineFailure(int code, std::string_view line) {
  ZELReaderModule& state = State();
  ZELReadFailure& failure = state.failure;
  failure.code = code;
  failure.lineNumber = state.linesRead;
  failure.line = line;
  Tokens tokens;
  std::string unquoted;
  if (SplitLine(line, state.options, tokens, unquoted)) {
    failure.value = tokens.value;
  } else {
    tokens = Tokens();
    std::size_t pos = 0;
    if (NextToken(line, pos, tokens.type)) {
      NextToken(line, pos, tokens.name);
    }
  }
  failure.type = tokens.type;
  failure.name = tokens.name;
}

const ZELReadFailure& ZELReadConfig::GetFailure() const { return State().failure; }

std::size_t ZELReadConfig::GetLinesRead() const { return State().linesRead; }

const ZELReadOptions& ZELReadConfig::GetOptions() const { return State().options; }

bool ZELReadConfig::ParseLine(const std::string& line, std::string& type, std::string& name,
                              std::string& value) const {
  Tokens tokens;
  std::string unquoted;
  if (!SplitLine(line, State().options, tokens, unquoted)) {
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
  // The classic split stays inline in the loop; only a reader with quoted strings calls out.
  const bool split = scratch.options.quotedStrings
                         ? SplitQuotedLine(line, tokens, scratch.unquoted)
                         : SplitLine(line, tokens);
  if (!split) {
    return Report(READ_PARSE_ERROR, LineText() + ". String: " + std::string(line) + '\n');
  }
  const ZELNewestEntries* const entries =
      ZELConfigAccess::Find(store, tokens.name, scratch.cursor);
  if (entries == nullptr || entries->parameter == nullptr) {
    return Report(READ_UNDECLARED_NAME, NameText(tokens.name));
  }
  if (HasValue(*entries)) {
    return Report(READ_VALUE_EXISTS, NameText(tokens.name));
  }
  const std::size_t position = scratch.cursor - 1;  // where Find left it: after the name found
  if (tokens.type == "int") {
    return StoreNumber<int>(store, position, tokens.name, tokens.value, scratch.options);
  }
  if (tokens.type == "double") {
    return StoreNumber<double>(store, position, tokens.name, tokens.value, scratch.options);
  }
  if (tokens.type == "string") {
    return StoreString(store, position, tokens.name, tokens.value);
  }
  return Report(READ_UNKNOWN_TYPE,
                LineText() + ". Parameter type `" + std::string(tokens.type) + "`\n");
}

template <class Number>
int ZELReadConfig::StoreNumber(ZELConfig& store, std::size_t position, std::string_view name,
                               std::string_view value,
                               const ZELReadOptions& options) const {
  using Traits = NumberTraits<Number>;
  if (ZELConfigAccess::DeclaredType(store, position) != Traits::kType) {
    return Report(READ_TYPE_MISMATCH, WrongTypeText(name, Traits::kWord));
  }
  Number number{};
  if (!Traits::Convert(value, number) || (options.strictNumbers && !Traits::IsStrict(value))) {
    return Report(READ_BAD_VALUE, LineText() + ". Parameter name `" + std::string(name) +
                                      "` Value `" +
                                            std::string(value) + "` is not " + Traits::kWord +
                                            ".\n");
  }
  Traits::Add(store, position, number);
  return READ_OK;
}

int ZELReadConfig::StoreString(ZELConfig& store, std::size_t position, std::string_view name,
                               std::string_view value) const {
  if (ZELConfigAccess::DeclaredType(store, position) != PARAM_STRING) {
    return Report(READ_TYPE_MISMATCH, WrongTypeText(name, "string"));
  }
  ZELConfigAccess::AddString(store, position, value);
  return READ_OK;
}

int ZELReadConfig::Report(int code, const std::string& text) const {
  module->ErrorMessage(code, text, nullptr);
  return code;
}

ZELReaderModule& ZELReadConfig::State() { return static_cast<ZELReaderModule&>(*module); }

const ZELReaderModule& ZELReadConfig::State() const {
  return static_cast<const ZELReaderModule&>(*module);
}

std::string ZELReadConfig::FileText() const { return "File " + State().source.GetName(); }

std::string ZELReadConfig::LineText() const {
  const ZELReaderModule& state = State();
  if (!state.options.lineNumbers) {
    return FileText();
  }
  return FileText() + ", line " + std::to_string(state.linesRead);
}

std::string ZELReadConfig::NameText(std::string_view name) const {
  return LineText() + ". Parameter name `" + std::string(name) + "`\n";
}

std::string ZELReadConfig::WrongTypeText(std::string_view name, const char* keywordType) const {
  return LineText() + ". Parameter name `" + std::string(name) + "` must be not " +
         keywordType + ".\n";
}

}  // namespace zel::zellib
