// SPDX-License-Identifier: MIT
#include "zelmessagesink.h"

namespace zel::zellib {

// Defined here so that the interface's vtable and type information live in the library.
ZELMessageSink::~ZELMessageSink() = default;

}  // namespace zel::zellib
