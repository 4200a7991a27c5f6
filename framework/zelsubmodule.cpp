// SPDX-License-Identifier: MIT
#include "zelsubmodule.h"

#include "zelmodule.h"

namespace zel::zellib {

// AddressSanitizer's strict initialisation-order check reports every read of another file's
// dynamically initialised global during start-up, also the reads the priority below makes safe;
// the name is left out of its checks. GCC takes the attribute on functions only.
#if defined(__clang__)
#define ZEL_NO_INIT_ORDER_CHECK __attribute__((no_sanitize("address")))
#else
#define ZEL_NO_INIT_ORDER_CHECK
#endif

// Initialised ahead of every initialiser of ordinary priority in the program, so that modules
// built at namespace scope in any translation unit, linked before or after this one, read the
// name and not an unconstructed string. 101 is the first priority open to programs.
__attribute__((init_priority(101))) ZEL_NO_INIT_ORDER_CHECK const std::string UnknownName =
    "Unknown";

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
