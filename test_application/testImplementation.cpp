// SPDX-License-Identifier: MIT
#include "testImplementation.h"

namespace zel::testappl {

namespace {

// Reports a single message through a module hung under the given sub-module. Run has no failing
// path of its own, so its result is 0.
constexpr int kHelloWorldMessage = 1;

}  // namespace

TestImplementation::TestImplementation(TestImplementationSubModule* subModule)
    : module(std::make_unique<TestModuleImplementation>(subModule)) {}

TestImplementation::~TestImplementation() = default;

int TestImplementation::Run() {
  module->InfoMessage(kHelloWorldMessage, "", nullptr);
  return 0;
}

}  // namespace zel::testappl
