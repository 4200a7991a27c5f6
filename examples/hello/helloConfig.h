// SPDX-License-Identifier: MIT
// HelloConfig is the configuration class of the hello example: it declares the parameters
// that a hello configuration file may set, each with its type, and reads their values back.
// Each getter returns 0 and sets its argument when the file set that parameter, and returns 1
// and leaves the argument as it was otherwise, so a variable that holds the default keeps it.
#pragma once

#include <string>

#include "zelconfig.h"

namespace hello {

class HelloConfig : public zel::zellib::ZELConfig {
 public:
  HelloConfig();

  int GetGreeting(std::string& greeting) const;
  int GetName(std::string& name) const;
  int GetTimes(int& times) const;
  int GetTemperature(double& temperature) const;
};

}  // namespace hello
