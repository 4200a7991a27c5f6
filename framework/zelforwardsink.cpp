// SPDX-License-Identifier: MIT
#include "zelforwardsink.h"

#include <utility>

namespace zel::zellib {

ZELForwardSink::ZELForwardSink(Receiver receiver) : receiver(std::move(receiver)) {}

void ZELForwardSink::Write(const ZELMessage& message) {
  const std::lock_guard<std::recursive_mutex> held(lock);
  // Calling an empty std::function would throw std::bad_function_call, so without a receiver the
  // message is dropped here.
  if (receiver) {
    receiver(message);
  }
}

}  // namespace zel::zellib
