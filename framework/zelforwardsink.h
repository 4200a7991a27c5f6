// SPDX-License-Identifier: MIT
// ZELForwardSink hands every message, with all its parts, to a callable of the program: to
// collect lines in a test, or to feed a logging system of the program's own. It owns its copy
// of the callable. Threads: Write may be called from any number of threads at once; a recursive
// mutex of the sink, held while the callable runs, serialises its calls (one at a time, each
// message whole): other threads wait for it. A callable that raises a message in a tree this
// sink serves, on its own thread, is called again for it, nested on that same thread before the
// outer call goes on, not blocked; so the callable must not wait for another thread that raises
// a message through this sink. An exception the callable throws passes through to the caller of
// the message operation.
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
