// SPDX-License-Identifier: MIT
// Fuzz target: arbitrary bytes as a configuration file, read by ZELReadConfig::Read into a fresh
// store that declares three names of each type. The reader's message module hangs under a root
// module of the target's own that collects the lines it would print.
//
// Invariants:
// - Read returns 0..7, never 6 (the file exists and is readable).
// - A failed read prints exactly one line, a successful read none; that line holds one line
//   feed, at its end.
// - Every declared name holds at most one value, only of its declared type: at most one of
//   FindIntegerParameter, FindDoubleParameter and FindStringParameter finds it, and the entry
//   found has no older entry of the same name behind it.
// - Result, printed line and stored values are those of a plain model of the file format
//   (line split at line feeds, '#' comments, three white-space separated tokens, checks in
//   the order shape, declaration, existing value, keyword, declared type, value; numbers by
//   classic-locale extraction). The reader's failure data name the model's bad line: its
//   number, its text and its tokens.
// - Each option's reader agrees with the classic reader on every file that uses nothing the
//   option changes: strict numbers when no int or double value is a number followed by more;
//   quoted strings when no string value starts with a quote; the byte-order mark when the file
//   does not start with one (and when it does, the reader reads as the model reads the rest);
//   line numbers always, but for ", line N" after the path in the printed line.
// - A reader with every option on keeps the invariants of the result, the printed line and
//   the failure data.
// - Each option for files people edit agrees with the classic reader on every file that uses
//   nothing it changes: blank lines when no line is white space only or ends in a carriage
//   return; comments when no token starts with '#'; bool values when no line starts with the
//   keyword bool; lines without a keyword when no line has two tokens or starts with a
//   declared name. A silent reader reads as the classic reader and prints nothing; a reader
//   of all faults prints the same line and keeps the classic failure as its first fault.
// - With every forgiving option, silent and all faults (a store that also declares a bool):
//   nothing is printed, a failure has a reason and every success none, the faults lie in
//   line order, each has a code of 1..7 and a column no further than just past its line, and
//   the first is the failure.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "zelconfig.h"
#include "zelmodule.h"
#include "zelreadcfg.h"
#include "zelreadoptions.h"
#include "zelsubmodule.h"

namespace {

using zel::fuzz::Require;
using zel::zellib::PARAM_DOUBLE;
using zel::zellib::PARAM_INTEGER;
using zel::zellib::PARAM_STRING;
using zel::zellib::PARAM_TYPE;
using zel::zellib::ZELConfig;

struct Declaration {
  const char* name;
  PARAM_TYPE type;
};

// Long names as an application writes them, and short ones the fuzzer finds easily.
const Declaration kDeclarations[] = {
    {"IntValue1", PARAM_INTEGER},   {"IntValue2", PARAM_INTEGER},   {"i", PARAM_INTEGER},
    {"DoubleValue1", PARAM_DOUBLE}, {"DoubleValue2", PARAM_DOUBLE}, {"d", PARAM_DOUBLE},
    {"StringValue1", PARAM_STRING}, {"StringValue2", PARAM_STRING}, {"s", PARAM_STRING},
};

// The root of the module tree: keeps each line instead of writing it to standard output.
class CollectingRoot : public zel::zellib::ZELModule {
 public:
  CollectingRoot() : ZELModule("FuzzRoot", nullptr) {}
  void PutMessage(const std::string& line) const override { lines.push_back(line); }

