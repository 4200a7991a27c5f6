// SPDX-License-Identifier: MIT
// StdoutCapture redirects file descriptor 1 into a temporary file for as long as it lives, so a
// test sees exactly the bytes a user would see on standard output, whichever layer wrote them.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>

namespace zel::testing {

class StdoutCapture {
 public:
  StdoutCapture() : file(std::tmpfile()), savedStdout(-1) {
    FlushAll();
    if (file != nullptr) {
      savedStdout = ::dup(STDOUT_FILENO);
      ::dup2(::fileno(file), STDOUT_FILENO);
    }
  }

  ~StdoutCapture() {
    Restore();
    if (file != nullptr) {
      std::fclose(file);
    }
  }

  StdoutCapture(const StdoutCapture&) = delete;
  StdoutCapture& operator=(const StdoutCapture&) = delete;

  // Stops capturing and returns everything written since construction.
  std::string Text() {
    Restore();
    std::string text;
    if (file == nullptr) {
      return text;
    }
    std::rewind(file);
    char buffer[4096];
    size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
      text.append(buffer, count);
    }
    return text;
  }

 private:
  static void FlushAll() {
    std::cout.flush();
    std::fflush(stdout);
  }

  void Restore() {
    if (savedStdout < 0) {
      return;
    }
    FlushAll();
    ::dup2(savedStdout, STDOUT_FILENO);
    ::close(savedStdout);
    savedStdout = -1;
  }

  std::FILE* file;
  int savedStdout;
};

}  // namespace zel::testing
