// SPDX-License-Identifier: MIT
// GreeterModule does the work of the hello example and reports it as messages of its own
// module, "Greeter". It hangs under a sub-module of the main module, which prints its lines;
// that sub-module must outlive it.
#pragma once

#include <string>

#include "zelmodule.h"
#include "zelsubmodule.h"

namespace hello {

class GreeterModule : public zel::zellib::ZELModule {
 public:
  explicit GreeterModule(zel::zellib::ZELSubModule* subModule);

  // Codes 0 to 4; the texts of codes 1, 2 and 4 are followed by an extra text that brings the
  // line feed. Every other code falls back to the decimal default.
  std::string GetMessageText(int code) const override;

  // A debug line with times, then one line "Greeting, name!" for each of times; a warning when
  // times is below 1.
  void Greet(const std::string& greeting, const std::string& name, int times) const;
  void ReportTemperature(double degrees) const;
};

}  // namespace hello
