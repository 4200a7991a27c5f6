// SPDX-License-Identifier: MIT
#include "zelreadcfg.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "zelblockinput.h"
#include "zelconfigaccess.h"
#include "zelfaultwording.h"
#include "zelnodestructor.h"
#include "zellinereader.h"
#include "zelnameindex.h"
#include "zelnamesuggester.h"
#include "zelreadermodule.h"
#include "zelreaderrorwatch.h"
#include "zelvaluerules.h"

namespace zel::zellib {

using internal::IsWhiteSpace;
using internal::SkipWhiteSpace;
using internal::ZELConfigAccess;
using internal::ZELLineReader;
using internal::ZELNewestEntries;
using internal::ZELReaderModule;
using internal::ZELReadErrorWatch;

namespace {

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

// Removes the carriage return that ends line, where one does.
void StripCarriageReturn(std::string_view& line) {
  if (!line.empty() && line.back() == '\r') {
    line.remove_suffix(1);
  }
}

// The tokens of a line one by one, for the formats with comments, quoted values or lines
// without a type keyword, and for telling what is wrong with a line that the classic split
// refused. A quoted value's text goes to unquoted, which its token then views.
class LineTokenizer {
 public:
  LineTokenizer(std::string_view line, const ZELReadOptions& options, std::string& unquoted)
      : line(line), options(options), unquoted(unquoted) {}

  // Sets token to the next token and returns true. With quotedStrings, when quotable and the
  // token starts with a double quote, the token is the quoted value, which may hold white
  // space and '#'; its closing quote must end the token. False at the end of the line, at a
  // comment (with comments, a token that starts with '#') and at a fault.
  bool Next(bool quotable, std::string_view& token) {
    const std::size_t begin = SkipWhiteSpace(line, pos);
    if (begin == line.size()) {
      return false;
    }
    if (options.comments && line[begin] == internal::kCommentStart) {
      comment = true;
      return false;
    }
    if (!quotable || !options.quotedStrings || line[begin] != '"') {
      pos = TokenEnd(line, begin + 1);
      token = line.substr(begin, pos - begin);
      return true;
    }
    std::size_t end = 0;
    std::size_t at = 0;
    const READ_REASON quoteFault =
        internal::ReadQuotedValue(line.substr(begin), unquoted, end, at);
    if (quoteFault != REASON_NONE) {
      return Fail(quoteFault, begin + at);
    }
    pos = begin + end;
    if (pos < line.size() && !IsWhiteSpace(line[pos])) {
      return Fail(REASON_TEXT_AFTER_VALUE, pos);
    }
    token = unquoted;
    return true;
  }

  // True when no token follows the last one taken; false, with the fault, when one does.
  bool AtEnd() {
    std::string_view extra;
    if (Next(false, extra)) {
      return Fail(REASON_TEXT_AFTER_VALUE, static_cast<std::size_t>(extra.data() - line.data()));
    }
    return reason == REASON_NONE;
  }

  // After a Next or AtEnd that returned false: what is wrong and the byte it starts at. A
  // line that ran out of tokens misses a value, which would have stood past its end.
  READ_REASON Reason() const { return reason == REASON_NONE ? REASON_MISSING_VALUE : reason; }
  const char* FaultAt() const {
    return reason == REASON_NONE ? line.data() + line.size() : faultAt;
  }
  // Whether the line ended in a comment.
  bool SawComment() const { return comment; }

 private:
  bool Fail(READ_REASON why, std::size_t at) {
    reason = why;
    faultAt = line.data() + at;
    return false;
  }

