// SPDX-License-Identifier: MIT
#include "zelnameindex.h"

#include <unistd.h>
#if defined(__APPLE__)
#include <sys/random.h>
#endif

#include <chrono>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace zel::zellib::internal {

namespace {

// The first table of slots, 2 to the 32 - kFirstSlotShift of them; it doubles from there.
constexpr int kFirstSlotShift = 32 - 3;

// Three quarters of the largest table, 2 to the 32 slots.
constexpr std::size_t kMostNames = std::size_t{std::numeric_limits<std::uint32_t>::max()} / 4 * 3;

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
  SipKey key{};
  if (getentropy(&key, sizeof key) == 0) {
    return key;
  }
  const int local = 0;
  const auto now =
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  return SipKey{Mix(reinterpret_cast<std::uintptr_t>(&local) ^ now),
                Mix(reinterpret_cast<std::uintptr_t>(&DrawKey) + now)};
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

// The byte of bytes at index as the byte at that index of a little-endian word.
std::uint64_t ByteAt(const char* bytes, std::size_t index) {
  return std::uint64_t{static_cast<unsigned char>(bytes[index])} << (8 * index);
}

// The first four bytes at bytes as a little-endian word; compilers make one load of it.
std::uint64_t FourBytes(const char* bytes) {
  return ByteAt(bytes, 0) | ByteAt(bytes, 1) | ByteAt(bytes, 2) | ByteAt(bytes, 3);
}

// The count bytes at bytes, fewer than eight, as a little-endian word, with no loop: from four
// bytes on, the first four and the last four, whose overlap holds the same bytes in the same
// places; below four, the first, middle and last byte, which cover them all.
std::uint64_t LastBytes(const char* bytes, std::size_t count) {
  if (count >= 4) {
    return FourBytes(bytes) | FourBytes(bytes + count - 4) << (8 * (count - 4));
  }
  if (count == 0) {
    return 0;
  }
  const std::size_t middle = count / 2;
  return ByteAt(bytes, 0) | ByteAt(bytes, middle) | ByteAt(bytes, count - 1);
}

}  // namespace

// SipHash with one round per 8-byte word and three to finish, the variant hash tables keyed
// against crafted input commonly use: a name of up to seven bytes takes four rounds of adds,
// rotations and exclusive ors. Words are read in the machine's byte order; the key makes the
// values differ from run to run anyway.
std::uint32_t ZELNameIndex::TagOf(std::string_view name) {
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
  state.Compress(static_cast<std::uint64_t>(name.size()) << 56 | LastBytes(bytes, left));
  state.v2 ^= 0xff;
  state.Round();
  state.Round();
  state.Round();
  return static_cast<std::uint32_t>((state.v0 ^ state.v1 ^ state.v2 ^ state.v3) >> 32);
}

const std::string& ZELNewestEntries::Name() const {
  if (parameter != nullptr) {
    return parameter->name;
  }
  if (integerParameter != nullptr) {
    return integerParameter->name;
  }
  if (doubleParameter != nullptr) {
    return doubleParameter->name;
  }
  return stringParameter->name;
}

std::uint32_t ZELNameIndex::RecordOf(std::uint32_t tag, std::string_view name) const {
  return slots.empty() ? 0 : slots[SlotOf(tag, name)].record;
}

const ZELNewestEntries* ZELNameIndex::Find(std::uint32_t tag, std::string_view name) const {
  const std::uint32_t record = RecordOf(tag, name);
  return record == 0 ? nullptr : &records[record - 1];
}

ZELNewestEntries* ZELNameIndex::Find(std::uint32_t tag, std::string_view name) {
  const std::uint32_t record = RecordOf(tag, name);
  return record == 0 ? nullptr : &records[record - 1];
}

const ZELNewestEntries* ZELNameIndex::FindNear(std::string_view name, std::size_t& cursor) const {
  if (cursor < records.Size() && records[cursor].Name() == name) {
    return &records[cursor++];
  }
  const std::uint32_t record = RecordOf(TagOf(name), name);
  if (record == 0) {
    return nullptr;
  }
  cursor = record;  // the position after the record's
  return &records[record - 1];
}

ZELNewestEntries& ZELNameIndex::Add(std::uint32_t tag) {
  // Slots number records from one, in 32 bits, and a table of 2 to the 32 slots is the largest
  // the tags can address.
  if (records.Size() == kMostNames) {
    throw std::length_error("too many parameter names");
  }
  MakeRoom();
  // Nothing below can fail.
  ZELNewestEntries& added = records.Append(ZELNewestEntries{});
  slots[FreeSlotOf(tag)] = Slot{tag, static_cast<std::uint32_t>(records.Size())};
  return added;
}

// Linear probing.
std::size_t ZELNameIndex::SlotOf(std::uint32_t tag, std::string_view name) const {
  const std::size_t mask = slots.size() - 1;
  std::size_t index = HomeOf(tag);
  while (slots[index].record != 0 &&
         (slots[index].tag != tag || records[slots[index].record - 1].Name() != name)) {
    index = (index + 1) & mask;
  }
  return index;
}

std::size_t ZELNameIndex::ProbeLength(std::string_view name) const {
  if (slots.empty()) {
    return 0;
  }
  const std::uint32_t tag = TagOf(name);
  return ((SlotOf(tag, name) - HomeOf(tag)) & (slots.size() - 1)) + 1;
}

std::size_t ZELNameIndex::FreeSlotOf(std::uint32_t tag) const {
  const std::size_t mask = slots.size() - 1;
  std::size_t index = HomeOf(tag);
  while (slots[index].record != 0) {
    index = (index + 1) & mask;
  }
  return index;
}

// Both tables grow before anything is written, so that a name that cannot be added leaves
// them as they were: the records by a segment, the slots to a table of twice the size when
// one more name would fill them over three quarters. The names of the slots
// moved are all different, so each goes to the first free slot of its probe.
void ZELNameIndex::MakeRoom() {
  const bool full = (records.Size() + 1) * 4 > slots.size() * 3;
  const int shift = slots.empty() ? kFirstSlotShift : slotShift - 1;
  std::vector<Slot> grown;
  if (full) {
    grown.assign(std::size_t{1} << (32 - shift), Slot{0, 0});
  }
  records.Reserve();
  if (!full) {
    return;
  }
  grown.swap(slots);
  slotShift = shift;
  for (const Slot& slot : grown) {
    if (slot.record != 0) {
      slots[FreeSlotOf(slot.tag)] = slot;
    }
  }
}

}  // namespace zel::zellib::internal
