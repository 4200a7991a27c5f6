// SPDX-License-Identifier: MIT
// TestConfig is the test program's configuration store: it declares the nine test parameters
// IntValue1..3, DoubleValue1..3 and StringValue1..3 and reads their values through typed
// getters. Each getter returns 0 and sets its argument when the file read into the store set
// that parameter, and returns 1 leaving the argument untouched otherwise.
#pragma once

#include <string>

#include "zelconfig.h"

namespace zel::testappl {

class TestConfig : public zellib::ZELConfig {
 public:
  TestConfig();
  ~TestConfig() override = default;

  int GetInt1(int& value) const;
  int GetDouble1(double& value) const;
  int GetString1(std::string& value) const;
  int GetInt2(int& value) const;
  int GetDouble2(double& value) const;
  int GetString2(std::string& value) const;
  int GetInt3(int& value) const;
  int GetDouble3(double& value) const;
  int GetString3(std::string& value) const;
};

}  // namespace zel::testappl
