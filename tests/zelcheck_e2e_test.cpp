// SPDX-License-Identifier: MIT
// End-to-end cases of the built checker zelcheck: each case writes its files into a fresh
// working directory, starts the program there with a given argument vector and compares
// standard output and standard error byte for byte, and the exit status.
// With ZELCHECK_VALGRIND set to the path of valgrind, every case runs under its memory checker,
// which turns any memory error or leak into exit status 99 and a report on standard error.

#include <fcntl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "temp_dir.h"

namespace zel::zelcheck {
namespace {

using zel::testing::TempDir;

struct RunResult {
  std::string out;
  std::string err;
  int exitStatus = -1;  // -1 when the program did not end through exit()
};

constexpr int kValgrindErrorStatus = 99;

const char* Valgrind() { return std::getenv("ZELCHECK_VALGRIND"); }

// The argument vector to execute: the program's own, or valgrind's around it.
std::vector<std::string> CommandLine(const std::vector<std::string>& argv) {
  if (Valgrind() == nullptr) {
    return argv;
  }
  std::vector<std::string> command = {Valgrind(),
                                      "--quiet",
                                      "--leak-check=full",
                                      "--show-leak-kinds=all",
                                      "--errors-for-leak-kinds=all",
                                      "--error-exitcode=" + std::to_string(kValgrindErrorStatus),
                                      ZELCHECK_PATH};
  command.insert(command.end(), argv.begin() + 1, argv.end());
  return command;
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using CaptureFile = std::unique_ptr<std::FILE, FileCloser>;

std::string ReadAll(std::FILE* file) {
  std::string text;
  std::fflush(file);
  if (::lseek(::fileno(file), 0, SEEK_SET) != 0) {
    return text;
  }
  char buffer[4096];
  ssize_t count = 0;
  while ((count = ::read(::fileno(file), buffer, sizeof buffer)) > 0) {
    text.append(buffer, static_cast<size_t>(count));
  }
  return text;
}

// Where the program's standard output goes.
enum class StandardOutput {
  kCaptured,  // a temporary file, whose content the result holds
  kFull,      // /dev/full, where every write fails for want of space
  kClosed,    // nowhere: the descriptor is closed
};

// Starts the program with exactly argv (argv[0] included) in workDir, standard output and
// standard error each going to a temporary file of its own unless standardOutput says
// otherwise, and waits for it to end.
RunResult RunProgram(const std::string& workDir, const std::vector<std::string>& programArgv,
                     StandardOutput standardOutput = StandardOutput::kCaptured) {
  const std::vector<std::string> argv = CommandLine(programArgv);
  RunResult result;
  CaptureFile out(std::tmpfile());
  CaptureFile err(std::tmpfile());
  if (!out || !err) {
    ADD_FAILURE() << "cannot create capture files";
    return result;
  }
  std::vector<char*> args;
  for (const std::string& arg : argv) {
    args.push_back(const_cast<char*>(arg.c_str()));
  }
  args.push_back(nullptr);

  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) {
    ADD_FAILURE() << "fork failed";
    return result;
  }
  if (pid == 0) {
    // Only async-signal-safe calls between fork and exec.
    const int devNull = ::open("/dev/null", O_RDONLY);
    const int outTo = standardOutput == StandardOutput::kFull ? ::open("/dev/full", O_WRONLY)
                                                               : ::fileno(out.get());
    if (devNull < 0 || outTo < 0 || ::dup2(devNull, STDIN_FILENO) < 0 ||
        ::dup2(outTo, STDOUT_FILENO) < 0 || ::dup2(::fileno(err.get()), STDERR_FILENO) < 0 ||
        ::chdir(workDir.c_str()) != 0 ||
        (standardOutput == StandardOutput::kClosed && ::close(STDOUT_FILENO) != 0)) {
      ::_exit(126);
    }
    ::execv(Valgrind() != nullptr ? Valgrind() : ZELCHECK_PATH, args.data());
    ::_exit(127);
  }
  int status = 0;
  pid_t waited = 0;
  do {
    waited = ::waitpid(pid, &status, 0);
  } while (waited < 0 && errno == EINTR);
  if (waited == pid && WIFEXITED(status)) {
    result.exitStatus = WEXITSTATUS(status);
  }
  result.out = ReadAll(out.get());
  result.err = ReadAll(err.get());
  return result;
}

struct E2ECase {
  std::string name;
  std::vector<std::pair<std::string, std::string>> files;  // file name, exact content
  std::vector<std::string> argv;
  std::string expectedOut;
  std::string expectedErr;
  int expectedStatus;
};

void PrintTo(const E2ECase& c, std::ostream* os) { *os << c.name; }

// The declarations most cases check against.
const std::pair<std::string, std::string> kDeclarations = {
    "app.decl",
    "# parameters of the app\n"
    "int port\n"
    "double ratio\n"
    "\n"
    "string title\n"
    "bool verbose\n"};

// Two files with faults, and what zelcheck prints for each.
const std::pair<std::string, std::string> kFaultyA = {
    "a.conf", "int port 80x\nstring title \"My app\nint prot 8080\n"};
const std::string kFaultsOfA =
    "a.conf:1:12: error: port takes an integer, not \"80x\": unexpected 'x' after the number\n"
    "  int port 80x\n"
    "             ^\n"
    "a.conf:2:14: error: unterminated string for title: no closing quote\n"
    "  string title \"My app\n"
    "               ^\n"
    "a.conf:3:5: error: unknown setting \"prot\"; did you mean \"port\"?\n"
    "  int prot 8080\n"
    "      ^\n";
const std::pair<std::string, std::string> kFaultyC = {
    "c.conf", "double ratio 1e999\nbool verbose maybe\nint port 1\nstring port 2\n"};
const std::string kFaultsOfC =
    "c.conf:1:14: error: the value \"1e999\" of ratio is out of range for a double\n"
    "  double ratio 1e999\n"
    "               ^\n"
    "c.conf:2:14: error: verbose takes true or false (or yes/no, on/off, 1/0), not \"maybe\"\n"
    "  bool verbose maybe\n"
    "               ^\n"
    "c.conf:4:8: error: port is set twice; first set on line 3\n"
    "  string port 2\n"
    "         ^\n";

// A file in the forgiving format.
const std::pair<std::string, std::string> kForgiving = {
    "f.conf", "# forgiving\nport 8080  # the port\r\n \t\nverbose on\n"};

// A file whose name and lines hold control bytes: an escape sequence that would set a
// terminal's title, a bell, and a C1 control (the byte 0x9B, no UTF-8).
const std::pair<std::string, std::string> kControlBytes = {
    "e\x01\xFF.conf", "string title a\x1B]0;owned\x07 c\nint port \x9B" "1\n"};

// A file whose name and line hold U+202E, the right-to-left override.
const std::pair<std::string, std::string> kBidi = {"r\xE2\x80\xAE.conf",
                                                   "int port \xE2\x80\xAE" "1\n"};

// A file whose name holds what a location looks like, after bytes that the escaping lengthens.
const std::pair<std::string, std::string> kLocationName = {"\a\a\a:1:12: a", "int port 80x\n"};

const std::string kUsage =
    "usage: zelcheck [--forgiving] [--json] [--max-line-length=BYTES] DECLARATIONS FILE...\n";

// A file whose first line is longer than 24 bytes, and what zelcheck prints for it with that
// limit: the line's first 25 bytes, as many as the reader keeps of it.
const std::pair<std::string, std::string> kLongLine = {
    "long.conf", "int port 123456789012345678\nint port 2\n"};
const std::string kLongLineFault =
    "long.conf:1:25: error: the line is longer than the limit of 24 bytes\n"
    "  int port 1234567890123456\n"
    "                          ^\n";

const std::vector<E2ECase>& Cases() {
  static const std::vector<E2ECase> cases = {
      // Clean files: nothing printed, or an empty array. Each file has a store of its own, so
      // two files may set the same name.
      {"CleanFilesPrintNothing",
       {kDeclarations,
        {"a.conf", "int port 8080\ndouble ratio 0.5\nstring title \"My app\"\nbool verbose yes\n"},
        {"b.conf", "# only the port\nint port 1\n"}},
       {"zelcheck", "app.decl", "a.conf", "b.conf"},
       "",
       "",
       0},

      // Every fault of every file, in the order of the files on the command line and of the
      // lines in each; a clean file between them adds nothing.
      {"EveryFaultInFileAndLineOrder",
       {kDeclarations, kFaultyA, kFaultyC, {"b.conf", "int port 1\n"}},
       {"zelcheck", "app.decl", "c.conf", "b.conf", "a.conf"},
       kFaultsOfC + kFaultsOfA,
       "",
       1},
      {"EveryFaultAsJson",
       {kDeclarations, kFaultyA, kFaultyC, {"b.conf", "int port 1\n"}},
       {"zelcheck", "--json", "app.decl", "c.conf", "b.conf", "a.conf"},
       "[\n"
       R"(  {"file": "c.conf", "line": 1, "column": 14, "reason": "out_of_range", )"
       R"("message": "the value \"1e999\" of ratio is out of range for a double"},)"
       "\n"
       R"(  {"file": "c.conf", "line": 2, "column": 14, "reason": "not_a_bool", )"
       R"("message": "verbose takes true or false (or yes/no, on/off, 1/0), not \"maybe\""},)"
       "\n"
       R"(  {"file": "c.conf", "line": 4, "column": 8, "reason": "set_twice", )"
       R"("message": "port is set twice; first set on line 3"},)"
       "\n"
       R"(  {"file": "a.conf", "line": 1, "column": 12, "reason": "trailing_characters", )"
       R"("message": "port takes an integer, not \"80x\": unexpected 'x' after the number"},)"
       "\n"
       R"(  {"file": "a.conf", "line": 2, "column": 14, "reason": "unterminated_quote", )"
       R"("message": "unterminated string for title: no closing quote"},)"
       "\n"
       R"(  {"file": "a.conf", "line": 3, "column": 5, "reason": "undeclared_name", )"
       R"("message": "unknown setting \"prot\"; did you mean \"port\"?"})"
       "\n]\n",
       "",
       1},

      // --forgiving: comments after values, lines of white space, CR LF, lines without a
      // keyword. The same file read strictly has faults.
      {"ForgivingFileIsCleanWithForgiving",
       {kDeclarations, kForgiving},
       {"zelcheck", "--forgiving", "app.decl", "f.conf"},
       "",
       "",
       0},
      {"ForgivingFileHasFaultsWithoutForgiving",
       {kDeclarations, kForgiving},
       {"zelcheck", "app.decl", "f.conf"},
       "f.conf:2:14: error: unexpected text after the value of 8080: \"the port\"\n"
       "  port 8080  # the port\\r\n"
       "               ^\n"
       "f.conf:3:3: error: the line needs a name and a value\n"
       "   \\t\n"
       "     ^\n"
       "f.conf:4:11: error: on has no value\n"
       "  verbose on\n"
       "            ^\n",
       "",
       1},

      // A file that cannot be read is said on standard error; the others are still checked,
      // and the exit status is 2 even when another file has faults.
      {"UnreadableFileIsToldAndTheOthersAreChecked",
       {kDeclarations, kFaultyA, {"b.conf", "int port 1\n"}},
       {"zelcheck", "app.decl", "missing.conf", "a.conf", "b.conf"},
       kFaultsOfA,
       "missing.conf: error: cannot read the file: No such file or directory\n",
       2},
      {"UnreadableFileStaysOutOfTheJson",
       {kDeclarations, {"b.conf", "int port 1\n"}},
       {"zelcheck", "--json", "app.decl", ".", "b.conf"},
       "[]\n",
       ".: error: cannot read the file: Is a directory\n",
       2},

      // Control bytes of a file, and of its name, are written escaped, in text and in JSON;
      // so is a byte of the name that is no UTF-8.
      {"ControlBytesAreNeverWrittenRaw",
       {kDeclarations, kControlBytes},
       {"zelcheck", "app.decl", "e\x01\xFF.conf"},
       "e\\x01\\xFF.conf:1:26: error: unexpected text after the value of title: \"c\"\n"
       "  string title a\\x1B]0;owned\\x07 c\n"
       "                                 ^\n"
       "e\\x01\\xFF.conf:2:10: error: port takes an integer, not \"\\x9B1\"\n"
       "  int port \\x9B1\n"
       "           ^\n",
       "",
       1},
      {"ControlBytesAreEscapedInJson",
       {kDeclarations, kControlBytes},
       {"zelcheck", "--json", "app.decl", "e\x01\xFF.conf"},
       "[\n"
       R"(  {"file": "e\\x01\\xFF.conf", "line": 1, "column": 26, "reason": "text_after_value", )"
       R"("message": "unexpected text after the value of title: \"c\""},)"
       "\n"
       R"(  {"file": "e\\x01\\xFF.conf", "line": 2, "column": 10, "reason": "not_a_number", )"
       R"("message": "port takes an integer, not \"\\x9B1\""})"
       "\n]\n",
       "",
       1},
      // A right-to-left override, which would make the line read backwards, is escaped like a
      // control byte, in the name and in the text.
      {"BidirectionalControlsAreEscaped",
       {kDeclarations, kBidi},
       {"zelcheck", "app.decl", kBidi.first},
       "r\\xE2\\x80\\xAE.conf:1:10: error: port takes an integer, not \"\\xE2\\x80\\xAE1\"\n"
       "  int port \\xE2\\x80\\xAE1\n"
       "           ^\n",
       "",
       1},
      {"BidirectionalControlsAreEscapedInJson",
       {kDeclarations, kBidi},
       {"zelcheck", "--json", "app.decl", kBidi.first},
       "[\n"
       R"(  {"file": "r\\xE2\\x80\\xAE.conf", "line": 1, "column": 10, "reason": "not_a_number", )"
       R"("message": "port takes an integer, not \"\\xE2\\x80\\xAE1\""})"
       "\n]\n",
       "",
       1},

      // The location comes from the fault, not from the words: a file whose name looks like a
      // location keeps its whole name, and the JSON message starts with the message.
      {"NameThatLooksLikeALocationIsKeptWhole",
       {kDeclarations, kLocationName},
       {"zelcheck", "app.decl", kLocationName.first},
       "\\x07\\x07\\x07:1:12: a:1:12: error: port takes an integer, not \"80x\": unexpected "
       "'x' after the number\n"
       "  int port 80x\n"
       "             ^\n",
       "",
       1},
      {"NameThatLooksLikeALocationStaysOutOfTheJsonMessage",
       {kDeclarations, kLocationName},
       {"zelcheck", "--json", "app.decl", kLocationName.first},
       "[\n"
       R"(  {"file": "\\x07\\x07\\x07:1:12: a", "line": 1, "column": 12, "reason": "trailing_characters", )"
       R"("message": "port takes an integer, not \"80x\": unexpected 'x' after the number"})"
       "\n]\n",
       "",
       1},
      {"CleanFilesGiveAnEmptyJsonArray",
       {kDeclarations, {"a.conf", "int port 1\n"}},
       {"zelcheck", "--json", "app.decl", "a.conf"},
       "[]\n",
       "",
       0},

      // A line longer than the limit is a fault of its own, which ends the read of its file
      // only; the default limit is 64 KiB, so /dev/zero, one endless line, ends at once.
      {"LineLongerThanTheLimitIsAFault",
       {kDeclarations, kLongLine, kFaultyC},
       {"zelcheck", "--max-line-length=24", "app.decl", "long.conf", "c.conf"},
       kLongLineFault + kFaultsOfC,
       "",
       1},
      {"EndlessLineEndsAtTheDefaultLimitAndTheOtherFilesAreReported",
       {kDeclarations, kFaultyA},
       {"zelcheck", "--json", "app.decl", "/dev/zero", "a.conf"},
       "[\n"
       R"(  {"file": "/dev/zero", "line": 1, "column": 65537, "reason": "line_too_long", )"
       R"("message": "the line is longer than the limit of 65536 bytes"},)"
       "\n"
       R"(  {"file": "a.conf", "line": 1, "column": 12, "reason": "trailing_characters", )"
       R"("message": "port takes an integer, not \"80x\": unexpected 'x' after the number"},)"
       "\n"
       R"(  {"file": "a.conf", "line": 2, "column": 14, "reason": "unterminated_quote", )"
       R"("message": "unterminated string for title: no closing quote"},)"
       "\n"
       R"(  {"file": "a.conf", "line": 3, "column": 5, "reason": "undeclared_name", )"
       R"("message": "unknown setting \"prot\"; did you mean \"port\"?"})"
       "\n]\n",
       "",
       1},
      {"LimitHoldsForTheDeclarationsToo",
       {{"app.decl", "int port\nstring a_rather_long_name\n"}, kFaultyA},
       {"zelcheck", "--max-line-length=16", "app.decl", "a.conf"},
       "",
       "app.decl:2: error: the line is longer than the limit of 16 bytes\n",
       2},

      // A byte-order mark at the start of the declarations file is skipped, as the reader
      // skips it at the start of a file read with --forgiving.
      {"ByteOrderMarkOfTheDeclarationsIsSkipped",
       {{"app.decl", "\xEF\xBB\xBFint port\nbool verbose\n"},
        {"b.conf", "int port 80x\nbool verbose on\n"}},
       {"zelcheck", "app.decl", "b.conf"},
       "b.conf:1:12: error: port takes an integer, not \"80x\": unexpected 'x' after the number\n"
       "  int port 80x\n"
       "             ^\n",
       "",
       1},

      // Usage problems: said on standard error with the usage line, nothing checked.
      {"NoArgumentsIsAUsageError",
       {},
       {"zelcheck"},
       "",
       "zelcheck: no declarations file and no file to check\n" + kUsage,
       2},
      {"NoFileToCheckIsAUsageError",
       {kDeclarations},
       {"zelcheck", "--json", "app.decl"},
       "",
       "zelcheck: no file to check\n" + kUsage,
       2},
      {"UnknownOptionIsAUsageError",
       {kDeclarations, {"a.conf", "int port x\n"}},
       {"zelcheck", "--strict", "app.decl", "a.conf"},
       "",
       "zelcheck: unknown option '--strict'\n" + kUsage,
       2},
      {"UnknownOptionIsEscaped",
       {kDeclarations, {"a.conf", "int port 1\n"}},
       {"zelcheck", "--\x1B]0;owned\x07\xC2\x9B", "app.decl", "a.conf"},
       "",
       "zelcheck: unknown option '--\\x1B]0;owned\\x07\\xC2\\x9B'\n" + kUsage,
       2},
      {"BadLineLengthIsEscaped",
       {kDeclarations, {"a.conf", "int port 1\n"}},
       {"zelcheck", "--max-line-length=\x1B[2J", "app.decl", "a.conf"},
       "",
       "zelcheck: bad line length in '--max-line-length=\\x1B[2J': a whole number of bytes "
       "from 1 is needed\n" + kUsage,
       2},
      {"LineLengthMustBeAWholeNumberOfBytes",
       {kDeclarations, {"a.conf", "int port 1\n"}},
       {"zelcheck", "--max-line-length=0", "app.decl", "a.conf"},
       "",
       "zelcheck: bad line length in '--max-line-length=0': a whole number of bytes from 1 is "
       "needed\n" + kUsage,
       2},
      {"LineLengthMustBeANumber",
       {kDeclarations, {"a.conf", "int port 1\n"}},
       {"zelcheck", "--max-line-length=64k", "app.decl", "a.conf"},
       "",
       "zelcheck: bad line length in '--max-line-length=64k': a whole number of bytes from 1 "
       "is needed\n" + kUsage,
       2},
      {"OptionsEndAtTheFirstArgumentThatIsNone",
       {kDeclarations},
       {"zelcheck", "app.decl", "--json"},
       "",
       "--json: error: cannot read the file: No such file or directory\n",
       2},
      {"DoubleDashEndsTheOptions",
       {{"-d", "int port\n"}, {"-f", "int port 2\n"}},
       {"zelcheck", "--", "-d", "-f"},
       "",
       "",
       0},

      // Faults of the declarations file: every one, with its line, and nothing checked.
      {"FaultyDeclarationsAreAllToldAndNothingIsChecked",
       {{"bad.decl",
         "int port\n"
         "float ratio\n"
         "  # a comment after blanks\r\n"
         "string port\n"
         "int\n"
         "bool a b\n"
         "int \x1b[2Jname\r\n"
         "int \x1b[2Jname\n"},
        {"a.conf", "int nothing 1\n"}},
       {"zelcheck", "bad.decl", "a.conf"},
       "",
       "bad.decl:2: error: unknown type 'float'; the types are int, double, string and bool\n"
       "bad.decl:4: error: 'port' is declared twice; first on line 1\n"
       "bad.decl:5: error: expected TYPE NAME, found 1 word\n"
       "bad.decl:6: error: expected TYPE NAME, found 3 words\n"
       "bad.decl:8: error: '\\x1B[2Jname' is declared twice; first on line 7\n",
       2},
      // The declarations' path and text are escaped as the checked files' are: ESC and BEL of
      // the path, a C1 control and invalid UTF-8 of the text.
      {"FaultyDeclarationsAreEscaped",
       {{"d\x1B]0;t\x07.decl",
         "int \xC2\x9Bname\n"
         "int \xC2\x9Bname\n"
         "float\x9B x\n"
         "int \xE2\x81\xA6x\xFF\n"
         "int \xE2\x81\xA6x\xFF\n"},
        {"a.conf", "int nothing 1\n"}},
       {"zelcheck", "d\x1B]0;t\x07.decl", "a.conf"},
       "",
       "d\\x1B]0;t\\x07.decl:2: error: '\\xC2\\x9Bname' is declared twice; first on line 1\n"
       "d\\x1B]0;t\\x07.decl:3: error: unknown type 'float\\x9B'; the types are int, double, "
       "string and bool\n"
       "d\\x1B]0;t\\x07.decl:5: error: '\\xE2\\x81\\xA6x\\xFF' is declared twice; first on "
       "line 4\n",
       2},
      {"UnreadableDeclarationsPathIsEscaped",
       {{"a.conf", "int port 1\n"}},
       {"zelcheck", "m\x1B[2J\x07.decl", "a.conf"},
       "",
       "m\\x1B[2J\\x07.decl: error: cannot read the declarations: No such file or directory\n",
       2},
      {"DeclarationsPathOfALongLineIsEscaped",
       {{"l\x07.decl", "int port\nstring a_rather_long_name\n"}, kFaultyA},
       {"zelcheck", "--max-line-length=16", "l\x07.decl", "a.conf"},
       "",
       "l\\x07.decl:2: error: the line is longer than the limit of 16 bytes\n",
       2},
      {"UnreadableDeclarationsAreTold",
       {{"a.conf", "int port 1\n"}},
       {"zelcheck", "missing.decl", "a.conf"},
       "",
       "missing.decl: error: cannot read the declarations: No such file or directory\n",
       2},
      {"DeclarationsThatAreAFolderAreTold",
       {{"a.conf", "int port 1\n"}},
       {"zelcheck", ".", "a.conf"},
       "",
       ".: error: cannot read the declarations: Is a directory\n",
       2},
  };
  return cases;
}

