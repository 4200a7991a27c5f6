// SPDX-License-Identifier: MIT
// ZELSubModule is a relay that belongs to one module (its owner) and under which further
// modules hang. It never prints: every message raised on it or relayed through it goes on to
// its owner unchanged. The owner is not owned by the sub-module and must outlive it.
#pragma once

#include <string>

#include "zelabsmodule.h"
#include "zellib_export.h"

namespace zel::zellib {

class ZELModule;

// The name every sub-module reports: "Unknown". An ordinary global, initialised with the other
// globals of the library; code that runs during static initialisation asks a sub-module's
// GetModuleName, which is right at any time.
extern ZELLIB_EXPORT const std::string UnknownName;

class ZELLIB_EXPORT ZELSubModule : public ZELAbsModule {
 public:
  // owner must not be null.
  explicit ZELSubModule(ZELModule* owner);
  ~ZELSubModule() override = default;

  ZELSubModule(const ZELSubModule&) = delete;
  ZELSubModule& operator=(const ZELSubModule&) = delete;

  // Always "Unknown", the text of UnknownName, whatever the owner is called. Right at any time:
  // during static initialisation, from any translation unit in any order, and at exit.
  const std::string& GetModuleName() const override;

  // Each passes code, text and originator unchanged to the owner and returns its result.
  int InfoMessage(int code, const std::string& text = std::string(),
                  const ZELAbsModule* originator = nullptr) const override;
  int WarningMessage(int code, const std::string& text = std::string(),
                     const ZELAbsModule* originator = nullptr) const override;
  int ErrorMessage(int code, const std::string& text = std::string(),
                   const ZELAbsModule* originator = nullptr) const override;
  int DebugMessage(int code, const std::string& text = std::string(),
                   const ZELAbsModule* originator = nullptr) const override;
  int StrMessage(int code, const std::string& text = std::string(),
                 const ZELAbsModule* originator = nullptr) const override;

  // "Unknown message", without line feed, for every code.
  std::string GetMessageText(int code) const override;

  ZELModule* GetOwner() const { return owner; }

 private:
  ZELModule* const owner;  // not owned, never null
};

}  // namespace zel::zellib
