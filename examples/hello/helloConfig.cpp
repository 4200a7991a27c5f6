// SPDX-License-Identifier: MIT
#include "helloConfig.h"

namespace hello {

// Ties each parameter name to its type in the constructor and reads it back through a getter of
// that type, so renaming or retyping a parameter means changing its declaration and its getter
// together.
HelloConfig::HelloConfig() {
  AddParameter("Greeting", zel::zellib::PARAM_STRING);
  AddParameter("Name", zel::zellib::PARAM_STRING);
  AddParameter("Times", zel::zellib::PARAM_INTEGER);
  AddParameter("Temperature", zel::zellib::PARAM_DOUBLE);
}

int HelloConfig::GetGreeting(std::string& greeting) const {
  return GetStringValue("Greeting", greeting);
}

int HelloConfig::GetName(std::string& name) const { return GetStringValue("Name", name); }

int HelloConfig::GetTimes(int& times) const { return GetIntegerValue("Times", times); }

int HelloConfig::GetTemperature(double& temperature) const {
  return GetDoubleValue("Temperature", temperature);
}

}  // namespace hello
