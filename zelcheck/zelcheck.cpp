// SPDX-License-Identifier: MIT
// zelcheck: checks configuration files against a declarations file and reports every fault of
// every file, as text for people or as JSON for tools.
//
//   zelcheck [--forgiving] [--json] [--max-line-length=BYTES] DECLARATIONS FILE...
//
// The report is written as it is found, fault by fault, so that the memory a check takes does
// not grow with the faults it reports; a line longer than the limit (64 KiB unless given) is a
// fault of its own, so that no line is held whole however long it is.
//
// Exit status: 0 when every file is clean, 1 when any file has a fault, 2 on a usage problem,
// a faulty declarations file, a file that cannot be read or checked, or a report that cannot
// be written (said on standard error).

#include <array>
#include <charconv>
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
#include "reportoutput.h"
#include "zelconfig.h"
#include "zelfaultwording.h"
#include "zelprintable.h"
#include "zelreadcfg.h"
#include "zelreadfailure.h"
#include "zelreadoptions.h"

namespace {

using zel::zelcheck::DeclarationsFile;
using zel::zelcheck::JsonWriter;
using zel::zelcheck::ReportOutput;
using zel::zellib::ZELReadConfig;
using zel::zellib::ZELReadFailure;
using zel::zellib::ZELReadOptions;
using zel::zellib::internal::Printable;

constexpr int kExitClean = 0;
constexpr int kExitFaulty = 1;
constexpr int kExitTrouble = 2;

constexpr std::string_view kUsage =
    "usage: zelcheck [--forgiving] [--json] [--max-line-length=BYTES] DECLARATIONS FILE...\n";

constexpr std::string_view kMaxLineLengthOption = "--max-line-length=";
constexpr std::size_t kDefaultMaxLineLength = std::size_t{64} * 1024;

struct Arguments {
  bool forgiving = false;
  bool json = false;
  std::size_t maxLineLength = kDefaultMaxLineLength;
  std::string declarations;
  std::vector<std::string> files;
};

// The whole decimal number text, from 1 on, in count.
bool ParseByteCount(std::string_view text, std::size_t& count) {
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, count);
  return error == std::errc() && stop == end && count > 0;
}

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
    } else if (option.substr(0, kMaxLineLengthOption.size()) == kMaxLineLengthOption) {
      if (!ParseByteCount(option.substr(kMaxLineLengthOption.size()), arguments.maxLineLength)) {
        problem = "bad line length in '" + Printable(option) +
                  "': a whole number of bytes from 1 is needed";
        return false;
      }
    } else {
      problem = "unknown option '" + Printable(option) + "'";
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

// What stops the declarations file from being read: the system's error number of the open or
// read that failed, or the number of a line longer than the limit.
struct ReadProblem {
  int systemError = 0;
  std::size_t longLine = 0;
};

// The whole content of the file at path; false with the problem when it cannot be opened or
// read to its end, or has a line longer than maxLineLength bytes, its line feed not counted
// (the reading stops there, so that a file without line feeds is not read to its end).
bool ReadDeclarationsText(const std::string& path, std::size_t maxLineLength, std::string& text,
                          ReadProblem& problem) {
  errno = 0;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    problem.systemError = errno;
    return false;
  }
  std::array<char, 4096> buffer{};
  std::size_t count = 0;
  std::size_t lineNumber = 1;
  std::size_t lineLength = 0;
  while (problem.longLine == 0 && (count = std::fread(buffer.data(), 1, buffer.size(), file)) > 0) {
    for (std::size_t i = 0; i < count; ++i) {
      if (buffer[i] == '\n') {
        ++lineNumber;
        lineLength = 0;
      } else if (++lineLength > maxLineLength) {
        problem.longLine = lineNumber;
        break;
      }
    }
    text.append(buffer.data(), count);
  }
  problem.systemError = std::ferror(file) != 0 ? errno : 0;
  static_cast<void>(std::fclose(file));
  return problem.systemError == 0 && problem.longLine == 0;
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
// the bool declarations can be set. The line limit given. Nothing printed by the reader, and
// every fault recorded.
ZELReadOptions CheckOptions(const Arguments& arguments) {
  ZELReadOptions options =
      arguments.forgiving ? zel::zellib::ForgivingReadOptions() : ZELReadOptions();
  options.maxLineLength = arguments.maxLineLength;
  options.strictNumbers = true;
  options.quotedStrings = true;
  options.boolValues = true;
  options.silent = true;
  options.allFaults = true;
  return options;
}

// A fault of a checked file as the text form shows it: its location, "error: ", its message
// and, with showLine, the line and its caret line. Every part is worded from the fault's data.
std::string TextOf(const std::string& path, const ZELReadFailure& fault, bool showLine) {
  std::string text = zel::zellib::internal::WordFaultLocation(path, fault);
  text += "error: ";
  text += zel::zellib::internal::WordFaultMessage(fault);
  text += '\n';
  if (showLine) {
    text += zel::zellib::internal::WordFaultLine(fault);
  }
  return text;
}

// Checks the files one after the other and writes each fault to the report as the reader
// finds it, keeping none.
class Checker {
 public:
  Checker(const DeclarationsFile& declarations, const Arguments& arguments, ReportOutput& report)
      : declarations(declarations), options(CheckOptions(arguments)), json(arguments.json),
        report(report) {}

  // Checks the file at path. When memory runs out, says so on standard error; the report
  // keeps the faults of the files before, and the next file is checked afresh.
  void Check(const std::string& path) {
    try {
      CheckFile(path);
    } catch (const std::bad_alloc&) {
      std::cerr << Printable(path) << ": error: out of memory while checking the file\n"
                << std::flush;
      troubled = true;
    }
  }

  // Ends the report and gives the exit status.
  int Finish() {
    if (json) {
      writer.EndArray();
      report.Write(writer.Take());
    }
    if (const int error = report.Finish(); error != 0) {
      std::cerr << "zelcheck: cannot write the report: " << std::strerror(error) << '\n'
                << std::flush;
      return kExitTrouble;
    }
    if (troubled) {
      return kExitTrouble;
    }
    return faulty ? kExitFaulty : kExitClean;
  }

 private:
  // What the reader of the file being checked hands each fault to.
  struct Reading {
    Checker& checker;
    const ZELReadConfig* reader = nullptr;
  };

  void CheckFile(const std::string& path) {
    zel::zellib::ZELConfig store;
    declarations.DeclareInto(store);
    Reading reading{*this};
    ZELReadOptions fileOptions = options;
    fileOptions.faultHandler = &Checker::OnFault;
    fileOptions.faultContext = &reading;
    ZELReadConfig reader(nullptr, path, fileOptions);
    reading.reader = &reader;
    static_cast<void>(reader.Read(&store));
  }

  static void OnFault(const ZELReadFailure& fault, void* context) {
    const Reading& reading = *static_cast<const Reading*>(context);
    reading.checker.Tell(*reading.reader, fault);
  }

  void Tell(const ZELReadConfig& reader, const ZELReadFailure& fault) {
    if (fault.code == zel::zellib::READ_FILE_NOT_FOUND) {
      std::cerr << TextOf(reader.GetSourceName(), fault, false) << std::flush;
      troubled = true;
    } else if (json) {
      WriteJson(reader, fault);
    } else {
      report.Write(TextOf(reader.GetSourceName(), fault, true));
      faulty = true;
    }
  }

  void WriteJson(const ZELReadConfig& reader, const ZELReadFailure& fault) {
    writer.BeginObject();
    writer.AddString("file", reader.GetSourceName());
    writer.AddNumber("line", fault.lineNumber);
    writer.AddNumber("column", fault.column);
    writer.AddString("reason", ReasonName(fault.reason));
    writer.AddString("message", zel::zellib::internal::WordFaultMessage(fault));
    report.Write(writer.Take());
    faulty = true;
  }

  const DeclarationsFile& declarations;
  const ZELReadOptions options;
  const bool json;
  ReportOutput& report;
  JsonWriter writer;
  bool faulty = false;
  bool troubled = false;  // a file could not be read or checked
};

// The declarations of the file at path; false, with its faults or why it cannot be read told
// on standard error, when it is not usable.
bool LoadDeclarations(const std::string& path, std::size_t maxLineLength,
                      DeclarationsFile& declarations) {
  std::string text;
  ReadProblem problem;
  if (!ReadDeclarationsText(path, maxLineLength, text, problem)) {
    if (problem.systemError != 0) {
      std::cerr << Printable(path) << ": error: cannot read the declarations: "
                << std::strerror(problem.systemError) << '\n';
    } else {
      std::cerr << Printable(path) << ':' << problem.longLine
                << ": error: the line is longer than the limit of " << maxLineLength
                << " bytes\n";
    }
    return false;
  }
  if (declarations.Parse(text)) {
    return true;
  }
  for (const DeclarationsFile::Fault& fault : declarations.GetFaults()) {
    std::cerr << Printable(path) << ':' << fault.lineNumber << ": error: " << fault.message
              << '\n';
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
  if (!LoadDeclarations(arguments.declarations, arguments.maxLineLength, declarations)) {
    std::cerr << std::flush;
    return kExitTrouble;
  }
  ReportOutput report(stdout);
  Checker checker(declarations, arguments, report);
  for (const std::string& path : arguments.files) {
    if (report.Error() != 0) {
      break;  // nothing more can be reported
    }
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
