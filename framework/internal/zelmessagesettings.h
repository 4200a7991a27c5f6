// SPDX-License-Identifier: MIT
// ZELMessageSettings keeps, for the roots that were given any, their message sink and
// threshold, keyed by the root's address; a module's own layout has no room for them. It also
// knows which messages are on their way into a sink (ZELMessageDelivery), so that a root's sink
// can be replaced while other threads raise messages and the old one destroyed as soon as
// SetSink returns. Internal to the library.
// While no root has settings, Find and a delivery cost one atomic load and take no lock, so the
// message path costs what it did before sinks existed. Otherwise one process-wide mutex guards
// the table: Find takes it once, a delivery into a sink takes it when it starts and when it
// ends. Threads: every operation may be called from any number of threads at once. The table is
// never destroyed, so that modules and sinks destroyed during static destruction can still
// remove theirs.
#pragma once

#include <cstdint>
#include <thread>

#include "zelmessage.h"

namespace zel::zellib {
class ZELMessageSink;
class ZELModule;
}  // namespace zel::zellib

namespace zel::zellib::internal {

class ZELMessageSettings {
 public:
  ZELMessageSink* sink = nullptr;  // not owned; null: the root calls its PutMessage
  ZEL_MESSAGE_KIND threshold = MESSAGE_DEBUG;  // the least kind printed

  // Whether a message of kind is printed under these settings: one of kind threshold or later,
  // and the banner whatever the threshold.
  bool Prints(ZEL_MESSAGE_KIND kind) const { return kind >= threshold || kind == MESSAGE_BANNER; }

  // The settings of root: the defaults (no sink, everything printed) unless some were set.
  static ZELMessageSettings Find(const ZELModule* root);

  // Stores root's sink, keeping its threshold, then waits until every delivery of a message of
  // root that had started before has ended, so that no thread is inside a sink root had before.
  // A thread that is itself delivering a message into a sink does not wait (it would wait for
  // itself, or for a thread that waits for it): it returns as soon as the sink is stored. When
  // an allocation throws, nothing has changed.
  static void SetSink(const ZELModule* root, ZELMessageSink* sink);
  // Stores root's threshold, keeping its sink. When an allocation throws, nothing has changed.
  static void SetThreshold(const ZELModule* root, ZEL_MESSAGE_KIND threshold);

  // Removes whatever root had; a module calls it when it is destroyed, so that a later module
  // at the same address starts with the defaults.
  static void Forget(const ZELModule* root) noexcept;
  // Takes sink off every root that has it, which then prints through PutMessage again and keeps
  // its threshold; a sink calls it when it is destroyed. It does not wait for deliveries in
  // flight: by then the sink's derived part is gone already.
  static void Withdraw(const ZELMessageSink* sink) noexcept;
};

// One message on its way from a root to where the root prints it, built on the stack of the
// message operation. It looks up the root's settings; when the message is printed and the root
// has a sink, it counts as a delivery into that sink from then until it is destroyed, and
// SetSink waits for it. Nothing is allocated.
class ZELMessageDelivery {
 public:
  ZELMessageDelivery(const ZELModule* root, ZEL_MESSAGE_KIND kind);
  ~ZELMessageDelivery();

  ZELMessageDelivery(const ZELMessageDelivery&) = delete;
  ZELMessageDelivery& operator=(const ZELMessageDelivery&) = delete;

  // Whether the root prints the message at all.
  bool Prints() const { return prints; }
  // The sink that takes the message, or null when the root's PutMessage does.
  ZELMessageSink* Sink() const { return sink; }

  // The deliveries into a sink in flight, linked under the table's mutex. A delivery fills in
  // its link only when it joins them, so that a message without a sink writes nothing to it.
  struct Link {
    const ZELModule* root;
    std::uint64_t setting;  // the number of the root's sink setting the delivery uses
    std::thread::id thread;  // the thread that delivers
    Link* previous;
    Link* next;
  };

 private:
  bool prints = true;
  ZELMessageSink* sink = nullptr;  // not owned; the link is in use when it is not null
  Link link;  // filled in when the delivery joins the deliveries in flight
};

}  // namespace zel::zellib::internal
