// SPDX-License-Identifier: MIT
#include "helloModule.h"

#include <array>

#include "greeterModule.h"
#include "helloConfig.h"
#include "zelreadcfg.h"

namespace hello {

namespace {

// Runs the program between a start and a finish line. Run has ReadConfig load the file over the
// members' defaults and passes them to a greeter only if that succeeded. The codes below are
// positions in kCodeTexts, so a new code needs its text at the matching index.
constexpr int kStarted = 1;
constexpr int kFinished = 2;
constexpr int kReading = 3;

const std::array<const char*, 4> kCodeTexts = {
    "No error.\n",          // 0
    "  Hello started.\n",   // 1
    "  Hello finished.\n",  // 2
    "Reading:",             // 3, followed by the file's path
};

}  // namespace

HelloModule::HelloModule(const std::string& configPath)
    : ZELMainModule("Hello", 1, 0, 0, 2025, 2026, zel::zellib::VERSION_RELEASE),
      configSubModule(std::make_unique<zel::zellib::ZELSubModule>(this)),
      greeterSubModule(std::make_unique<zel::zellib::ZELSubModule>(this)),
      configPath(configPath) {}

std::string HelloModule::GetMessageText(int code) const {
  return TableMessageText(kCodeTexts, code);
}

int HelloModule::Run() {
  ShowBanner();
  InfoMessage(kStarted);
  const int result = ReadConfig();
  if (result == zel::zellib::READ_OK) {
    const GreeterModule greeter(greeterSubModule.get());
    greeter.Greet(greeting, name, times);
    greeter.ReportTemperature(temperature);
  }
  // Reached after a failed read too, before the error code is returned.
  InfoMessage(kFinished);
  return result;
}

// A parameter that the file does not set keeps its default: the getters leave it untouched.
int HelloModule::ReadConfig() {
  DebugMessage(kReading, configPath + "\n");
  HelloConfig config;
  zel::zellib::ZELReadConfig reader(configSubModule.get(), configPath);
  if (const int result = reader.Read(&config); result != zel::zellib::READ_OK) {
    return result;
  }
  // Copied only after the whole read succeeded, so the getters' results can be ignored: a file
  // that sets just Times to 3 still greets with "Hello" and "world", three times.
  config.GetGreeting(greeting);
  config.GetName(name);
  config.GetTimes(times);
  config.GetTemperature(temperature);
  return zel::zellib::READ_OK;
}

}  // namespace hello