  const std::string_view line;
  const ZELReadOptions& options;
  std::string& unquoted;
  std::size_t pos = 0;
  bool comment = false;
  READ_REASON reason = REASON_NONE;
  const char* faultAt = nullptr;
};

// The declared names of store by position, empty where a name has no declaration.
std::vector<std::string_view> DeclaredNames(const ZELConfig& store) {
  const std::size_t count = ZELConfigAccess::NameCount(store);
  std::vector<std::string_view> names(count);
  for (std::size_t position = 0; position < count; ++position) {
    const ZELNewestEntries& entries = ZELConfigAccess::EntriesAt(store, position);
    if (entries.parameter != nullptr) {
      names[position] = entries.Name();
    }
  }
  return names;
}

// The 1-based column of the byte at in line, or 0 when at is not in it (a quoted value's text
// lies outside the line; null is no column). Just past the line's end counts.
std::size_t ColumnOf(std::string_view line, const char* at) {
  if (at == nullptr || at < line.data() || at > line.data() + line.size()) {
    return 0;
  }
  return static_cast<std::size_t>(at - line.data()) + 1;
}

bool HasValue(const ZELNewestEntries& entries) {
  return entries.integerParameter != nullptr || entries.doubleParameter != nullptr ||
         entries.stringParameter != nullptr;
}

// The conversions of the number types, the word the messages use for each, and where a value
// of each goes.
template <class Number>
struct NumberTraits;

template <>
struct NumberTraits<int> {
  static constexpr const char* kWord = "integer";
  static bool Read(std::string_view token, int& number) {
    return internal::ReadInteger(token, number);
  }
  static READ_REASON ReadStrict(std::string_view token, int& number, std::size_t& at) {
    return internal::ReadStrictInteger(token, number, at);
  }
  static std::size_t TextEnd(std::string_view token) { return internal::IntegerTextEnd(token); }
  static void Add(ZELConfig& store, std::size_t position, int value) {
    ZELConfigAccess::AddInteger(store, position, value);
  }
};

template <>
struct NumberTraits<double> {
  static constexpr const char* kWord = "double";
  static bool Read(std::string_view token, double& number) {
    return internal::ReadDouble(token, number);
  }
  static READ_REASON ReadStrict(std::string_view token, double& number, std::size_t& at) {
    return internal::ReadStrictDouble(token, number, at);
  }
  static std::size_t TextEnd(std::string_view token) {
    return internal::DoubleTextEnd(token, 0);
  }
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

// Whether the reader keeps every fault of a read: with allFaults, unless they go to a handler.
bool KeepsEveryFault(const ZELReadOptions& options) {
  return options.allFaults && options.faultHandler == nullptr;
}

}  // namespace

bool ConvertInteger(const std::string& token, int& number) {
  return internal::ReadInteger(token, number);
}

bool ConvertDouble(const std::string& token, double& number) {
  return internal::ReadDouble(token, number);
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
  state.faults.clear();
  state.valueLines.clear();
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
  // The suggester views the store's names, which may be gone after the read.
  struct DropSuggester {
    std::unique_ptr<internal::ZELNameSuggester>& suggester;
    ~DropSuggester() { suggester.reset(); }
  } dropper{state.suggester};
  // The line that set each name stays known after the read, on every way out of it.
  struct KeepValueLines {
    std::vector<std::size_t>& lines;
    std::vector<std::size_t>& kept;
    ~KeepValueLines() { kept.swap(lines); }
  } keeper{scratch.firstLines, state.valueLines};
  const ZELReadOptions& options = scratch.options;
  const bool edited =
      options.skipBlankLines || options.comments || options.boolValues || options.untypedLines;
  // The byte-order mark is handled before the loop, and the line count kept in a register,
  // so that the loop of a classic read does no more than it did before options existed.
  bool more = lines.Next(line);
  if (more && options.skipByteOrderMark) {
    SkipByteOrderMark(line);
  }
  std::size_t lineNumber = 0;
  int firstFault = READ_OK;
  for (; more; more = lines.Next(line)) {
    state.linesRead = ++lineNumber;
    if (options.skipBlankLines) {
      StripCarriageReturn(line);
    }
    if (IsSkipped(line)) {
      continue;
    }
    const int result =
        edited ? StoreEditedLine(store, line, scratch) : StoreLine(store, line, scratch);
    if (result != READ_OK) {
      RecordLineFailure(result, line, store, scratch);
      if (!options.allFaults) {
        return result;
      }
      firstFault = firstFault == READ_OK ? result : firstFault;
    }
  }
  int endFault = READ_OK;
  if (lines.IfLineTooLong()) {
    state.linesRead = lineNumber + 1;
    endFault = LineTooLong(line);
  } else if (!input.IfEndOfFile()) {
    // A read that stopped short of the end (a directory, an I/O error) must not pass for a
    // complete file: it is reported like a file that cannot be read at all.
    endFault = FileFailure(ZELReadErrorWatch::LastError());
  }
  return firstFault != READ_OK ? firstFault : endFault;
}

// The printed line is the same whatever the reason; the failure data tell the reasons apart. A
// failure that the system gave no number for is taken for an input/output error, so that the
// number never reads as "no error".
int ZELReadConfig::FileFailure(int systemError) {
  Report(READ_FILE_NOT_FOUND, FileText() + " not found\n");
  ZELReadFailure failure;
  failure.code = READ_FILE_NOT_FOUND;
  failure.systemError = systemError != 0 ? systemError : EIO;
  failure.reason = REASON_FILE_UNREADABLE;
  KeepFault(std::move(failure));
  return READ_FILE_NOT_FOUND;
}

// The line is not printed: it may be as long as the file, and hold anything. The failure data
// keep the bytes read of it, which are one more than a line may have; the fault starts at the
// first byte past the limit.
int ZELReadConfig::LineTooLong(std::string_view start) {
  const ZELReaderModule& state = State();
  Report(READ_PARSE_ERROR, FileText() + ", line " + std::to_string(state.linesRead) +
                               ". Line longer than " +
                               std::to_string(state.options.maxLineLength) + " bytes\n");
  ZELReadFailure failure;
  failure.code = READ_PARSE_ERROR;
  failure.lineNumber = state.linesRead;
  failure.line = start;
  failure.reason = REASON_LINE_TOO_LONG;
  failure.column = state.options.maxLineLength + 1;
  KeepFault(std::move(failure));
  return READ_PARSE_ERROR;
}

// Runs only on the error path: the declaration of the name, the suggestion and the line that
// set the name first are looked up here rather than on every line.
void ZELReadConfig::RecordLineFailure(int code, std::string_view line, ZELConfig& store,
                                      Scratch& scratch) {
  ZELReadFailure failure;
  failure.code = code;
  failure.lineNumber = State().linesRead;
  failure.line = line;
  failure.type = scratch.type;
  failure.name = scratch.name;
  failure.value = scratch.value;
  failure.reason = scratch.reason;
  failure.column = ColumnOf(line, scratch.faultAt);
  std::size_t cursor = 0;
  const ZELNewestEntries* const entries = ZELConfigAccess::Find(store, scratch.name, cursor);
  if (entries != nullptr && entries->parameter != nullptr) {
    const std::size_t position = cursor - 1;
    failure.declaredType = internal::TypeKeyword(ZELConfigAccess::DeclaredType(store, position));
    if (failure.reason == REASON_SET_TWICE && position < scratch.firstLines.size()) {
      failure.firstLineNumber = scratch.firstLines[position];
    }
  } else if (failure.reason == REASON_UNDECLARED_NAME) {
    // The store declares no name while it is read, so one suggester serves the whole read.
    std::unique_ptr<internal::ZELNameSuggester>& suggester = State().suggester;
    if (suggester == nullptr) {
      suggester = std::make_unique<internal::ZELNameSuggester>(DeclaredNames(store));
    }
    const std::size_t suggested = suggester->Suggest(scratch.name);
    if (suggested != internal::ZELNameSuggester::kNone) {
      failure.suggestion = ZELConfigAccess::EntriesAt(store, suggested).Name();
    }
  }
  scratch.type = scratch.name = scratch.value = std::string_view();
  scratch.reason = REASON_NONE;
  scratch.faultAt = nullptr;
  KeepFault(std::move(failure));
}

void ZELReadConfig::KeepFault(ZELReadFailure&& failure) {
  ZELReaderModule& state = State();
  const ZELReadOptions& options = state.options;
  if (KeepsEveryFault(options)) {
    state.faults.push_back(failure);
  }
  const ZELReadFailure* kept = &failure;  // where the fault stands when handed over
  if (state.failure.code == READ_OK) {
    state.failure = std::move(failure);
    kept = &state.failure;
  }
  if (options.allFaults && options.faultHandler != nullptr) {
    options.faultHandler(*kept, options.faultContext);
  }
}

const ZELReadFailure& ZELReadConfig::GetFailure() const { return State().failure; }

std::size_t ZELReadConfig::GetFaultCount() const {
  const ZELReaderModule& state = State();
  if (KeepsEveryFault(state.options)) {
    return state.faults.size();
  }
  return state.failure.code == READ_OK ? 0 : 1;
}

const ZELReadFailure& ZELReadConfig::GetFault(std::size_t index) const {
  // Never destroyed, so that a reader asked in a static destructor still answers.
  static const internal::ZELNoDestructor<ZELReadFailure> noFault;
  const ZELReaderModule& state = State();
  if (index >= GetFaultCount()) {
    return noFault.Get();
  }
  return KeepsEveryFault(state.options) ? state.faults[index] : state.failure;
}

std::string ZELReadConfig::DescribeFailure(bool showLine) const {
  return internal::WordFault(GetSourceName(), GetFailure(), showLine);
}

std::string ZELReadConfig::DescribeFault(std::size_t index, bool showLine) const {
  return internal::WordFault(GetSourceName(), GetFault(index), showLine);
}

std::string ZELReadConfig::DescribeFault(const ZELReadFailure& fault, bool showLine) const {
  return internal::WordFault(GetSourceName(), fault, showLine);
}

const std::string& ZELReadConfig::GetSourceName() const { return State().source.GetName(); }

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

// Inlined into its callers, as a call per line costs a classic read measurably.
[[gnu::always_inline]] inline int ZELReadConfig::StoreValue(ZELConfig& store,
                                                            std::size_t position, PARAM_TYPE type,
                                                            std::string_view name,
                                                            std::string_view value,
                                                            Scratch& scratch) const {
  int result = READ_OK;
  if (type == PARAM_INTEGER) {
    result = StoreNumber<int>(store, position, name, value, scratch);
  } else if (type == PARAM_DOUBLE) {
    result = StoreNumber<double>(store, position, name, value, scratch);
  } else if (type == PARAM_STRING) {
    result = StoreString(store, position, value);
  } else {
    result = StoreBool(store, position, name, value, scratch);
  }
  if (result == READ_OK) {
    NoteFirstLine(store, position, scratch);
  }
  return result;
}

// The name's entries are found once and answer whether it is declared and whether it holds a
// value; the value is added to them without a second lookup.
// Inlined into its callers, as a call per line costs a classic read measurably.
[[gnu::always_inline]] inline int ZELReadConfig::StoreTyped(ZELConfig& store,
                                                            std::string_view type,
                                                            std::string_view name,
                                                            std::string_view value,
                                                            Scratch& scratch) {
  const ZELNewestEntries* const entries = ZELConfigAccess::Find(store, name, scratch.cursor);
  int result = READ_OK;
  if (entries == nullptr || entries->parameter == nullptr) {
    result = Fault(scratch, READ_UNDECLARED_NAME, REASON_UNDECLARED_NAME, name.data(),
                   NameText(name));
  } else if (HasValue(*entries)) {
    result = Fault(scratch, READ_VALUE_EXISTS, REASON_SET_TWICE, name.data(), NameText(name));
  } else {
    const std::size_t position = scratch.cursor - 1;  // where Find left it: after the name
    PARAM_TYPE keywordType = PARAM_INTEGER;
    const char* const word =
        internal::KeywordType(type, scratch.options.boolValues, keywordType);
    if (word == nullptr) {
      result = Fault(scratch, READ_UNKNOWN_TYPE, REASON_UNKNOWN_KEYWORD, type.data(),
                     LineText() + ". Parameter type `" + std::string(type) + "`\n");
    } else if (ZELConfigAccess::DeclaredType(store, position) != keywordType) {
      result = Fault(scratch, READ_TYPE_MISMATCH, REASON_WRONG_TYPE, type.data(),
                     WrongTypeText(name, word));
    } else {
      result = StoreValue(store, position, keywordType, name, value, scratch);
    }
  }
  if (result != READ_OK) {
    scratch.type = type;
    scratch.name = name;
    scratch.value = value;
  }
  return result;
}

int ZELReadConfig::StoreUntyped(ZELConfig& store, std::string_view name, std::string_view value,
                                Scratch& scratch) {
  const ZELNewestEntries* const entries = ZELConfigAccess::Find(store, name, scratch.cursor);
  int result = READ_OK;
  if (entries == nullptr || entries->parameter == nullptr) {
    result = Fault(scratch, READ_UNDECLARED_NAME, REASON_UNDECLARED_NAME, name.data(),
                   NameText(name));
  } else if (HasValue(*entries)) {
    result = Fault(scratch, READ_VALUE_EXISTS, REASON_SET_TWICE, name.data(), NameText(name));
  } else {
    const std::size_t position = scratch.cursor - 1;
    result = StoreValue(store, position, ZELConfigAccess::DeclaredType(store, position), name,
                        value, scratch);
  }
  if (result != READ_OK) {
    scratch.name = name;
    scratch.value = value;
  }
  return result;
}

int ZELReadConfig::StoreLine(ZELConfig& store, std::string_view line, Scratch& scratch) {
  Tokens tokens;
  // The classic split stays inline in the loop; only a reader with quoted strings calls out.
  const bool split = scratch.options.quotedStrings
                         ? SplitQuotedLine(line, tokens, scratch.unquoted)
                         : SplitLine(line, tokens);
  if (split) {
    return StoreTyped(store, tokens.type, tokens.name, tokens.value, scratch);
  }
  // The split tells only that the line is bad; the tokenizer finds what is wrong and where.
  LineTokenizer tokenizer(line, scratch.options, scratch.unquoted);
  std::string_view value;
  const bool quotable = tokenizer.Next(false, scratch.type) &&
                        tokenizer.Next(false, scratch.name) && scratch.type == "string";
  if (tokenizer.Reason() == REASON_MISSING_VALUE && tokenizer.Next(quotable, value)) {
    tokenizer.AtEnd();
  }
  return ParseFault(scratch, line, tokenizer.Reason(), tokenizer.FaultAt());
}

// A line of a type keyword, a name and a value; or, with untypedLines, a line whose first
// token is no type keyword, taken for a name and a value when the name is declared or the
// line has two tokens.
int ZELReadConfig::StoreEditedLine(ZELConfig& store, std::string_view line, Scratch& scratch) {
  const ZELReadOptions& options = scratch.options;
  LineTokenizer tokenizer(line, options, scratch.unquoted);
  std::string_view first;
  std::string_view second;
  std::string_view third;
  if (!tokenizer.Next(false, first)) {
    if (tokenizer.SawComment() || options.skipBlankLines) {
      return READ_OK;
    }
    return ParseFault(scratch, line, tokenizer.Reason(), tokenizer.FaultAt());
  }
  const bool untyped = options.untypedLines && !internal::IsTypeKeyword(first);
  if (untyped) {
    std::size_t cursor = scratch.cursor;
    const ZELNewestEntries* const entries = ZELConfigAccess::Find(store, first, cursor);
    if (entries != nullptr && entries->parameter != nullptr) {
      const bool quotable = ZELConfigAccess::DeclaredType(store, cursor - 1) == PARAM_STRING;
      if (!tokenizer.Next(quotable, second) || !tokenizer.AtEnd()) {
        scratch.name = first;
        return ParseFault(scratch, line, tokenizer.Reason(), tokenizer.FaultAt());
      }
      return StoreUntyped(store, first, second, scratch);
    }
  }
  const bool typed = tokenizer.Next(false, second) &&
                     tokenizer.Next(options.quotedStrings && first == "string", third);
  if (typed && tokenizer.AtEnd()) {
    return StoreTyped(store, first, second, third, scratch);
  }
  if (untyped && tokenizer.Reason() == REASON_MISSING_VALUE && !second.empty() &&
      third.empty()) {
    return StoreUntyped(store, first, second, scratch);  // an undeclared name
  }
  scratch.type = first;
  scratch.name = second;
  return ParseFault(scratch, line, tokenizer.Reason(), tokenizer.FaultAt());
}

template <class Number>
int ZELReadConfig::StoreNumber(ZELConfig& store, std::size_t position, std::string_view name,
                               std::string_view value, Scratch& scratch) const {
  using Traits = NumberTraits<Number>;
  Number number{};
  std::size_t at = 0;
  READ_REASON reason = REASON_NONE;
  if (scratch.options.strictNumbers) {
    reason = Traits::ReadStrict(value, number, at);
  } else if (!Traits::Read(value, number)) {
    // The classic conversion ignores what follows the number: it fails only without one, or
    // out of range.
    reason = Traits::TextEnd(value) == std::string_view::npos ? REASON_NOT_A_NUMBER
                                                               : REASON_OUT_OF_RANGE;
  }
  if (reason == REASON_NONE) {
    Traits::Add(store, position, number);
    return READ_OK;
  }
  return Fault(scratch, READ_BAD_VALUE, reason, value.data() + at,
               LineText() + ". Parameter name `" + std::string(name) + "` Value `" +
                   std::string(value) + "` is not " + Traits::kWord + ".\n");
}

int ZELReadConfig::StoreString(ZELConfig& store, std::size_t position,
                               std::string_view value) const {
  ZELConfigAccess::AddString(store, position, value);
  return READ_OK;
}

int ZELReadConfig::StoreBool(ZELConfig& store, std::size_t position, std::string_view name,
                             std::string_view value, Scratch& scratch) const {
  const std::optional<bool> truth = internal::ReadBool(value);
  if (!truth) {
    return Fault(scratch, READ_BAD_VALUE, REASON_NOT_A_BOOL, value.data(),
                 LineText() + ". Parameter name `" + std::string(name) + "` Value `" +
                     std::string(value) + "` is not bool.\n");
  }
  ZELConfigAccess::AddInteger(store, position, *truth ? 1 : 0);
  return READ_OK;
}

void ZELReadConfig::NoteFirstLine(const ZELConfig& store, std::size_t position,
                                  Scratch& scratch) const {
  if (position >= scratch.firstLines.size()) {
    scratch.firstLines.resize(ZELConfigAccess::NameCount(store));
  }
  scratch.firstLines[position] = State().linesRead;
}

int ZELReadConfig::Fault(Scratch& scratch, int code, READ_REASON reason, const char* at,
                         const std::string& text) const {
  scratch.reason = reason;
  scratch.faultAt = at;
  return Report(code, text);
}

int ZELReadConfig::ParseFault(Scratch& scratch, std::string_view line, READ_REASON reason,
                              const char* at) const {
  return Fault(scratch, READ_PARSE_ERROR, reason, at,
               LineText() + ". String: " + std::string(line) + '\n');
}

// Prints only the first fault of a read, and nothing when silent.
int ZELReadConfig::Report(int code, const std::string& text) const {
  const ZELReaderModule& state = State();
  if (!state.options.silent && state.failure.code == READ_OK) {
    module->ErrorMessage(code, text, nullptr);
  }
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
