// SPDX-License-Identifier: MIT
// ZELSplitSink sends errors and warnings to standard error and every other line (information,
// debug, plain lines and the banner) to standard output, each line with one write and a flush
// of std::cerr or std::cout, so the two streams stay in step on a terminal. It keeps no state.
// Threads: it may be used by any number of roots and threads at once; each line comes out whole
// as long as the standard streams stay synchronised with C stdio (not after
// std::ios::sync_with_stdio(false)).
#pragma once

#include "zellib_export.h"
#include "zelmessagesink.h"

namespace zel::zellib {

class ZELLIB_EXPORT ZELSplitSink : public ZELMessageSink {
 public:
  ZELSplitSink() = default;

  void Write(const ZELMessage& message) override;
};

}  // namespace zel::zellib