  mutable std::vector<std::string> lines;
};

// One temporary file for the whole run, rewritten for every input and removed at exit.
class TempFile {
 public:
  TempFile() {
    const char* folder = std::getenv("TMPDIR");
    path = std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") +
           "/zellib-fuzz-readconfig-XXXXXX";
    descriptor = ::mkstemp(path.data());
    Require(descriptor >= 0, "the temporary file can be made");
  }
  ~TempFile() {
    ::close(descriptor);
    ::unlink(path.c_str());
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  // Writes over the old content, then cuts the file to size. Cutting a file to nothing before
  // writing would make some file systems (ext4) flush it to disk at every close.
  void Write(const std::uint8_t* data, std::size_t size) const {
    std::size_t done = 0;
    while (done < size) {
      const ssize_t written =
          ::pwrite(descriptor, data + done, size - done, static_cast<off_t>(done));
      Require(written > 0, "the temporary file can be written");
      done += static_cast<std::size_t>(written);
    }
    Require(::ftruncate(descriptor, static_cast<off_t>(size)) == 0,
            "the temporary file can be cut to size");
  }

  std::string path;

 private:
  int descriptor;
};

// A stored value as the model keeps it; only the member of the entry's type is meaningful.
struct Value {
  PARAM_TYPE type;
  int integer;
  double real;
  std::string text;
};

struct Outcome {
  int code = 0;
  std::string line;  // the printed line, empty on success
  std::map<std::string, Value> values;
  std::size_t lineNumber = 0;       // of the bad line; 0 on success
  std::string badLine;              // the bad line as read
  std::vector<std::string> tokens;  // its white-space separated tokens
};

const char* CodeText(int code) {
  switch (code) {
    case 1:
      return "Parse error:";
    case 2:
      return "Wrong parameter type:";
    case 3:
      return "Parameter not found:";
    case 4:
      return "Parameter exists:";
    case 5:
      return "Wrong parameter value:";
    case 7:
      return "Wrong type:";
    default:
      return "";
  }
}

const Declaration* Declared(const std::string& name) {
  for (const Declaration& declaration : kDeclarations) {
    if (name == declaration.name) {
      return &declaration;
    }
  }
  return nullptr;
}

// The outcome of one line in the model: 0 and the value stored, or an error code and its text.
int ModelLine(const std::string& path, const std::string& line, Outcome& outcome) {
  const std::string file = "File " + path;
  const std::vector<std::string> tokens = zel::fuzz::SplitTokens(line);
  if (tokens.size() != 3) {
    outcome.line = file + ". String: " + line + "\n";
    return 1;
  }
  const std::string& keyword = tokens[0];
  const std::string& name = tokens[1];
  const std::string& token = tokens[2];
  const Declaration* declaration = Declared(name);
  if (declaration == nullptr || outcome.values.count(name) != 0) {
    outcome.line = file + ". Parameter name `" + name + "`\n";
    return declaration == nullptr ? 3 : 4;
  }
  Value value{declaration->type, 0, 0.0, std::string()};
  const char* word = nullptr;
  bool converted = true;
  if (keyword == "int") {
    word = "integer";
    converted = zel::fuzz::ExtractClassic(token, value.integer);
  } else if (keyword == "double") {
    word = "double";
    converted = zel::fuzz::ExtractClassic(token, value.real);
  } else if (keyword == "string") {
    word = "string";
    value.text = token;
  } else {
    outcome.line = file + ". Parameter type `" + keyword + "`\n";
    return 2;
  }
  const PARAM_TYPE wanted = keyword == "int"      ? PARAM_INTEGER
                            : keyword == "double" ? PARAM_DOUBLE
                                                  : PARAM_STRING;
  if (declaration->type != wanted) {
    outcome.line = file + ". Parameter name `" + name + "` must be not " + word + ".\n";
    return 7;
  }
  if (!converted) {
    outcome.line =
        file + ". Parameter name `" + name + "` Value `" + token + "` is not " + word + ".\n";
    return 5;
  }
  outcome.values[name] = value;
  return 0;
}

Outcome Model(const std::string& path, const std::string& content) {
  Outcome outcome;
  std::string::size_type begin = 0;
  std::size_t number = 0;
  while (begin < content.size()) {
    ++number;
    std::string::size_type end = content.find('\n', begin);
    if (end == std::string::npos) {
      end = content.size();
    }
    const std::string line = content.substr(begin, end - begin);
    begin = end + 1;
    if (line.empty() || line[0] == '#') {
      continue;
    }
    outcome.code = ModelLine(path, line, outcome);
    if (outcome.code != 0) {
      outcome.lineNumber = number;
      outcome.badLine = line;
      outcome.tokens = zel::fuzz::SplitTokens(line);
      outcome.line = "ERROR: ZELModuleConfigReader " + std::string(CodeText(outcome.code)) + " " +
                     outcome.line;
      break;
    }
  }
  return outcome;
}

// The entry found for name has no older entry of that name behind it.
template <class Entry>
bool SingleInChain(const Entry* entry, const std::string& name) {
  for (const Entry* older = entry != nullptr ? entry->next : nullptr; older != nullptr;
       older = older->next) {
    if (older->name == name) {
      return false;
    }
  }
  return true;
}

void CheckStore(const ZELConfig& store, const Outcome& expected) {
  for (const Declaration& declaration : kDeclarations) {
    const std::string name = declaration.name;
    const auto* integer = store.FindIntegerParameter(name);
    const auto* real = store.FindDoubleParameter(name);
    const auto* text = store.FindStringParameter(name);
    const int found = (integer != nullptr) + (real != nullptr) + (text != nullptr);
    Require(found <= 1, "a name holds at most one value");
    Require(integer == nullptr || declaration.type == PARAM_INTEGER,
            "an integer value only for an integer name");
    Require(real == nullptr || declaration.type == PARAM_DOUBLE,
            "a double value only for a double name");
    Require(text == nullptr || declaration.type == PARAM_STRING,
            "a string value only for a string name");
    Require(SingleInChain(integer, name) && SingleInChain(real, name) && SingleInChain(text, name),
            "no second entry of a name in its list");

    const auto model = expected.values.find(name);
    Require((found == 1) == (model != expected.values.end()), "the model's names hold values");
    if (model == expected.values.end()) {
      continue;
    }
    const Value& value = model->second;
    Require(integer == nullptr || integer->value == value.integer, "the model's integer value");
    Require(real == nullptr || std::memcmp(&real->value, &value.real, sizeof(double)) == 0,
            "the model's double value");
    Require(text == nullptr || text->value == value.text, "the model's string value");
  }
}

// What one read did: its result, the lines it printed, the store's values and the failure data.
struct Run {
  int code = 0;
  std::vector<std::string> printed;
  std::string values;  // every value of the store, typed, doubles bit for bit
  zel::zellib::ZELReadFailure failure;
  std::size_t linesRead = 0;
};

std::string StoreValues(const ZELConfig& store) {
  std::string text;
  for (const Declaration& declaration : kDeclarations) {
    const std::string name = declaration.name;
    if (const auto* entry = store.FindIntegerParameter(name)) {
      text += name + "=i" + std::to_string(entry->value) + '\n';
    }
    if (const auto* entry = store.FindDoubleParameter(name)) {
      text += name + "=d" + std::string(reinterpret_cast<const char*>(&entry->value),
                                        sizeof entry->value) + '\n';
    }
    if (const auto* entry = store.FindStringParameter(name)) {
      text += name + "=s" + entry->value + '\n';
    }
  }
  return text;
}

// Reads path with a reader of options into a fresh store that is checked against expected
// when it is given. A silent reader hangs under no module tree.
Run ReadWith(const std::string& path, const zel::zellib::ZELReadOptions& options,
             const Outcome* expected) {
  CollectingRoot root;
  zel::zellib::ZELSubModule reporter(&root);
  ZELConfig store;
  for (const Declaration& declaration : kDeclarations) {
    Require(store.AddParameter(declaration.name, declaration.type) == 0, "declarations succeed");
  }
  Run run;
  {
    zel::zellib::ZELReadConfig reader(options.silent ? nullptr : &reporter, path, options);
    run.code = reader.Read(&store);
    run.failure = reader.GetFailure();
    run.linesRead = reader.GetLinesRead();
    Require(reader.GetFaultCount() >= (run.code == 0 ? 0U : 1U), "a failure is a fault");
    Require(options.allFaults || reader.GetFaultCount() == (run.code == 0 ? 0U : 1U),
            "one fault at most without all faults");
  }
  run.printed = root.lines;
  run.values = StoreValues(store);
  if (expected != nullptr) {
    CheckStore(store, *expected);
  }

  Require(run.code >= 0 && run.code <= 7, "the result is 0..7");
  Require(run.code != 6, "a readable file is never reported as not found");
  Require(run.printed.size() == (run.code == 0 || options.silent ? 0U : 1U),
          "one line on failure unless silent, none on success");
  if (!run.printed.empty()) {
    const std::string& line = run.printed.front();
    Require(line.find('\n') == line.size() - 1, "the printed line ends at its only line feed");
  }
  Require(run.failure.code == run.code, "the failure data hold the result");
  Require((run.failure.lineNumber == 0) == (run.code == 0), "a failure names a line");
  Require(run.failure.lineNumber <= run.linesRead, "the bad line is among the lines read");
  Require(run.code != 0 || (run.failure.line.empty() && run.failure.type.empty() &&
                            run.failure.name.empty() && run.failure.value.empty()),
          "a success leaves no failure data");
  return run;
}

bool Same(const Run& a, const Run& b) {
  return a.code == b.code && a.printed == b.printed && a.values == b.values &&
         a.failure.lineNumber == b.failure.lineNumber && a.failure.line == b.failure.line &&
         a.failure.type == b.failure.type && a.failure.name == b.failure.name &&
         a.failure.value == b.failure.value && a.linesRead == b.linesRead;
}

// The failure data name the model's bad line.
void CheckFailure(const Run& run, const Outcome& expected) {
  Require(run.failure.lineNumber == expected.lineNumber, "the bad line's number is the model's");
  Require(run.failure.line == expected.badLine, "the bad line is the model's");
  const std::vector<std::string>& tokens = expected.tokens;
  const std::string none;
  Require(run.failure.type == (!tokens.empty() ? tokens[0] : none), "the type is the line's");
  Require(run.failure.name == (tokens.size() > 1 ? tokens[1] : none), "the name is the line's");
  Require(run.failure.value == (expected.code > 1 ? tokens[2] : none), "the value is the line's");
}

// Some int or double value of the file starts with a number but holds more than the number.
bool UsesLenientNumbers(const std::string& content) {
  for (const std::string& line : zel::fuzz::ContentLines(content)) {
    const std::vector<std::string> tokens = zel::fuzz::SplitTokens(line);
    if (tokens.size() != 3) {
      continue;
    }
    int integer = 0;
    double real = 0;
    if ((tokens[0] == "int" && zel::fuzz::ExtractClassic(tokens[2], integer) &&
         !zel::fuzz::IsStrictInteger(tokens[2])) ||
        (tokens[0] == "double" && zel::fuzz::ExtractClassic(tokens[2], real) &&
         !zel::fuzz::IsStrictDouble(tokens[2]))) {
      return true;
    }
  }
  return false;
}

// Some string line's value starts with a double quote.
bool UsesQuotes(const std::string& content) {
  for (const std::string& line : zel::fuzz::ContentLines(content)) {
    const std::vector<std::string> tokens = zel::fuzz::SplitTokens(line);
    if (tokens.size() >= 3 && tokens[0] == "string" && tokens[2][0] == '"') {
      return true;
    }
  }
  return false;
}

// Some line the classic reader examines is white space only or ends in a carriage return.
bool UsesBlankLines(const std::string& content) {
  for (const std::string& line : zel::fuzz::ContentLines(content)) {
    if (!line.empty() && line[0] != '#' &&
        (line.back() == '\r' || zel::fuzz::SplitTokens(line).empty())) {
      return true;
    }
  }
  return false;
}

// Some token of a line the classic reader examines starts with '#'.
bool UsesComments(const std::string& content) {
  for (const std::string& line : zel::fuzz::ContentLines(content)) {
    for (const std::string& token : zel::fuzz::SplitTokens(line)) {
      if (token[0] == '#' && line[0] != '#') {
        return true;
      }
    }
  }
  return false;
}

// The first token of some line is the keyword bool, or is a declared name, or some line has
// two tokens: a line that the options for bool values or lines without keyword may read.
bool UsesKeyword(const std::string& content, bool untyped) {
  for (const std::string& line : zel::fuzz::ContentLines(content)) {
    const std::vector<std::string> tokens = zel::fuzz::SplitTokens(line);
    if (line.empty() || line[0] == '#' || tokens.empty()) {
      continue;
    }
    if (tokens[0] == "bool" ||
        (untyped && (tokens.size() == 2 || Declared(tokens[0]) != nullptr))) {
      return true;
    }
  }
  return false;
}

// With every forgiving option, silent and all faults, into a store that also declares a bool:
// the faults as data only, in line order, each with a reason and a column within its line.
void CheckAllFaults(const std::string& path) {
  zel::zellib::ZELReadOptions options = zel::zellib::ForgivingReadOptions();
  options.silent = true;
  options.allFaults = true;
  ZELConfig store;
  for (const Declaration& declaration : kDeclarations) {
    store.AddParameter(declaration.name, declaration.type);
  }
  store.AddBoolParameter("b");
  zel::zellib::ZELReadConfig reader(nullptr, path, options);
  const int code = reader.Read(&store);
  Require((reader.GetFaultCount() == 0) == (code == 0), "a failed read has faults");
  Require((reader.GetFailure().reason == zel::zellib::REASON_NONE) == (code == 0),
          "a failure has a reason, a success none");
  std::size_t lastLine = 0;
  for (std::size_t index = 0; index < reader.GetFaultCount(); ++index) {
    const zel::zellib::ZELReadFailure& fault = reader.GetFault(index);
    Require(fault.code >= 1 && fault.code <= 7 && fault.code != 6, "a fault's code is 1..7");
    Require(fault.reason != zel::zellib::REASON_NONE, "every fault has a reason");
    Require(fault.lineNumber > lastLine, "the faults lie in line order");
    Require(fault.column <= fault.line.size() + 1, "a column lies within its line");
    Require(!reader.DescribeFault(index, true).empty(), "every fault is worded");
    lastLine = fault.lineNumber;
  }
  Require(code == 0 || reader.GetFault(0).lineNumber == reader.GetFailure().lineNumber,
          "the first fault is the failure");
}

// The printed line of a classic read with ", line N" after the path.
std::string WithLineNumber(const std::string& printed, const std::string& path, std::size_t n) {
  const std::string file = "File " + path + ".";
  const std::string::size_type at = printed.find(file);
  Require(at != std::string::npos, "a printed line names the file");
  std::string numbered = printed;
  numbered.insert(at + file.size() - 1, ", line " + std::to_string(n));
  return numbered;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const TempFile file;
  file.Write(data, size);
  const std::string content(reinterpret_cast<const char*>(data), size);

  const Outcome expected = Model(file.path, content);
  const Run classic = ReadWith(file.path, zel::zellib::ZELReadOptions(), &expected);
  Require(classic.code == expected.code, "the result is the model's");
  Require(classic.code == 0 || classic.printed.front() == expected.line,
          "the printed line is the model's");
  CheckFailure(classic, expected);

  zel::zellib::ZELReadOptions options;
  options.strictNumbers = true;
  const Run strict = ReadWith(file.path, options, nullptr);
  Require(UsesLenientNumbers(content) || Same(strict, classic),
          "strict numbers read a file of whole numbers as the classic reader");

  options = zel::zellib::ZELReadOptions();
  options.quotedStrings = true;
  const Run quoted = ReadWith(file.path, options, nullptr);
  Require(UsesQuotes(content) || Same(quoted, classic),
          "quoted strings read a file without quotes as the classic reader");

  options = zel::zellib::ZELReadOptions();
  options.skipByteOrderMark = true;
  const std::string& mark = zel::fuzz::ByteOrderMark();
  const bool marked = content.compare(0, mark.size(), mark) == 0;
  const Outcome unmarked = marked ? Model(file.path, content.substr(mark.size())) : expected;
  const Run skipping = ReadWith(file.path, options, &unmarked);
  Require(marked || Same(skipping, classic),
          "a file without byte-order mark reads as with the classic reader");
  Require(skipping.code == unmarked.code &&
              (skipping.code == 0 || skipping.printed.front() == unmarked.line),
          "a file with byte-order mark reads as the model reads the rest");

  options = zel::zellib::ZELReadOptions();
  options.lineNumbers = true;
  const Run numbered = ReadWith(file.path, options, &expected);
  Require(numbered.code == classic.code && numbered.values == classic.values,
          "line numbers change no result and no value");
  Require(classic.code == 0 ||
              numbered.printed.front() ==
                  WithLineNumber(classic.printed.front(), file.path, classic.failure.lineNumber),
          "line numbers add the line's number after the path");

  options.strictNumbers = true;
  options.quotedStrings = true;
  options.skipByteOrderMark = true;
  ReadWith(file.path, options, nullptr);

  const struct {
    bool zel::zellib::ZELReadOptions::*option;
    bool uses;
    const char* invariant;
  } forgiving[] = {
      {&zel::zellib::ZELReadOptions::skipBlankLines, UsesBlankLines(content),
       "blank lines: a file without blank lines reads as with the classic reader"},
      {&zel::zellib::ZELReadOptions::comments, UsesComments(content),
       "comments: a file without comment tokens reads as with the classic reader"},
      {&zel::zellib::ZELReadOptions::boolValues, UsesKeyword(content, false),
       "bool values: a file without bool lines reads as with the classic reader"},
      {&zel::zellib::ZELReadOptions::untypedLines, UsesKeyword(content, true),
       "untyped lines: a file of typed lines reads as with the classic reader"},
  };
  for (const auto& each : forgiving) {
    options = zel::zellib::ZELReadOptions();
    options.*each.option = true;
    const Run run = ReadWith(file.path, options, nullptr);
    Require(each.uses || Same(run, classic), each.invariant);
  }

  options = zel::zellib::ZELReadOptions();
  options.silent = true;
  const Run silent = ReadWith(file.path, options, &expected);
  Require(silent.code == classic.code && silent.values == classic.values &&
              silent.failure.line == classic.failure.line && silent.printed.empty(),
          "a silent reader reads as the classic reader and prints nothing");

  options = zel::zellib::ZELReadOptions();
  options.allFaults = true;
  const Run all = ReadWith(file.path, options, nullptr);
  Require(all.code == classic.code && all.printed == classic.printed &&
              all.failure.lineNumber == classic.failure.lineNumber &&
              all.failure.line == classic.failure.line,
          "a reader of all faults prints the classic line and keeps its failure first");

  CheckAllFaults(file.path);
  return 0;
}
