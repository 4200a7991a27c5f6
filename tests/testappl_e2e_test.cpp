// SPDX-License-Identifier: MIT
// End-to-end cases of the built test program: each case writes its configuration files into a
// fresh working directory, starts the program there with a given argument vector and compares
// standard output byte for byte and the exit status. Nothing may ever reach standard error.
// With TESTAPPL_VALGRIND set to the path of valgrind, every case runs under its memory checker,
// which turns any memory error or leak into exit status 99 and a report on standard error.

#include <fcntl.h>
#include <sys/resource.h>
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

#include "address_sanitizer.h"
#include "read_fault.h"
#include "temp_dir.h"

namespace zel::testappl {
namespace {

using zel::testing::TempDir;

// What one run of the program left behind.
struct RunResult {
  std::string out;
  std::string err;
  int exitStatus = -1;  // -1 when the program did not end through exit()
};

// What the program's standard output is during a run.
enum class Stdout {
  kCaptured,  // a file the test reads afterwards
  kClosed,    // no open descriptor at all
  kFull,      // /dev/full: every write fails with "no space left"
};

constexpr int kValgrindErrorStatus = 99;

// The memory checker to run the program under, or null.
const char* Valgrind() { return std::getenv("TESTAPPL_VALGRIND"); }

// The argument vector to execute: the program's own, or valgrind's around it. Under valgrind the
// program sees its path as argv[0].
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
                                      TESTAPPL_PATH};
  command.insert(command.end(), argv.begin() + (argv.empty() ? 0 : 1), argv.end());
  return command;
}

