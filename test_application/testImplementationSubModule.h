// SPDX-License-Identifier: MIT
// TestImplementationSubModule is the sub-module of the test main module through which the
// implementation step reports and reads the resolved test parameters. Its getters read the
// main module's values at the time of the call; the string getters return references into the
// main module, valid while it lives.
#pragma once

#include <string>

#include "zelsubmodule.h"

namespace zel::testappl {

class TestModuleAppl;

class TestImplementationSubModule : public zellib::ZELSubModule {
 public:
  explicit TestImplementationSubModule(TestModuleAppl* owner);

  // Relays to the main module exactly as the inherited operation does; it is the place where
  // an application would treat the implementation step's warnings in a way of its own.
  int WarningMessage(int code, const std::string& text = std::string(),
                     const zellib::ZELAbsModule* originator = nullptr) const override;

  TestModuleAppl* GetTestModuleApplPtr() const;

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
