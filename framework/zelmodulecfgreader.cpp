// SPDX-License-Identifier: MIT
#include "zelmodulecfgreader.h"

#include <array>

namespace zel::zellib {

namespace {

// Supplies the name and code texts for a configuration reader's reports. The array index is the
// message code, so entries must keep their places.
const std::array<const char*, 8> kCodeTexts = {
    "No error\n",               // 0
    "Parse error:",             // 1
    "Wrong parameter type:",    // 2
    "Parameter not found:",     // 3
    "Parameter exists:",        // 4
    "Wrong parameter value:",   // 5
    "",                         // 6
    "Wrong type:",              // 7
};

}  // namespace

ZELModuleConfigReader::ZELModuleConfigReader(ZELSubModule* subModule)
    : ZELModule("ZELModuleConfigReader", subModule) {}

std::string ZELModuleConfigReader::GetMessageText(int code) const {
  // Code 3 gives "Parameter not found:", while 8 lies past the table and gives "8\n".
  return TableMessageText(kCodeTexts, code);
}

}  // namespace zel::zellib
