// SPDX-License-Identifier: MIT
#include "zelmessagesettings.h"

#include <atomic>
#include <cstddef>
#include <mutex>
#include <unordered_map>

namespace zel::zellib::internal {

namespace {

struct Table {
  std::mutex lock;
  std::unordered_map<const ZELModule*, ZELMessageSettings> roots;
};

// The number of roots in the table, readable without the lock. Constant-initialised, so it is
// valid before any dynamic initialiser runs.
std::atomic<std::size_t> configuredRoots{0};

// Never destroyed: modules at namespace scope may be destroyed after this file's objects.
Table& TheTable() {
  static auto* const table = new Table;
  return *table;
}

bool IsDefault(const ZELMessageSettings& settings) {
  return settings.sink == nullptr && settings.threshold == MESSAGE_DEBUG;
}

// Applies change to root's settings, adding them or removing them as they stop or start being
// the defaults.
template <class Change>
void Update(const ZELModule* root, Change change) {
  Table& table = TheTable();
  const std::lock_guard<std::mutex> held(table.lock);
  auto found = table.roots.find(root);
  if (found == table.roots.end()) {
    ZELMessageSettings settings;
    change(settings);
    if (!IsDefault(settings)) {
      table.roots.emplace(root, settings);
      configuredRoots.store(table.roots.size(), std::memory_order_release);
    }
    return;
  }
  change(found->second);
  if (IsDefault(found->second)) {
    table.roots.erase(found);
    configuredRoots.store(table.roots.size(), std::memory_order_release);
  }
}

}  // namespace

ZELMessageSettings ZELMessageSettings::Find(const ZELModule* root) {
  if (configuredRoots.load(std::memory_order_acquire) == 0) {
    return ZELMessageSettings{};
  }
  Table& table = TheTable();
  const std::lock_guard<std::mutex> held(table.lock);
  const auto found = table.roots.find(root);
  return found != table.roots.end() ? found->second : ZELMessageSettings{};
}

void ZELMessageSettings::SetSink(const ZELModule* root, ZELMessageSink* sink) {
  Update(root, [sink](ZELMessageSettings& settings) { settings.sink = sink; });
}

void ZELMessageSettings::SetThreshold(const ZELModule* root, ZEL_MESSAGE_KIND threshold) {
  Update(root, [threshold](ZELMessageSettings& settings) { settings.threshold = threshold; });
}

void ZELMessageSettings::Forget(const ZELModule* root) noexcept {
  if (configuredRoots.load(std::memory_order_acquire) == 0) {
    return;
  }
  Table& table = TheTable();
  const std::lock_guard<std::mutex> held(table.lock);
  if (table.roots.erase(root) != 0) {
    configuredRoots.store(table.roots.size(), std::memory_order_release);
  }
}

}  // namespace zel::zellib::internal
