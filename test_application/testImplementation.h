// SPDX-License-Identifier: MIT
// TestImplementation is the implementation step of the test program, standing for the real work
// of an application: run once after the parameters are resolved, it reports through its own
// module, which it owns. The sub-module given to it must outlive it.
#pragma once

#include <memory>

#include "testImplementationSubModule.h"
#include "testModuleImplementation.h"

namespace zel::testappl {

class TestImplementation {
 public:
  explicit TestImplementation(TestImplementationSubModule* subModule);
  virtual ~TestImplementation();

  TestImplementation(const TestImplementation&) = delete;
  TestImplementation& operator=(const TestImplementation&) = delete;

  // Writes "INFO: TestImplementation Hello world." through the module tree; returns 0.
  int Run();

 private:
  const std::unique_ptr<TestModuleImplementation> module;
};

}  // namespace zel::testappl
