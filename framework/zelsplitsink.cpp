// SPDX-License-Identifier: MIT
#include "zelsplitsink.h"

#include <iostream>

namespace zel::zellib {

void ZELSplitSink::Write(const ZELMessage& message) {
  const bool problem = message.kind == MESSAGE_ERROR || message.kind == MESSAGE_WARNING;
  std::ostream& stream = problem ? std::cerr : std::cout;
  // The line goes out by its size, so null bytes inside it pass through, and no line feed is
  // added.
  stream.write(message.line.data(), static_cast<std::streamsize>(message.line.size()));
  stream.flush();
}

}  // namespace zel::zellib