class ZelcheckEndToEndTest : public ::testing::TestWithParam<E2ECase> {};

TEST_P(ZelcheckEndToEndTest, PrintsExactOutputAndExitsWithStatus) {
  const E2ECase& c = GetParam();
  TempDir dir;
  ASSERT_FALSE(dir.Path().empty());
  for (const auto& [name, content] : c.files) {
    dir.Write(name, content);
  }

  const RunResult result = RunProgram(dir.Path().string(), c.argv);

  EXPECT_EQ(result.out, c.expectedOut);
  EXPECT_EQ(result.err, c.expectedErr);
  EXPECT_EQ(result.exitStatus, c.expectedStatus);
}

INSTANTIATE_TEST_SUITE_P(Cases, ZelcheckEndToEndTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<E2ECase>& info) {
                           return info.param.name;
                         });

// A report that cannot be written is no clean check: whether the files are clean or faulty,
// text or JSON, the program says why on standard error and exits with 2.
TEST(ZelcheckReportTest, ReportThatCannotBeWrittenIsTold) {
  struct Case {
    const char* name;
    StandardOutput standardOutput;
    std::vector<std::string> argv;
    std::string expectedErr;
  };
  const std::string noSpace = "zelcheck: cannot write the report: No space left on device\n";
  const std::string closed = "zelcheck: cannot write the report: Bad file descriptor\n";
  const Case cases[] = {
      {"clean, JSON, full", StandardOutput::kFull,
       {"zelcheck", "--json", "app.decl", "good.conf"}, noSpace},
      {"faulty, text, full", StandardOutput::kFull, {"zelcheck", "app.decl", "a.conf"}, noSpace},
      {"faulty, JSON, full", StandardOutput::kFull,
       {"zelcheck", "--json", "app.decl", "good.conf", "a.conf"}, noSpace},
      {"clean, JSON, closed", StandardOutput::kClosed,
       {"zelcheck", "--json", "app.decl", "good.conf"}, closed},
      {"faulty, text, closed", StandardOutput::kClosed,
       {"zelcheck", "app.decl", "good.conf", "a.conf"}, closed},
  };
  TempDir dir;
  ASSERT_FALSE(dir.Path().empty());
  dir.Write(kDeclarations.first, kDeclarations.second);
  dir.Write(kFaultyA.first, kFaultyA.second);
  dir.Write("good.conf", "int port 1\n");
  for (const Case& c : cases) {
    const RunResult result = RunProgram(dir.Path().string(), c.argv, c.standardOutput);
    EXPECT_EQ(result.err, c.expectedErr) << c.name;
    EXPECT_EQ(result.exitStatus, 2) << c.name;
  }
}

}  // namespace
}  // namespace zel::zelcheck
