// SPDX-License-Identifier: MIT
#include "zelmessagesettings.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace zel::zellib::internal {

namespace {

struct Entry {
  ZELMessageSettings settings;
  // The number of the root's latest sink setting; a delivery carries the one it started under.
  std::uint64_t setting = 0;
};

struct Table {
  std::mutex lock;
  std::unordered_map<const ZELModule*, Entry> roots;
  // The deliveries into a sink in flight, the newest first; each link lives on the stack of
  // its message operation.
  ZELMessageDelivery::Link* deliveries = nullptr;
  std::uint64_t settingsMade = 0;  // numbers the sink settings, the first 1
  std::size_t waiting = 0;         // SetSink calls that wait for deliveries to end
  std::condition_variable deliveryEnded;
};

// The number of roots in the table, readable without the lock. Constant-initialised, so it is
// valid before any dynamic initialiser runs.
std::atomic<std::size_t> configuredRoots{0};

// Never destroyed: modules and sinks at namespace scope may be destroyed after this file's
// objects.
Table& TheTable() {
  static auto* const table = new Table;
  return *table;
}

bool IsDefault(const ZELMessageSettings& settings) {
  return settings.sink == nullptr && settings.threshold == MESSAGE_DEBUG;
}

void CountRoots(const Table& table) {
  configuredRoots.store(table.roots.size(), std::memory_order_release);
}

// Applies change to root's entry, adding it or removing it as its settings stop or start being
// the defaults. The table's lock is held.
template <class Change>
void Update(Table& table, const ZELModule* root, Change change) {
  auto found = table.roots.find(root);
  if (found == table.roots.end()) {
    Entry entry;
    change(entry);
    if (!IsDefault(entry.settings)) {
      table.roots.emplace(root, entry);
      CountRoots(table);
    }
    return;
  }
  change(found->second);
  if (IsDefault(found->second.settings)) {
    table.roots.erase(found);
    CountRoots(table);
  }
}

// Whether a delivery in flight matches. The table's lock is held.
template <class Matches>
bool AnyDelivery(const Table& table, Matches matches) {
  for (const ZELMessageDelivery::Link* link = table.deliveries; link != nullptr;
       link = link->next) {
    if (matches(*link)) {
      return true;
    }
  }
  return false;
}

}  // namespace

ZELMessageSettings ZELMessageSettings::Find(const ZELModule* root) {
  if (configuredRoots.load(std::memory_order_acquire) == 0) {
    return ZELMessageSettings{};
  }
  Table& table = TheTable();
  const std::lock_guard<std::mutex> held(table.lock);
  const auto found = table.roots.find(root);
  return found != table.roots.end() ? found->second.settings : ZELMessageSettings{};
}

void ZELMessageSettings::SetSink(const ZELModule* root, ZELMessageSink* sink) {
  Table& table = TheTable();
  std::unique_lock<std::mutex> held(table.lock);
  const std::uint64_t setting = table.settingsMade + 1;
  Update(table, root, [sink, setting](Entry& entry) {
    entry.settings.sink = sink;
    entry.setting = setting;
  });
  table.settingsMade = setting;
  // A thread that is delivering a message into a sink itself does not wait: it would wait for
  // itself, or for a thread that waits for it.
  const std::thread::id self = std::this_thread::get_id();
  const auto onThisThread = [self](const ZELMessageDelivery::Link& link) {
    return link.thread == self;
  };
  if (AnyDelivery(table, onThisThread)) {
    return;
  }
  // Deliveries of root that started under an earlier sink setting are waited for; later ones
  // use the new sink.
  const auto startedBefore = [root, setting](const ZELMessageDelivery::Link& link) {
    return link.root == root && link.setting < setting;
  };
  ++table.waiting;
  table.deliveryEnded.wait(held, [&] { return !AnyDelivery(table, startedBefore); });
  --table.waiting;
}

void ZELMessageSettings::SetThreshold(const ZELModule* root, ZEL_MESSAGE_KIND threshold) {
  Table& table = TheTable();
  const std::lock_guard<std::mutex> held(table.lock);
  Update(table, root, [threshold](Entry& entry) { entry.settings.threshold = threshold; });
}

void ZELMessageSettings::Forget(const ZELModule* root) noexcept {
  if (configuredRoots.load(std::memory_order_acquire) == 0) {
    return;
  }
  Table& table = TheTable();
  const std::lock_guard<std::mutex> held(table.lock);
  if (table.roots.erase(root) != 0) {
    CountRoots(table);
  }
}

void ZELMessageSettings::Withdraw(const ZELMessageSink* sink) noexcept {
  if (configuredRoots.load(std::memory_order_acquire) == 0) {
    return;
  }
  Table& table = TheTable();
  const std::lock_guard<std::mutex> held(table.lock);
  for (auto entry = table.roots.begin(); entry != table.roots.end();) {
    if (entry->second.settings.sink != sink) {
      ++entry;
      continue;
    }
    entry->second.settings.sink = nullptr;
    entry->second.setting = ++table.settingsMade;
    entry = IsDefault(entry->second.settings) ? table.roots.erase(entry) : std::next(entry);
  }
  CountRoots(table);
}

ZELMessageDelivery::ZELMessageDelivery(const ZELModule* root, ZEL_MESSAGE_KIND kind) {
  if (configuredRoots.load(std::memory_order_acquire) == 0) {
    return;
  }
  Table& table = TheTable();
  const std::lock_guard<std::mutex> held(table.lock);
  const auto found = table.roots.find(root);
  if (found == table.roots.end()) {
    return;
  }
  const Entry& entry = found->second;
  prints = entry.settings.Prints(kind);
  if (!prints || entry.settings.sink == nullptr) {
    return;
  }
  sink = entry.settings.sink;
  link.root = root;
  link.setting = entry.setting;
  link.thread = std::this_thread::get_id();
  link.previous = nullptr;
  link.next = table.deliveries;
  if (link.next != nullptr) {
    link.next->previous = &link;
  }
  table.deliveries = &link;
}

ZELMessageDelivery::~ZELMessageDelivery() {
  if (sink == nullptr) {
    return;
  }
  Table& table = TheTable();
  const std::lock_guard<std::mutex> held(table.lock);
  (link.previous != nullptr ? link.previous->next : table.deliveries) = link.next;
  if (link.next != nullptr) {
    link.next->previous = link.previous;
  }
  if (table.waiting != 0) {
    table.deliveryEnded.notify_all();
  }
}

}  // namespace zel::zellib::internal
