// SPDX-License-Identifier: MIT
// The read fault interposer (read_fault.cpp), a shared library of its own: loaded into a
// process, ahead of the C library, it fails every read of one file after the file's first
// block with EIO. The file is named by an absolute path in the environment variable below;
// without it, every read goes through unchanged. Tests link the library, or preload it into
// the program they start (LD_PRELOAD).
#pragma once

#include <cstdlib>
#include <string>

namespace zel::testing {

constexpr const char* kFailReadVariable = "ZELLIB_TEST_FAIL_READ";

// Fails the reads of path (absolute) past its first block for as long as it lives, in this
// process when it links the interposer and in the programs it starts with it preloaded.
class FailingReads {
 public:
  explicit FailingReads(const std::string& path) { ::setenv(kFailReadVariable, path.c_str(), 1); }
  ~FailingReads() { ::unsetenv(kFailReadVariable); }

  FailingReads(const FailingReads&) = delete;
  FailingReads& operator=(const FailingReads&) = delete;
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
