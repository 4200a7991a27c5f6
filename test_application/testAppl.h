// SPDX-License-Identifier: MIT
// TestAppl is the test program's application object. It owns the test main module and gives it
// the program's identity ("TestApplication" 1.0.0 BETA, 2004 - 2006); Run runs the main module,
// then the implementation step, and announces the end. UsageLine is what main prints for a
// wrong command line.
#pragma once

#include <memory>
#include <string>

#include "testModuleAppl.h"

namespace zel::testappl {

class TestAppl {
 public:
  explicit TestAppl(const std::string& projectConfigPath);
  virtual ~TestAppl();

  TestAppl(const TestAppl&) = delete;
  TestAppl& operator=(const TestAppl&) = delete;

  // 0 when everything succeeded, 2 when the main module's run failed (the implementation step
  // is then skipped), 1 when the implementation step failed. The finished line is printed in
  // every case.
  int Run();

 private:
  const std::unique_ptr<TestModuleAppl> mainModule;
};

// "Usage: " + programName + " <project.config>" and a line feed; a null programName (a
// program started with no arguments at all) is shown as "testappl".
std::string UsageLine(const char* programName);

}  // namespace zel::testappl
