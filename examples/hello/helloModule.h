// SPDX-License-Identifier: MIT
// HelloModule is the main module of the hello example: the root of its module tree, which
// prints every message raised in the tree, and the carrier of the program's name, version and
// banner. It owns the two sub-modules the rest of the program hangs under: one for the
// configuration reader, one for the greeter. Run reads the configuration file given to the
// constructor over the built-in defaults and lets the greeter work with the result.
#pragma once

#include <memory>
#include <string>

#include "zelmainmodule.h"
#include "zelsubmodule.h"

namespace hello {

class HelloModule : public zel::zellib::ZELMainModule {
 public:
  explicit HelloModule(const std::string& configPath);

  // Codes 0 to 3; every other code falls back to the decimal default.
  std::string GetMessageText(int code) const override;

  // 0 on success; the reader's error code when the configuration file is missing or faulty
  // (the reader has then printed its error line and nothing is greeted).
  int Run() override;

 private:
  int ReadConfig();

  // Declared before anything that hangs under them, so they are destroyed last.
  const std::unique_ptr<zel::zellib::ZELSubModule> configSubModule;
  const std::unique_ptr<zel::zellib::ZELSubModule> greeterSubModule;

  const std::string configPath;
  std::string greeting = "Hello";
  std::string name = "world";
  int times = 1;
  double temperature = 20.0;
};

}  // namespace hello
