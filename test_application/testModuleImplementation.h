// SPDX-License-Identifier: MIT
// TestModuleImplementation is the module through which the implementation step reports, named
// "TestImplementation". It hangs under the main module's implementation sub-module, which must
// outlive it, and reads the resolved test parameters through that sub-module.
#pragma once

#include <string>

#include "testImplementationSubModule.h"
#include "zelmodule.h"

namespace zel::testappl {

class TestModuleImplementation : public zellib::ZELModule {
 public:
  explicit TestModuleImplementation(TestImplementationSubModule* subModule);

  // Code 0 "No error.\n", code 1 "Hello world.\n"; every other code the decimal default.
  std::string GetMessageText(int code) const override;

  TestImplementationSubModule* GetTestImplementationSubModulePtr() const;

  // The main module's current value of each parameter.
  int GetInt1() const;
  double GetDouble1() const;
  const std::string& GetString1() const;
  int GetInt2() const;
  double GetDouble2() const;
  const std::string& GetString2() const;
  int GetInt3() const;
  double GetDouble3() const;
  const std::string& GetString3() const;
};

}  // namespace zel::testappl
