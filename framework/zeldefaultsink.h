// SPDX-License-Identifier: MIT
// ZELDefaultSink does what a root does without a sink: it hands the finished line to the
// root's PutMessage, so standard output gets it, or the root's own override of PutMessage.
// It keeps no state. Threads: it may be used by any number of roots and threads at once, with
// the thread contract of the PutMessage it calls (the default one writes each line whole).
#pragma once

#include "zellib_export.h"
#include "zelmessagesink.h"

namespace zel::zellib {

class ZELLIB_EXPORT ZELDefaultSink : public ZELMessageSink {
 public:
  ZELDefaultSink() = default;

  // Calls message.root.PutMessage(message.line).
  void Write(const ZELMessage& message) override;
};

}  // namespace zel::zellib
