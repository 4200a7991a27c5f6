// SPDX-License-Identifier: MIT
// ZELAbsModule is what every reporting object of a program is: something with a name that
// raises numbered messages. Messages climb the module tree to its root, which prints them.
// Modules (ZELModule) and the sub-modules they hang under (ZELSubModule) both implement it.
#pragma once

#include <string>

#include "zellib_export.h"

namespace zel::zellib {

class ZELLIB_EXPORT ZELAbsModule {
 public:
  virtual ~ZELAbsModule() = default;

  // The name under which this object's messages appear.
  virtual const std::string& GetModuleName() const = 0;

  // Raise a message with a code and an extra text (empty for none). The originator is the
  // module whose name and code text the printed line shows; null stands for the object the
  // operation is called on. Each returns the printing root's answer: 1 for ErrorMessage,
  // 0 for the others.
  virtual int InfoMessage(int code, const std::string& text = std::string(),
                          const ZELAbsModule* originator = nullptr) const = 0;
  virtual int WarningMessage(int code, const std::string& text = std::string(),
                             const ZELAbsModule* originator = nullptr) const = 0;
  virtual int ErrorMessage(int code, const std::string& text = std::string(),
                           const ZELAbsModule* originator = nullptr) const = 0;
  virtual int DebugMessage(int code, const std::string& text = std::string(),
                           const ZELAbsModule* originator = nullptr) const = 0;
  // Prints the code text and extra text alone, without prefix or module name.
  virtual int StrMessage(int code, const std::string& text = std::string(),
                         const ZELAbsModule* originator = nullptr) const = 0;

  // The text of a message code of this object's class.
  virtual std::string GetMessageText(int code) const = 0;
};

}  // namespace zel::zellib
