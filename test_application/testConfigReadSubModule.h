// SPDX-License-Identifier: MIT
// TestConfigReadSubModule is the sub-module of the test main module under which every
// configuration reader reports, so the readers' error lines are printed by the main module.
#pragma once

#include "zelsubmodule.h"

namespace zel::testappl {

class TestModuleAppl;

class TestConfigReadSubModule : public zellib::ZELSubModule {
 public:
  explicit TestConfigReadSubModule(TestModuleAppl* owner);
};

}  // namespace zel::testappl
