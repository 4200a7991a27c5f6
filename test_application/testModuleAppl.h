// SPDX-License-Identifier: MIT
// TestModuleAppl is the test program's main module, the root of its module tree. It owns the two
// sub-modules the rest of the program reports through, holds the nine test parameter values with
// a mark of where each came from, and in Run resolves them from built-in defaults, the main
// configuration file MAIN_CONFIG_PATH and the project configuration file, then reports them.
#pragma once

#include <string>

#include "testConfig.h"
#include "testConfigReadSubModule.h"
#include "testImplementationSubModule.h"
#include "zelmainmodule.h"

namespace zel::testappl {

// The main configuration file, looked up in the working directory: "test.config".
extern const std::string MAIN_CONFIG_PATH;

// Where a parameter value came from; the source marks hold these values as plain int.
enum PARAM_SOURCE {
  SOURCE_DEFAULT = 0,
  SOURCE_MAIN_CONFIG = 1,
  SOURCE_PROJECT_CONFIG = 2,
  SOURCE_COPIED = 3,  // StringValue3 only: copied from StringValue1
};

class TestModuleAppl : public zellib::ZELMainModule {
 public:
  // The name, the five numbers (major, minor, revision, first and last year) and the stage go to
  // the main module's identity; projectConfigPath is kept for Run.
  TestModuleAppl(const std::string& projectConfigPath, const std::string& moduleName, int major,
                 int minor, int revision, int firstYear, int lastYear,
                 zellib::ZEL_PROGRAM_VERSION_TYPE versionType);
  ~TestModuleAppl() override;

  // Codes 0 to 5 of the test program; every other code falls back to the decimal default.
  std::string GetMessageText(int code) const override;

  // Prints the banner and the start line, reads both configuration files and reports the
  // parameters they set. Returns 0, or the code of the configuration read that failed (the
  // reader has then printed the error, and nothing is reported). When an allocation throws,
  // the exception passes through after whole lines only, with no file left open, and Run can
  // be called again.
  int Run() override;

  // Copies StringValue1 into StringValue3 when the former came from a file and the latter did
  // not come from either file.
  void UpdateParameters();
  // One information line for each parameter whose value came from a file.
  void PrintParameters() const;

  // True when the value's source mark is not SOURCE_DEFAULT: a file set it (even to the
  // default value), or it was copied.
  bool IfIntValue1() const;
  bool IfDoubleValue1() const;
  bool IfStringValue1() const;
  bool IfStringValue3() const;

  // Owned; created by the constructor and deleted by the destructor, after every module that
  // hangs under them is gone.
  TestImplementationSubModule* implementationSubModule;
  TestConfigReadSubModule* configReadSubModule;

  const std::string projectConfigPath;

  int intValue1;
  double doubleValue1;
  std::string stringValue1;
  int intValue2;
  double doubleValue2;
  std::string stringValue2;
  int intValue3;
  double doubleValue3;
  std::string stringValue3;

  // Source marks of the values above, PARAM_SOURCE values.
  int intValue1Source;
  int doubleValue1Source;
  int stringValue1Source;
  int intValue2Source;
  int doubleValue2Source;
  int stringValue2Source;
  int intValue3Source;
  int doubleValue3Source;
  int stringValue3Source;

 private:
  // Takes every value the store holds and marks it with source.
  void TakeParameters(const TestConfig& config, PARAM_SOURCE source);

  template <class Value>
  void PrintParameter(const char* key, int source, const Value& value) const;
};

}  // namespace zel::testappl
