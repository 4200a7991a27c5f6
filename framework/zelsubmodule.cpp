// SPDX-License-Identifier: MIT
#include "zelsubmodule.h"

#include "zelmodule.h"
#include "zelnodestructor.h"

namespace zel::zellib {

namespace {

constexpr const char* kUnknownName = "Unknown";

// The name every sub-module reports, built from the constant on first use and never destroyed:
// it is right whenever a sub-module is asked, during static initialisation and in static
// destructors too, whatever the order of translation units and of their initialisers.
const std::string& SubModuleName() {
  static const internal::ZELNoDestructor<std::string> name(kUnknownName);
  return name.Get();
}

}  // namespace

const std::string UnknownName = kUnknownName;

ZELSubModule::ZELSubModule(ZELModule* owner) : owner(owner) {}

const std::string& ZELSubModule::GetModuleName() const { return SubModuleName(); }

int ZELSubModule::InfoMessage(int code, const std::string& text,
                              const ZELAbsModule* originator) const {
  return owner->InfoMessage(code, text, originator);
}

int ZELSubModule::WarningMessage(int code, const std::string& text,
                                 const ZELAbsModule* originator) const {
  return owner->WarningMessage(code, text, originator);
}

int ZELSubModule::ErrorMessage(int code, const std::string& text,
                               const ZELAbsModule* originator) const {
  return owner->ErrorMessage(code, text, originator);
}

int ZELSubModule::DebugMessage(int code, const std::string& text,
                               const ZELAbsModule* originator) const {
  return owner->DebugMessage(code, text, originator);
}

int ZELSubModule::StrMessage(int code, const std::string& text,
                             const ZELAbsModule* originator) const {
  return owner->StrMessage(code, text, originator);
}

std::string ZELSubModule::GetMessageText(int /*code*/) const { return "Unknown message"; }

}  // namespace zel::zellib
