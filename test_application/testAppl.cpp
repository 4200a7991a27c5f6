// SPDX-License-Identifier: MIT
#include "testAppl.h"

#include "testImplementation.h"

namespace zel::testappl {

namespace {

// Sequences the two stages of a run and folds their outcomes into one result code. The
// implementation stage borrows a sub-module owned by the main module, so it is built only after
// the main module's run has succeeded and is gone before the main module is.
constexpr int kFinishedMessage = 4;
constexpr int kMainModuleFailed = 2;
constexpr int kImplementationFailed = 1;

}  // namespace

TestAppl::TestAppl(const std::string& projectConfigPath)
    : mainModule(std::make_unique<TestModuleAppl>(projectConfigPath, "TestApplication", 1, 0, 0,
                                                  2004, 2006, zellib::VERSION_BETA)) {}

TestAppl::~TestAppl() = default;

int TestAppl::Run() {
  int result = 0;
  if (mainModule->Run() != 0) {
    // The code of the failed configuration read is not passed on; any nonzero value becomes 2.
    result = kMainModuleFailed;
  } else {
    TestImplementation implementation(mainModule->implementationSubModule);
    if (implementation.Run() != 0) {
      result = kImplementationFailed;
    }
  }
  mainModule->InfoMessage(kFinishedMessage, "", nullptr);
  return result;
}

std::string UsageLine(const char* programName) {
  return std::string("Usage: ") + (programName != nullptr ? programName : "testappl") +
         " <project.config>\n";
}

}  // namespace zel::testappl
