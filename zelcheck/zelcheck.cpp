// SPDX-License-Identifier: MIT
// zelcheck: checks configuration files against a declarations file and reports every fault of
// every file, as text for people or as JSON for tools.
//
//   zelcheck [--forgiving] [--json] DECLARATIONS FILE...
//
// Exit status: 0 when every file is clean, 1 when any file has a fault, 2 on a usage problem,
// a faulty declarations file, or a file that cannot be read (said on standard error).

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "declarationsfile.h"
#include "jsonwriter.h"
#include "zelconfig.h"
#include "zelreadcfg.h"
#include "zelreadfailure.h"
#include "zelreadoptions.h"

namespace {

using zel::zelcheck::DeclarationsFile;
using zel::zelcheck::JsonWriter;
using zel::zellib::ZELReadConfig;
using zel::zellib::ZELReadFailure;
using zel::zellib::ZELReadOptions;

constexpr int kExitClean = 0;
constexpr int kExitFaulty = 1;
constexpr int kExitTrouble = 2;

constexpr std::string_view kUsage = "usage: zelcheck [--forgiving] [--json] DECLARATIONS FILE...\n";

struct Arguments {
  bool forgiving = false;
  bool json = false;
  std::string declarations;
  std::vector<std::string> files;
};

// Fills arguments from the command line: options first, up to "--" or the first argument that
// is no option. Else the problem in words, without a line feed.
bool ParseArguments(int argc, char** argv, Arguments& arguments, std::string& problem) {
  int next = 1;
  for (; next < argc && argv[next][0] == '-'; ++next) {
    const std::string_view option = argv[next];
    if (option == "--") {
      ++next;
      break;
    }
    if (option == "--forgiving") {
      arguments.forgiving = true;
    } else if (option == "--json") {
      arguments.json = true;
    } else {
      problem = "unknown option '" + std::string(option) + "'";
      return false;
    }
  }
  if (argc - next < 2) {
    problem = next == argc ? "no declarations file and no file to check" : "no file to check";
    return false;
  }
  arguments.declarations = argv[next];
  arguments.files.assign(argv + next + 1, argv + argc);
  return true;
}

// The whole content of the file at path; false with the system's error number when it cannot
// be opened or read to its end.
bool ReadWholeFile(const std::string& path, std::string& text, int& error) {
  errno = 0;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    error = errno;
    return false;
  }
  std::array<char, 4096> buffer{};
  std::size_t count = 0;
  while ((count = std::fread(buffer.data(), 1, buffer.size(), file)) > 0) {
    text.append(buffer.data(), count);
  }
  error = std::ferror(file) != 0 ? errno : 0;
  static_cast<void>(std::fclose(file));
  return error == 0;
}

// The stable name of a reason in the JSON form.
const char* ReasonName(zel::zellib::READ_REASON reason) {
  switch (reason) {
    case zel::zellib::REASON_FILE_UNREADABLE:
      return "file_unreadable";
    case zel::zellib::REASON_LINE_TOO_LONG:
      return "line_too_long";
    case zel::zellib::REASON_MISSING_VALUE:
      return "missing_value";
    case zel::zellib::REASON_TEXT_AFTER_VALUE:
      return "text_after_value";
    case zel::zellib::REASON_UNTERMINATED_QUOTE:
      return "unterminated_quote";
    case zel::zellib::REASON_BAD_ESCAPE:
      return "bad_escape";
    case zel::zellib::REASON_NOT_A_NUMBER:
      return "not_a_number";
    case zel::zellib::REASON_TRAILING_CHARACTERS:
      return "trailing_characters";
    case zel::zellib::REASON_OUT_OF_RANGE:
      return "out_of_range";
    case zel::zellib::REASON_NOT_A_BOOL:
      return "not_a_bool";
    case zel::zellib::REASON_UNKNOWN_KEYWORD:
      return "unknown_keyword";
    case zel::zellib::REASON_UNDECLARED_NAME:
      return "undeclared_name";
    case zel::zellib::REASON_SET_TWICE:
      return "set_twice";
    case zel::zellib::REASON_WRONG_TYPE:
      return "wrong_type";
    case zel::zellib::REASON_NONE:
      break;
  }
  return "none";
}

// Strict numbers and quoted strings, or the forgiving preset; bool values either way, so that
// the bool declarations can be set. Nothing printed by the reader, and every fault recorded.
ZELReadOptions CheckOptions(bool forgiving) {
  ZELReadOptions options = forgiving ? zel::zellib::ForgivingReadOptions() : ZELReadOptions();
  options.strictNumbers = true;
  options.quotedStrings = true;
  options.boolValues = true;
  options.silent = true;
  options.allFaults = true;
  return options;
}

// A fault of a checked file in the reader's words, split for printing: the location
// "FILE:LINE:COL: " (line and column left out where the fault names none) and the rest.
struct WordedFault {
  std::string location;
  std::string rest;  // the message, and with the echoed line the line and its caret line
};

