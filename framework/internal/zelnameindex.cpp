// SPDX-License-Identifier: MIT
#include "zelnameindex.h"

#include <limits>
#include <stdexcept>

namespace zel::zellib::internal {

namespace {

// The part of a name's hash that slots keep; the lower part chooses the slot.
std::uint32_t TagOf(std::uint64_t hash) { return static_cast<std::uint32_t>(hash >> 32); }

}  // namespace

// FNV-1a: short names, as configurations have them, hash in a few instructions per byte.
std::uint64_t ZELNameIndex::Hash(std::string_view name) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (const char c : name) {
    hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
  }
  return hash;
}

const ZELNewestEntries* ZELNameIndex::Find(std::string_view name) const {
  if (slots.empty()) {
    return nullptr;
  }
  const Slot& slot = slots[SlotOf(Hash(name), name)];
  return slot.record == 0 ? nullptr : &records[slot.record - 1].entries;
}

ZELNewestEntries* ZELNameIndex::Find(std::string_view name) {
  return const_cast<ZELNewestEntries*>(static_cast<const ZELNameIndex*>(this)->Find(name));
}

ZELNewestEntries* ZELNameIndex::FindNear(std::string_view name, std::size_t& cursor) {
  if (slots.empty()) {
    return nullptr;
  }
  const std::uint64_t hash = Hash(name);
  if (cursor < records.size() && records[cursor].hash == hash &&
      NameOf(records[cursor].entries) == name) {
    return &records[cursor++].entries;
  }
  const std::uint32_t record = slots[SlotOf(hash, name)].record;
  if (record == 0) {
    return nullptr;
  }
  cursor = record;  // the record after the one found
  return &records[record - 1].entries;
}

ZELNameIndex::Place ZELNameIndex::Prepare(std::string_view name) {
  // Slots number records from one, in 32 bits.
  if (records.size() == std::numeric_limits<std::uint32_t>::max()) {
    throw std::length_error("too many parameter names");
  }
  if (records.size() == records.capacity()) {
    records.reserve(records.empty() ? 16 : 2 * records.size());
  }
  GrowSlots();
  const std::uint64_t hash = Hash(name);
  const std::size_t slot = SlotOf(hash, name);
  const std::uint32_t record = slots[slot].record;
  return Place{hash, slot, record == 0 ? nullptr : &records[record - 1].entries};
}

ZELNewestEntries& ZELNameIndex::Add(const Place& place) {
  records.push_back(Record{place.hash, {}});
  slots[place.slot] = Slot{TagOf(place.hash), static_cast<std::uint32_t>(records.size())};
  return records.back().entries;
}

std::string_view ZELNameIndex::NameOf(const ZELNewestEntries& entries) {
  if (entries.parameter != nullptr) {
    return entries.parameter->name;
  }
  if (entries.integerParameter != nullptr) {
    return entries.integerParameter->name;
  }
  if (entries.doubleParameter != nullptr) {
    return entries.doubleParameter->name;
  }
  return entries.stringParameter->name;
}

// Linear probing.
std::size_t ZELNameIndex::SlotOf(std::uint64_t hash, std::string_view name) const {
  const std::size_t mask = slots.size() - 1;
  const std::uint32_t tag = TagOf(hash);
  std::size_t index = hash & mask;
  while (slots[index].record != 0 &&
         (slots[index].tag != tag || NameOf(records[slots[index].record - 1].entries) != name)) {
    index = (index + 1) & mask;
  }
  return index;
}

std::size_t ZELNameIndex::FreeSlotOf(std::uint64_t hash) const {
  const std::size_t mask = slots.size() - 1;
  std::size_t index = hash & mask;
  while (slots[index].record != 0) {
    index = (index + 1) & mask;
  }
  return index;
}

void ZELNameIndex::GrowSlots() {
  const std::size_t needed = records.size() + 1;
  if (needed * 4 <= slots.size() * 3) {
    return;
  }
  std::vector<Slot, ZELBlockAllocator<Slot>> grown(slots.empty() ? 16 : slots.size() * 2,
                                                   Slot{0, 0});
  slots.swap(grown);
  // The names are all different, so each record goes to the first free slot of its probe.
  for (std::size_t i = 0; i < records.size(); ++i) {
    const std::uint64_t hash = records[i].hash;
    slots[FreeSlotOf(hash)] = Slot{TagOf(hash), static_cast<std::uint32_t>(i + 1)};
  }
}

}  // namespace zel::zellib::internal
