// SPDX-License-Identifier: MIT
#include "testConfigReadSubModule.h"

#include "testModuleAppl.h"

namespace zel::testappl {

// Adds nothing to the base class except narrowing the owner to TestModuleAppl.
TestConfigReadSubModule::TestConfigReadSubModule(TestModuleAppl* owner) : ZELSubModule(owner) {}

}  // namespace zel::testappl
