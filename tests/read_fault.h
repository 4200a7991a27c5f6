// SPDX-License-Identifier: MIT
// The read fault interposer (read_fault.cpp), a shared library of its own: loaded into a
// process, ahead of the C library, it fails every read of one file after the file's first
// block with EIO, or changes a file on disk right after a read first met its end. The files are
// named by absolute paths in the environment variables below; without them, every read goes
// through unchanged. Tests link the library, or preload it into the program they start
// (LD_PRELOAD).
#pragma once

#include <cstdlib>
#include <string>

namespace zel::testing {

constexpr const char* kFailReadVariable = "ZELLIB_TEST_FAIL_READ";
constexpr const char* kChangeAtEndVariable = "ZELLIB_TEST_CHANGE_AT_END";
constexpr const char* kChangeTextVariable = "ZELLIB_TEST_CHANGE_TEXT";
constexpr const char* kChangeHowVariable = "ZELLIB_TEST_CHANGE_HOW";
constexpr const char* kAppend = "append";
constexpr const char* kReplace = "replace";

// Fails the reads of path (absolute) past its first block for as long as it lives, in this
// process when it links the interposer and in the programs it starts with it preloaded.
class FailingReads {
 public:
  explicit FailingReads(const std::string& path) { ::setenv(kFailReadVariable, path.c_str(), 1); }
  ~FailingReads() { ::unsetenv(kFailReadVariable); }

  FailingReads(const FailingReads&) = delete;
  FailingReads& operator=(const FailingReads&) = delete;
};

// Changes path (absolute) once, right after the first read of it that meets its end: text is
// appended to the file (how kAppend), or a new file holding text is renamed over the path (how
// kReplace), as a program that writes the file and an editor that saves it do. The change is
// made by the interposer, in this process or in a program started with it preloaded.
class ChangeAtEnd {
 public:
  ChangeAtEnd(const std::string& path, const char* how, const std::string& text) {
    ::setenv(kChangeTextVariable, text.c_str(), 1);
    ::setenv(kChangeHowVariable, how, 1);
    ::setenv(kChangeAtEndVariable, path.c_str(), 1);
  }
  ~ChangeAtEnd() {
    ::unsetenv(kChangeAtEndVariable);
    ::unsetenv(kChangeHowVariable);
    ::unsetenv(kChangeTextVariable);
  }

  ChangeAtEnd(const ChangeAtEnd&) = delete;
  ChangeAtEnd& operator=(const ChangeAtEnd&) = delete;
};

// A configuration file of the test program: two values, comment lines well past the first
// block of any stream buffer, then a third value (IntValue2 9).
inline std::string FileWithAValueBehindTheFirstBlock() {
  std::string text = "int IntValue1 5\nstring StringValue1 kept\n";
  while (text.size() < 64 * 1024) {
    text += "# a comment line that only fills the file\n";
  }
  return text + "int IntValue2 9\n";
}

}  // namespace zel::testing
