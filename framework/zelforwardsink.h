// SPDX-License-Identifier: MIT
// ZELForwardSink hands every message, with all its parts, to a callable of the program: to
// collect lines in a test, or to feed a logging system of the program's own. It owns its copy
// of the callable. Threads: Write may be called from any number of threads at once; the calls
// of the callable are serialised (one at a time, each message whole), and a callable that
// raises a message in the same tree on its own thread is called again for it, not blocked. An
// exception the callable throws passes through to the caller of the message operation.
#pragma once

#include <functional>
#include <mutex>

#include "zellib_export.h"
#include "zelmessagesink.h"

namespace zel::zellib {

class ZELLIB_EXPORT ZELForwardSink : public ZELMessageSink {
 public:
  using Receiver = std::function<void(const ZELMessage&)>;

  // An empty receiver discards every message.
  explicit ZELForwardSink(Receiver receiver);

  void Write(const ZELMessage& message) override;

 private:
  std::recursive_mutex lock;  // held while the receiver runs
  const Receiver receiver;
};

}  // namespace zel::zellib
