// SPDX-License-Identifier: MIT
// ZELMessageSink is where a root sends the lines it prints once it has been given one
// (ZELModule::SetMessageSink): instead of calling PutMessage, the root calls Write with the
// message's parts and its finished line. The root only borrows the sink.
// Replacing and destroying: SetMessageSink with another sink or null, from any thread, returns
// once no message is inside the old sink any more; the old sink may be destroyed then. A sink
// destroyed while roots still have it takes itself out of every one of them, which then prints
// through PutMessage again; that is enough where no other thread raises messages in those
// trees. Where others may, the caller's duty is to take the sink off with SetMessageSink first:
// the destructor cannot wait for a Write in flight, whose object is half destroyed by then.
// Threads: Write is called on the thread that raised the message, from every thread that raises
// messages in the root's tree, several at once. A message raised on that thread inside Write, in
// a tree the sink serves, comes back to the same sink as a nested Write on the same thread (the
// stock sinks state what they do with it). Each stock sink states its own thread contract.
#pragma once

#include "zellib_export.h"
#include "zelmessage.h"

namespace zel::zellib {

class ZELLIB_EXPORT ZELMessageSink {
 public:
  ZELMessageSink() = default;
  // Takes the sink out of every root that still has it.
  virtual ~ZELMessageSink();

  ZELMessageSink(const ZELMessageSink&) = delete;
  ZELMessageSink& operator=(const ZELMessageSink&) = delete;

  // Takes one line. The root returns the message operation's result (1 for an error, 0
  // otherwise) whatever Write does; an exception Write throws passes through to the caller
  // of the message operation. A SetMessageSink on another thread waits while Write runs, so
  // Write must not wait for a thread that may be calling SetMessageSink, nor for a lock that
  // such a thread holds.
  virtual void Write(const ZELMessage& message) = 0;
};

}  // namespace zel::zellib
