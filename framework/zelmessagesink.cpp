// SPDX-License-Identifier: MIT
#include "zelmessagesink.h"

#include "zelmessagesettings.h"

namespace zel::zellib {

// Defined here so that the interface's vtable and type information live in the library. A sink
// that roots still have takes itself out of them, so that none keeps a dangling pointer.
ZELMessageSink::~ZELMessageSink() { internal::ZELMessageSettings::Withdraw(this); }

}  // namespace zel::zellib
