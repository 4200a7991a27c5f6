// SPDX-License-Identifier: MIT
// ZELMessageSink is where a root sends the lines it prints once it has been given one
// (ZELModule::SetMessageSink): instead of calling PutMessage, the root calls Write with the
// message's parts and its finished line. The root only borrows the sink, which must outlive
// the root's last message or be taken off first. Each stock sink states its own thread contract;
// a sink of your own is called from every thread that raises a message in the root's tree.
#pragma once

#include "zellib_export.h"
#include "zelmessage.h"

namespace zel::zellib {

class ZELLIB_EXPORT ZELMessageSink {
 public:
  ZELMessageSink() = default;
  virtual ~ZELMessageSink();

  ZELMessageSink(const ZELMessageSink&) = delete;
  ZELMessageSink& operator=(const ZELMessageSink&) = delete;

  // Takes one line. The root returns the message operation's result (1 for an error, 0
  // otherwise) whatever Write does; an exception Write throws passes through to the caller
  // of the message operation.
  virtual void Write(const ZELMessage& message) = 0;
};

}  // namespace zel::zellib
