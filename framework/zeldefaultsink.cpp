// SPDX-License-Identifier: MIT
#include "zeldefaultsink.h"

#include "zelmodule.h"

namespace zel::zellib {

// The root comes with each message, so the sink stores none.
void ZELDefaultSink::Write(const ZELMessage& message) { message.root.PutMessage(message.line); }

}  // namespace zel::zellib