// Points the child's standard output where the case wants it; false when that failed.
bool SetUpStdout(Stdout mode, std::FILE* capture) {
  switch (mode) {
    case Stdout::kClosed:
      return ::close(STDOUT_FILENO) == 0;
    case Stdout::kFull: {
      const int full = ::open("/dev/full", O_WRONLY);
      return full >= 0 && ::dup2(full, STDOUT_FILENO) >= 0;
    }
    default:
      return ::dup2(::fileno(capture), STDOUT_FILENO) >= 0;
  }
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

// Starts the program with exactly argv (argv[0] included) in workDir, standard output and
// standard error each going to a temporary file of its own, and waits for it to end. The
// program's address space is limited to addressSpace bytes when a limit is given.
RunResult RunProgram(const std::string& workDir, const std::vector<std::string>& programArgv,
                     Stdout stdoutMode, rlim_t addressSpace = RLIM_INFINITY) {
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
    if (devNull < 0 || ::dup2(devNull, STDIN_FILENO) < 0 ||
        !SetUpStdout(stdoutMode, out.get()) ||
        ::dup2(::fileno(err.get()), STDERR_FILENO) < 0 || ::chdir(workDir.c_str()) != 0) {
      ::_exit(126);
    }
    const struct rlimit limit = {addressSpace, addressSpace};
    if (addressSpace != RLIM_INFINITY && ::setrlimit(RLIMIT_AS, &limit) != 0) {
      ::_exit(126);
    }
    ::execv(Valgrind() != nullptr ? Valgrind() : TESTAPPL_PATH, args.data());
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

// Lines the program prints in every full run.
const std::string kBanner = "  TestApplication 1.0.0 BETA 2004 - 2006\n";
const std::string kStarted = "INFO: TestApplication   Test program started.\n";
const std::string kHello = "INFO: TestImplementation Hello world.\n";
const std::string kFinished = "INFO: TestApplication   Test program finished.\n";

struct E2ECase {
  std::string name;
  std::vector<std::pair<std::string, std::string>> files;  // file name, exact content
  std::vector<std::string> argv;
  std::string expectedOut;
  int expectedStatus;
  Stdout stdoutMode = Stdout::kCaptured;
};

// The output expected of a run: under valgrind a usage line shows the program's path, since
// that is the argv[0] the program then sees.
std::string ExpectedOut(const E2ECase& c) {
  const std::string usage = "Usage: ";
  if (Valgrind() == nullptr || c.expectedOut.compare(0, usage.size(), usage) != 0) {
    return c.expectedOut;
  }
  return usage + TESTAPPL_PATH + " <project.config>\n";
}

// A project file line that sets StringValue1 to a value of the given length.
std::string LongStringLine(std::size_t length) {
  return "string StringValue1 " + std::string(length, 'x') + "\n";
}

// count comment lines followed by one line that sets IntValue2 to 9.
std::string ManyComments(std::size_t count) {
  std::string text;
  const std::string comment = "# a comment line of the configuration\n";
  text.reserve(comment.size() * count + 32);
  for (std::size_t i = 0; i < count; ++i) {
    text += comment;
  }
  return text + "int IntValue2 9\n";
}

void PrintTo(const E2ECase& c, std::ostream* os) { *os << c.name; }

const std::vector<E2ECase>& Cases() {
  static const std::vector<E2ECase> cases = {
      {"TypicalRunReportsFileValuesAndSucceeds",
       {{"test.config", "# main configuration\nint IntValue1 5\nstring StringValue1 hello\n"},
        {"proj.cfg", "double DoubleValue2 2.5\nint IntValue1 7\n"}},
       {"testappl", "proj.cfg"},
       kBanner + kStarted +
           "INFO: TestApplication  Parameter IntValue1 from file proj.cfg: 7\n"
           "INFO: TestApplication  Parameter StringValue1 from file test.config: hello\n"
           "INFO: TestApplication  Parameter DoubleValue2 from file proj.cfg: 2.5\n" +
           kHello + kFinished,
       0},

      // A wrong command line prints only the usage line, with argv[0] as passed.
      {"NoArgumentPrintsUsage",
       {{"test.config", "int IntValue1 5\n"}},
       {"testappl"},
       "Usage: testappl <project.config>\n",
       1},
      {"TwoArgumentsPrintUsageAndReadNoFile",
       {{"test.config", "int IntValue1 5\n"}, {"a.cfg", "int IntValue2 6\n"}},
       {"testappl", "a.cfg", "b.cfg"},
       "Usage: testappl <project.config>\n",
       1},
      {"UsageShowsProgramPathAsInvoked",
       {},
       {"./some/dir/testappl"},
       "Usage: ./some/dir/testappl <project.config>\n",
       1},
      {"UsageShowsEmptyProgramNameAsEmpty",
       {},
       {""},
       "Usage:  <project.config>\n",
       1},

      // A failed read ends the run after its one error line: no report, no implementation step.
      {"MissingMainConfigStopsBeforeTheProjectFile",
       {},
       {"testappl", "proj.cfg"},
       kBanner + kStarted + "ERROR: ZELModuleConfigReader  File test.config not found\n" +
           kFinished,
       2},
      {"MissingProjectFileIsReportedAfterMainConfig",
       {{"test.config", "int IntValue1 5\nstring StringValue1 hello\n"}},
       {"testappl", "missing.cfg"},
       kBanner + kStarted + "ERROR: ZELModuleConfigReader  File missing.cfg not found\n" +
           kFinished,
       2},
      {"WrongTypeInMainConfigStopsTheRun",
       {{"test.config", "int IntValue1 12abc\ndouble IntValue2 1.5\nstring StringValue1 x\n"},
        {"proj.cfg", "int Speed 5\n"}},
       {"testappl", "proj.cfg"},
       kBanner + kStarted +
           "ERROR: ZELModuleConfigReader Wrong type: File test.config. Parameter name "
           "`IntValue2` must be not double.\n" +
           kFinished,
       2},
      {"ParseErrorInProjectFileStopsTheRun",
       {{"test.config", "int IntValue1 5\n"},
        {"proj.cfg", "int IntValue2 6\nint IntValue3 7 # seven\n"}},
       {"testappl", "proj.cfg"},
       kBanner + kStarted +
           "ERROR: ZELModuleConfigReader Parse error: File proj.cfg. String: int IntValue3 7 "
           "# seven\n" +
           kFinished,
       2},
      {"BadIntegerValueInProjectFileStopsTheRun",
       {{"test.config", "int IntValue1 5\n"}, {"proj.cfg", "int IntValue3 three\n"}},
       {"testappl", "proj.cfg"},
       kBanner + kStarted +
           "ERROR: ZELModuleConfigReader Wrong parameter value: File proj.cfg. Parameter name "
           "`IntValue3` Value `three` is not integer.\n" +
           kFinished,
       2},

      // The report: fixed parameter order, the project file wins, one line per parameter.
      {"ProjectFileTakesPrecedenceAndReportKeepsParameterOrder",
       {{"test.config",
         "int IntValue2 20\ndouble DoubleValue1 1.5\nstring StringValue2 main\n"},
        {"proj.cfg", "string StringValue2 proj\nint IntValue2 -4\n"}},
       {"testappl", "proj.cfg"},
       kBanner + kStarted +
           "INFO: TestApplication  Parameter DoubleValue1 from file test.config: 1.5\n"
           "INFO: TestApplication  Parameter IntValue2 from file proj.cfg: -4\n"
           "INFO: TestApplication  Parameter StringValue2 from file proj.cfg: proj\n" +
           kHello + kFinished,
       0},
      {"StringValue3FromAFileIsNotOverwrittenByStringValue1",
       {{"test.config", "string StringValue3 own\n"},
        {"proj.cfg", "string StringValue1 first\n"}},
       {"testappl", "proj.cfg"},
       kBanner + kStarted +
           "INFO: TestApplication  Parameter StringValue1 from file proj.cfg: first\n"
           "INFO: TestApplication  Parameter StringValue3 from file test.config: own\n" +
           kHello + kFinished,
       0},
      {"StringValue3AloneIsReportedWithItsOwnValue",
       {{"test.config", ""}, {"proj.cfg", "string StringValue3 \"quoted\"\n"}},
       {"testappl", "proj.cfg"},
       kBanner + kStarted +
           "INFO: TestApplication  Parameter StringValue3 from file proj.cfg: \"quoted\"\n" +
           kHello + kFinished,
       0},
      {"LargeNumbersUseGeneralFormat",
       {{"test.config",
         "double DoubleValue1 100000\ndouble DoubleValue2 1000000\nint IntValue1 2147483647\n"},
        {"proj.cfg", "double DoubleValue3 1234567\n"}},
       {"testappl", "proj.cfg"},
       kBanner + kStarted +
           "INFO: TestApplication  Parameter IntValue1 from file test.config: 2147483647\n"
           "INFO: TestApplication  Parameter DoubleValue1 from file test.config: 100000\n"
           "INFO: TestApplication  Parameter DoubleValue2 from file test.config: 1e+06\n"
           "INFO: TestApplication  Parameter DoubleValue3 from file proj.cfg: 1.23457e+06\n" +
           kHello + kFinished,
       0},
      {"SmallAndNegativeNumbersUseGeneralFormat",
       {{"test.config", "double DoubleValue1 0.0001\ndouble DoubleValue2 0.00001\n"},
        {"proj.cfg",
         "double DoubleValue3 -0.5\nint IntValue2 -2147483648\nint IntValue3 -7\n"}},
       {"testappl", "proj.cfg"},
       kBanner + kStarted +
           "INFO: TestApplication  Parameter DoubleValue1 from file test.config: 0.0001\n"
           "INFO: TestApplication  Parameter IntValue2 from file proj.cfg: -2147483648\n"
           "INFO: TestApplication  Parameter DoubleValue2 from file test.config: 1e-05\n"
           "INFO: TestApplication  Parameter IntValue3 from file proj.cfg: -7\n"
           "INFO: TestApplication  Parameter DoubleValue3 from file proj.cfg: -0.5\n" +
           kHello + kFinished,
       0},

      // The project path is printed exactly as the command line gave it.
      {"ProjectPathIsPrintedAsGiven",
       {{"test.config", "int IntValue1 5\n"}, {"x.cfg", "int IntValue2 6\n"}},
       {"testappl", "./x.cfg"},
       kBanner + kStarted +
           "INFO: TestApplication  Parameter IntValue1 from file test.config: 5\n"
           "INFO: TestApplication  Parameter IntValue2 from file ./x.cfg: 6\n" +
           kHello + kFinished,
       0},
      {"MainConfigAsProjectFileIsReadTwice",
       {{"test.config", "int IntValue1 5\nstring StringValue1 hello\n"}},
       {"testappl", "test.config"},
       kBanner + kStarted +
           "INFO: TestApplication  Parameter IntValue1 from file test.config: 5\n"
           "INFO: TestApplication  Parameter StringValue1 from file test.config: hello\n" +
           kHello + kFinished,
       0},
      {"EmptyProjectPathIsOneArgumentThatCannotBeOpened",
       {{"test.config", "int IntValue1 5\n"}},
       {"testappl", ""},
       kBanner + kStarted + "ERROR: ZELModuleConfigReader  File  not found\n" + kFinished,
       2},
      // A directory opens as a file but cannot be read; that must not pass for an empty
      // project file.
      {"ProjectPathNamingADirectoryFailsLikeAMissingFile",
       {{"test.config", "int IntValue1 5\n"}},
       {"testappl", "."},
       kBanner + kStarted + "ERROR: ZELModuleConfigReader  File . not found\n" + kFinished,
       2},
      {"NoParameterSetGivesNoReportLines",
       {{"test.config", "# only a comment\n\n"}, {"proj.cfg", ""}},
       {"testappl", "proj.cfg"},
       kBanner + kStarted + kHello + kFinished,
       0},
      // Bad input: every byte sequence gives a defined report, never a crash or a leak.
      {"BinaryProjectFileIsAParseErrorCarryingItsBytes",
       {{"test.config", ""}, {"proj.cfg", std::string("\x7f" "ELF\x02\x01\x01\0\0\0\n\xff\xfe", 13)}},
       {"testappl", "proj.cfg"},
       kBanner + kStarted + "ERROR: ZELModuleConfigReader Parse error: File proj.cfg. String: " +
           std::string("\x7f" "ELF\x02\x01\x01\0\0\0", 10) + "\n" + kFinished,
       2},
      {"NulBytesStayInsideTheirToken",
       {{"test.config", ""}, {"proj.cfg", std::string("string StringValue2 a\0b\n", 24)}},
       {"testappl", "proj.cfg"},
       kBanner + kStarted + "INFO: TestApplication  Parameter StringValue2 from file proj.cfg: " +
           std::string("a\0b\n", 4) + kHello + kFinished,
       0},
      {"SixteenMegabyteValueIsReportedWhole",
       {{"test.config", ""}, {"proj.cfg", LongStringLine(16u << 20)}},
       {"testappl", "proj.cfg"},
       kBanner + kStarted + "INFO: TestApplication  Parameter StringValue1 from file proj.cfg: " +
           std::string(16u << 20, 'x') + "\n" + kHello + kFinished,
       0},
      {"MillionCommentLinesAreSkipped",
       {{"test.config", ManyComments(1000000)}, {"proj.cfg", ""}},
       {"testappl", "proj.cfg"},
       kBanner + kStarted + "INFO: TestApplication  Parameter IntValue2 from file test.config: 9\n" +
           kHello + kFinished,
       0},
      // A byte order mark is part of the first token: the keyword is not recognised.
      {"ByteOrderMarkMakesTheFirstKeywordUnknown",
       {{"test.config", "\xEF\xBB\xBFint IntValue1 5\n"}, {"proj.cfg", ""}},
       {"testappl", "proj.cfg"},
       kBanner + kStarted +
           "ERROR: ZELModuleConfigReader Wrong parameter type: File test.config. Parameter type "
           "`\xEF\xBB\xBFint`\n" +
           kFinished,
       2},
      // Write errors on standard output go unnoticed: the run ends as it would otherwise.
      {"ClosedStandardOutputChangesNothingElse",
       {{"test.config", "int IntValue1 5\n"}, {"proj.cfg", "int IntValue2 6\n"}},
       {"testappl", "proj.cfg"},
       "",
       0,
       Stdout::kClosed},
      {"FullStandardOutputChangesNothingElse",
       {{"test.config", "int IntValue1 5\n"}, {"proj.cfg", "int IntValue2 x\n"}},
       {"testappl", "proj.cfg"},
       "",
       2,
       Stdout::kFull},
  };
  return cases;
}

class TestApplEndToEndTest : public ::testing::TestWithParam<E2ECase> {};

TEST_P(TestApplEndToEndTest, PrintsExactOutputAndExitsWithStatus) {
  const E2ECase& c = GetParam();
  TempDir dir;
  ASSERT_FALSE(dir.Path().empty());
  for (const auto& [name, content] : c.files) {
    dir.Write(name, content);
  }

  const RunResult result = RunProgram(dir.Path().string(), c.argv, c.stdoutMode);

  EXPECT_EQ(result.out, ExpectedOut(c));
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.exitStatus, c.expectedStatus);
}

// A read error in the middle of the project file (the read fault interposer preloaded into the
// program) ends the run like a project file that cannot be read.
TEST(TestApplReadFaultTest, ReadErrorInTheProjectFileStopsTheRun) {
  TempDir dir;
  ASSERT_FALSE(dir.Path().empty());
  dir.Write("test.config", "int IntValue3 3\n");
  const std::string project =
      dir.Write("proj.cfg", zel::testing::FileWithAValueBehindTheFirstBlock());
  const zel::testing::FailingReads failing(project);
  ::setenv("LD_PRELOAD", READ_FAULT_LIBRARY, 1);
  const RunResult result =
      RunProgram(dir.Path().string(), {"testappl", "proj.cfg"}, Stdout::kCaptured);
  ::unsetenv("LD_PRELOAD");
  EXPECT_EQ(result.out, kBanner + kStarted +
                            "ERROR: ZELModuleConfigReader  File proj.cfg not found\n" + kFinished);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.exitStatus, 2);
}

// A project file of one endless line (/dev/zero) in an address space of 64 MiB: the line
// buffer cannot grow without end. The run ends with exit status 2 and one line on standard
// error; standard output holds the lines printed before, each whole.
TEST(TestApplOutOfMemoryTest, EndlessLineEndsTheRunWithOneLineOnStandardError) {
  if (zel::testing::kAddressSanitizer) {
    GTEST_SKIP() << "AddressSanitizer needs more address space than the limit leaves";
  }
  if (Valgrind() != nullptr) {
    GTEST_SKIP() << "valgrind needs more address space than the limit leaves";
  }
  TempDir dir;
  ASSERT_FALSE(dir.Path().empty());
  dir.Write("test.config", "int IntValue1 5\n");
  const RunResult result = RunProgram(dir.Path().string(), {"testappl", "/dev/zero"},
                                      Stdout::kCaptured, rlim_t{64} << 20);
  EXPECT_EQ(result.out, kBanner + kStarted);
  EXPECT_EQ(result.err, "testappl: out of memory\n");
  EXPECT_EQ(result.exitStatus, 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, TestApplEndToEndTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<E2ECase>& info) {
                           return info.param.name;
                         });

}  // namespace
}  // namespace zel::testappl
