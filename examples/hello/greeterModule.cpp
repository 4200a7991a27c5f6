// SPDX-License-Identifier: MIT
#include "greeterModule.h"

#include <array>
#include <locale>
#include <sstream>
#include <string>

namespace hello {

namespace {

constexpr int kGreeting = 1;
constexpr int kTemperature = 2;
constexpr int kNobodyGreeted = 3;
constexpr int kTimes = 4;

// A text that forms a whole line ends with a line feed; one that an extra text follows does
// not, and the extra text brings it.
const std::array<const char*, 5> kCodeTexts = {
    "No error.\n",        // 0
    "Greeting:",          // 1
    "Temperature:",       // 2
    "Nobody greeted.\n",  // 3
    "Times:",             // 4
};

}  // namespace

GreeterModule::GreeterModule(zel::zellib::ZELSubModule* subModule)
    : ZELModule("Greeter", subModule) {}

std::string GreeterModule::GetMessageText(int code) const {
  return TableMessageText(kCodeTexts, code);
}

void GreeterModule::Greet(const std::string& greeting, const std::string& name, int times) const {
  DebugMessage(kTimes, std::to_string(times) + "\n");
  if (times < 1) {
    WarningMessage(kNobodyGreeted);
    return;
  }
  for (int i = 0; i < times; ++i) {
    InfoMessage(kGreeting, greeting + ", " + name + "!\n");
  }
}

void GreeterModule::ReportTemperature(double degrees) const {
  std::ostringstream text;
  text.imbue(std::locale::classic());
  text << degrees << " degrees\n";
  InfoMessage(kTemperature, text.str());
}

}  // namespace hello
