// SPDX-License-Identifier: MIT
// ZELMessageSettings keeps, for the roots that were given any, their message sink and
// threshold, keyed by the root's address; a module's own layout has no room for them. Internal
// to the library. While no root has settings, Find costs one atomic load and takes no lock, so
// the message path costs what it did before sinks existed. Threads: every operation may be
// called from any number of threads at once (a lock guards the table); the settings of one root
// must not change while messages are raised in its tree. The table is never destroyed, so that
// modules destroyed during static destruction can still remove theirs.
#pragma once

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

  // Whether a message of kind is printed under these settings.
  bool Prints(ZEL_MESSAGE_KIND kind) const { return kind >= threshold; }

  // The settings of root: the defaults (no sink, everything printed) unless some were set.
  static ZELMessageSettings Find(const ZELModule* root);

  // Store one setting of root, keeping the other. Settings equal to the defaults are removed.
  // When an allocation throws, nothing has changed.
  static void SetSink(const ZELModule* root, ZELMessageSink* sink);
  static void SetThreshold(const ZELModule* root, ZEL_MESSAGE_KIND threshold);

  // Removes whatever root had; a module calls it when it is destroyed, so that a later module
  // at the same address starts with the defaults.
  static void Forget(const ZELModule* root) noexcept;
};

}  // namespace zel::zellib::internal
