// SPDX-License-Identifier: MIT
#include "zelstreamsink.h"

namespace zel::zellib {

ZELStreamSink::ZELStreamSink(std::ostream& stream) : stream(stream) {}

void ZELStreamSink::Write(const ZELMessage& message) {
  const std::lock_guard<std::mutex> held(lock);
  stream.write(message.line.data(), static_cast<std::streamsize>(message.line.size()));
  stream.flush();
}

}  // namespace zel::zellib
