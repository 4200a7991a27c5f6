// SPDX-License-Identifier: MIT
#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <new>

#include "testAppl.h"

namespace {

constexpr int kExitSuccess = 0;
constexpr int kExitUsage = 1;
constexpr int kExitFailed = 2;

// The one line of a run that an exception ended (memory ran out, mostly). It goes to standard
// error: it is no message of the module tree, and standard output keeps only the lines of the
// run, for whoever reads them. Written by stdio in one call, which needs no allocation; a
// failure to write it changes nothing.
int EndedBy(const char* what, const char* detail = "") {
  static_cast<void>(std::fprintf(stderr, "testappl: %s%s\n", what, detail));
  static_cast<void>(std::fflush(stderr));
  return kExitFailed;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    // argv[argc] is null, so a program started without any argument shows no name here.
    std::cout << zel::testappl::UsageLine(argv[0]) << std::flush;
    return kExitUsage;
  }
  try {
    const auto appl = std::make_unique<zel::testappl::TestAppl>(argv[1]);
    return appl->Run() == 0 ? kExitSuccess : kExitFailed;
  } catch (const std::bad_alloc&) {
    return EndedBy("out of memory");
  } catch (const std::exception& exception) {
    return EndedBy("stopped by an exception: ", exception.what());
  } catch (...) {
    return EndedBy("stopped by an exception of unknown type");
  }
}
