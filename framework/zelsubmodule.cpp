// SPDX-License-Identifier: MIT
#include "zelsubmodule.h"

#include "zelmodule.h"

namespace zel::zellib {

const std::string UnknownName = "Unknown";

ZELSubModule::ZELSubModule(ZELModule* owner) : owner(owner) {}

const std::string& ZELSubModule::GetModuleName() const { return UnknownName; }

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
