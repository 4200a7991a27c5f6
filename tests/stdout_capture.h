// SPDX-License-Identifier: MIT
// StdoutCapture redirects file descriptor 1 into a temporary file for as long as it lives, so a
// test sees exactly the bytes a user would see on standard output, whichever layer wrote them.
// StderrCapture does the same for standard error (descriptor 2).
#pragma once

#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>

namespace zel::testing {

template <int Descriptor>
class DescriptorCapture {
 public:
  DescriptorCapture() : file(std::tmpfile()), saved(-1) {
    FlushAll();
    if (file != nullptr) {
      saved = ::dup(Descriptor);
      ::dup2(::fileno(file), Descriptor);
    }
  }

  ~DescriptorCapture() {
    Restore();
    if (file != nullptr) {
      std::fclose(file);
    }
  }

  DescriptorCapture(const DescriptorCapture&) = delete;
  DescriptorCapture& operator=(const DescriptorCapture&) = delete;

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
    std::cerr.flush();
    std::fflush(stdout);
    std::fflush(stderr);
  }

  void Restore() {
    if (saved < 0) {
      return;
    }
    FlushAll();
    ::dup2(saved, Descriptor);
    ::close(saved);
    saved = -1;
  }

  std::FILE* file;
  int saved;  // the descriptor's own target while captured; -1 otherwise
};

using StdoutCapture = DescriptorCapture<STDOUT_FILENO>;
using StderrCapture = DescriptorCapture<STDERR_FILENO>;

}  // namespace zel::testing
