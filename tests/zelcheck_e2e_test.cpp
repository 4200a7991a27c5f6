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

// Starts the program with exactly argv (argv[0] included) in workDir, standard output and
// standard error each going to a temporary file of its own, and waits for it to end.
RunResult RunProgram(const std::string& workDir, const std::vector<std::string>& programArgv) {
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
        ::dup2(::fileno(out.get()), STDOUT_FILENO) < 0 ||
        ::dup2(::fileno(err.get()), STDERR_FILENO) < 0 || ::chdir(workDir.c_str()) != 0) {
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

const std::string kUsage = "usage: zelcheck [--forgiving] [--json] DECLARATIONS FILE...\n";

const std::vector<E2ECase>& Cases() {
  static const std::vector<E2ECase> cases = {
      // Clean files: nothing printed, or an empty array.
      {"CleanFilesPrintNothing",
       {kDeclarations,
        {"a.conf", "int port 8080\ndouble ratio 0.5\nstring title \"My app\"\nbool verbose yes\n"},
        {"b.conf", "# nothing set\n"}},
       {"zelcheck", "app.decl", "a.conf", "b.conf"},
       "",
       "",
       0},
      {"CleanFilesGiveAnEmptyJsonArray",
       {kDeclarations, {"a.conf", "int port 1\n"}},
       {"zelcheck", "--json", "app.decl", "a.conf"},
       "[]\n",
       "",
       0},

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
      {"OptionsEndAtTheFirstArgumentThatIsNone",
       {kDeclarations},
       {"zelcheck", "app.decl", "--json"},
       "",
       "--json: error: cannot read: No such file or directory\n",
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

}  // namespace
}  // namespace zel::zelcheck
