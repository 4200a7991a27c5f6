// SPDX-License-Identifier: MIT
#include "zelnameindex.h"

#include <chrono>
#include <cstring>
#include <exception>
#include <limits>
#include <random>
#include <stdexcept>

namespace zel::zellib::internal {

namespace {

// The part of a name's hash that slots keep; the lower part chooses the slot.
std::uint32_t TagOf(std::uint64_t hash) { return static_cast<std::uint32_t>(hash >> 32); }

struct SipKey {
  std::uint64_t k0;
  std::uint64_t k1;
};

std::uint64_t Mix(std::uint64_t x) {
  x ^= x >> 31;
  x *= 0x7fb5d329728ea185ULL;
  x ^= x >> 27;
  x *= 0x81dadef4bc2dd44dULL;
  return x ^ (x >> 33);
}

// 128 secret bits from the system's random source. Should that fail, the addresses the loader
// chose and the clock still give a key that differs from run to run.
SipKey DrawKey() {
  try {
    std::random_device source;
    const auto word = [&source] {
      return (std::uint64_t{source()} << 32) ^ std::uint64_t{source()};
    };
    const std::uint64_t k0 = word();
    return SipKey{k0, word()};
  } catch (const std::exception&) {
    const int local = 0;
    const auto now = static_cast<std::uint64_t>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    return SipKey{Mix(reinterpret_cast<std::uintptr_t>(&local) ^ now),
                  Mix(reinterpret_cast<std::uintptr_t>(&DrawKey) + now)};
  }
}

// Drawn at the first hash and kept to the end of the process; it has nothing to destroy.
const SipKey& ProcessKey() {
  static const SipKey key = DrawKey();
  return key;
}

std::uint64_t RotateLeft(std::uint64_t x, int bits) { return (x << bits) | (x >> (64 - bits)); }

struct SipState {
  std::uint64_t v0;
  std::uint64_t v1;
  std::uint64_t v2;
  std::uint64_t v3;

  void Round() {
    v0 += v1;
    v1 = RotateLeft(v1, 13);
    v1 ^= v0;
    v0 = RotateLeft(v0, 32);
    v2 += v3;
    v3 = RotateLeft(v3, 16);
    v3 ^= v2;
    v0 += v3;
    v3 = RotateLeft(v3, 21);
    v3 ^= v0;
    v2 += v1;
    v1 = RotateLeft(v1, 17);
    v1 ^= v2;
    v2 = RotateLeft(v2, 32);
  }

  void Compress(std::uint64_t word) {
    v3 ^= word;
    Round();
    v0 ^= word;
  }
};

}  // namespace

// SipHash with one round per 8-byte word and three to finish, the variant hash tables keyed
// against crafted input commonly use: a name of up to seven bytes takes four rounds of adds,
// rotations and exclusive ors. Words are read in the machine's byte order; the key makes the
// values differ from run to run anyway.
std::uint64_t ZELNameIndex::Hash(std::string_view name) {
  const SipKey& key = ProcessKey();
  SipState state{key.k0 ^ 0x736f6d6570736575ULL, key.k1 ^ 0x646f72616e646f6dULL,
                 key.k0 ^ 0x6c7967656e657261ULL, key.k1 ^ 0x7465646279746573ULL};
  const char* bytes = name.data();
  std::size_t left = name.size();
  for (; left >= 8; left -= 8, bytes += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, 8);
    state.Compress(word);
  }
  std::uint64_t last = static_cast<std::uint64_t>(name.size()) << 56;
  for (std::size_t i = 0; i < left; ++i) {
    last |= std::uint64_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
  }
  state.Compress(last);
  state.v2 ^= 0xff;
  state.Round();
  state.Round();
  state.Round();
  return state.v0 ^ state.v1 ^ state.v2 ^ state.v3;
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

const ZELNewestEntries* ZELNameIndex::FindNear(std::string_view name,
                                               std::size_t& cursor) const {
  if (cursor < records.size() && NameOf(records[cursor].entries) == name) {
    return &records[cursor++].entries;
  }
  if (slots.empty()) {
    return nullptr;
  }
  const std::uint32_t record = slots[SlotOf(Hash(name), name)].record;
  if (record == 0) {
    return nullptr;
  }
  cursor = record;  // the record after the one found
  return &records[record - 1].entries;
}

ZELNewestEntries* ZELNameIndex::FindNear(std::string_view name, std::size_t& cursor) {
  return const_cast<ZELNewestEntries*>(
      static_cast<const ZELNameIndex*>(this)->FindNear(name, cursor));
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

std::size_t ZELNameIndex::ProbeLength(std::string_view name) const {
  if (slots.empty()) {
    return 0;
  }
  const std::size_t mask = slots.size() - 1;
  const std::size_t first = Hash(name) & mask;
  return ((SlotOf(Hash(name), name) - first) & mask) + 1;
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
