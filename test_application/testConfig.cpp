// SPDX-License-Identifier: MIT
#include "testConfig.h"

namespace zel::testappl {

using zellib::PARAM_DOUBLE;
using zellib::PARAM_INTEGER;
using zellib::PARAM_STRING;

// Declares the keys that the getters below look up by name. A key must be spelled the same in both
// places, and its declared type must match the typed getter that reads it.
TestConfig::TestConfig() {
  AddParameter("IntValue1", PARAM_INTEGER);
  AddParameter("DoubleValue1", PARAM_DOUBLE);
  AddParameter("StringValue1", PARAM_STRING);
  AddParameter("IntValue2", PARAM_INTEGER);
  AddParameter("DoubleValue2", PARAM_DOUBLE);
  AddParameter("StringValue2", PARAM_STRING);
  AddParameter("IntValue3", PARAM_INTEGER);
  AddParameter("DoubleValue3", PARAM_DOUBLE);
  AddParameter("StringValue3", PARAM_STRING);
}

// The untouched argument on a miss is what layers the files: if the main file sets IntValue1 to 7
// and the project file omits it, the second store's GetInt1 leaves the main module's intValue1 at
// 7.
int TestConfig::GetInt1(int& value) const { return GetIntegerValue("IntValue1", value); }
int TestConfig::GetDouble1(double& value) const { return GetDoubleValue("DoubleValue1", value); }
int TestConfig::GetString1(std::string& value) const {
  return GetStringValue("StringValue1", value);
}
int TestConfig::GetInt2(int& value) const { return GetIntegerValue("IntValue2", value); }
int TestConfig::GetDouble2(double& value) const { return GetDoubleValue("DoubleValue2", value); }
int TestConfig::GetString2(std::string& value) const {
  return GetStringValue("StringValue2", value);
}
int TestConfig::GetInt3(int& value) const { return GetIntegerValue("IntValue3", value); }
int TestConfig::GetDouble3(double& value) const { return GetDoubleValue("DoubleValue3", value); }
int TestConfig::GetString3(std::string& value) const {
  return GetStringValue("StringValue3", value);
}

}  // namespace zel::testappl