// The reader words the path with its control bytes escaped, which only lengthens it: the
// location ends at the first ":LINE:COL: " from the path's own length on.
WordedFault Word(const ZELReadConfig& reader, std::size_t index, bool showLine) {
  const ZELReadFailure& fault = reader.GetFault(index);
  std::string tail;
  if (fault.lineNumber != 0) {
    tail = ':' + std::to_string(fault.lineNumber);
    if (fault.column != 0) {
      tail += ':' + std::to_string(fault.column);
    }
  }
  tail += ": ";
  WordedFault worded;
  worded.rest = reader.DescribeFault(index, showLine);
  const std::size_t end = worded.rest.find(tail, reader.GetSourceName().size());
  if (end != std::string::npos) {
    worded.location = worded.rest.substr(0, end + tail.size());
    worded.rest.erase(0, end + tail.size());
  }
  return worded;
}

// Checks the files one after the other and tells what it found.
class Checker {
 public:
  Checker(const DeclarationsFile& declarations, const Arguments& arguments)
      : declarations(declarations), options(CheckOptions(arguments.forgiving)),
        json(arguments.json) {}

  void Check(const std::string& path) {
    zel::zellib::ZELConfig store;
    declarations.DeclareInto(store);
    ZELReadConfig reader(nullptr, path, options);
    static_cast<void>(reader.Read(&store));
    for (std::size_t i = 0; i < reader.GetFaultCount(); ++i) {
      if (reader.GetFault(i).code == zel::zellib::READ_FILE_NOT_FOUND) {
        const WordedFault worded = Word(reader, i, false);
        std::cerr << worded.location << "error: " << worded.rest << std::flush;
        unreadable = true;
      } else if (json) {
        AddJson(reader, i);
      } else {
        const WordedFault worded = Word(reader, i, true);
        std::cout << worded.location << "error: " << worded.rest;
        faulty = true;
      }
    }
  }

  // Prints what is still held back and gives the exit status.
  int Finish() {
    if (json) {
      std::cout << writer.Finish();
    }
    std::cout << std::flush;
    if (unreadable) {
      return kExitTrouble;
    }
    return faulty ? kExitFaulty : kExitClean;
  }

 private:
  void AddJson(const ZELReadConfig& reader, std::size_t index) {
    const ZELReadFailure& fault = reader.GetFault(index);
    WordedFault worded = Word(reader, index, false);
    if (!worded.rest.empty() && worded.rest.back() == '\n') {
      worded.rest.pop_back();
    }
    writer.BeginObject();
    writer.AddString("file", reader.GetSourceName());
    writer.AddNumber("line", fault.lineNumber);
    writer.AddNumber("column", fault.column);
    writer.AddString("reason", ReasonName(fault.reason));
    writer.AddString("message", worded.rest);
    faulty = true;
  }

  const DeclarationsFile& declarations;
  const ZELReadOptions options;
  const bool json;
  JsonWriter writer;
  bool faulty = false;
  bool unreadable = false;
};

// The declarations of the file at path; false, with its faults or why it cannot be read told
// on standard error, when it is not usable.
bool LoadDeclarations(const std::string& path, DeclarationsFile& declarations) {
  std::string text;
  int error = 0;
  if (!ReadWholeFile(path, text, error)) {
    std::cerr << path << ": error: cannot read the declarations: " << std::strerror(error)
              << '\n';
    return false;
  }
  if (declarations.Parse(text)) {
    return true;
  }
  for (const DeclarationsFile::Fault& fault : declarations.GetFaults()) {
    std::cerr << path << ':' << fault.lineNumber << ": error: " << fault.message << '\n';
  }
  return false;
}

int Run(int argc, char** argv) {
  Arguments arguments;
  std::string problem;
  if (!ParseArguments(argc, argv, arguments, problem)) {
    std::cerr << "zelcheck: " << problem << '\n' << kUsage << std::flush;
    return kExitTrouble;
  }
  DeclarationsFile declarations;
  if (!LoadDeclarations(arguments.declarations, declarations)) {
    std::cerr << std::flush;
    return kExitTrouble;
  }
  Checker checker(declarations, arguments);
  for (const std::string& path : arguments.files) {
    checker.Check(path);
  }
  return checker.Finish();
}

// The one line of a run that an exception ended (memory ran out, mostly).
int EndedBy(const char* what, const char* detail = "") {
  static_cast<void>(std::fprintf(stderr, "zelcheck: %s%s\n", what, detail));
  static_cast<void>(std::fflush(stderr));
  return kExitTrouble;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::bad_alloc&) {
    return EndedBy("out of memory");
  } catch (const std::exception& exception) {
    return EndedBy("stopped by an exception: ", exception.what());
  } catch (...) {
    return EndedBy("stopped by an exception of unknown type");
  }
}
