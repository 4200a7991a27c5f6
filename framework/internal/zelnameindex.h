// SPDX-License-Identifier: MIT
// ZELNameIndex maps the names of one parameter store to the newest entry of each name in each
// of the store's four lists, so that every lookup takes expected constant time. It is internal
// to the store and not installed. The names are not owned; the store's text pool keeps them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "zelblockrecycler.h"
#include "zelentrylist.h"
#include "zelsegmentedarray.h"

namespace zel::zellib::internal {

// One name of a store and the number of its newest entry in each of the store's four lists;
// 0 where a list has none.
struct ZELNewestEntries {
  const char* name;  // as ZELTextPool keeps it
  ZELEntryNumber parameter = 0;
  ZELEntryNumber integerParameter = 0;
  ZELEntryNumber doubleParameter = 0;
  ZELEntryNumber stringParameter = 0;
};

// The records of the names lie in a dense table in the order the names were first put; an
// open-addressing hash table of small slots points into it, so a lookup of any kind mostly
// touches one slot, one record and one name, and records of names declared together lie
// together.
//
// Names may come from outside the program, so the hash is keyed with a secret drawn once per
// process: names that collide can only be found by someone who knows the key. A slot keeps the
// upper 32 bits of its name's hash as a tag, and a name's first slot is the tag's leading bits;
// so the table grows by reading its slots in order and writing them nearly in order, without
// reading the records or hashing a name again.
//
// A large table is mostly not in the cache, so that every new name would wait for the memory
// of its slot. There a small filter of a few bits per slot tells most new names from known
// ones at once; the slots of such names are written in batches, whose slot memory is loaded
// ahead of the writes. Lookups look through the batch not yet written.
class ZELNameIndex {
 public:
  // Where a name is in the index, or would go.
  struct Place {
    std::uint32_t tag;
    std::size_t slot;           // kBatchedSlot: the name is new and goes into the batch
    ZELNewestEntries* entries;  // the name's entries; null when the name is not in the index
    std::uint32_t position;     // of the name's record, or of the record it would get
  };

  // The slot of a place whose name is new and is put into the batch.
  static constexpr std::size_t kBatchedSlot = ~std::size_t{0};

  // Takes its memory from blocks, which must outlive the index.
  explicit ZELNameIndex(ZELBlockRecycler& blocks)
      : records(blocks),
        slots(ZELRecyclingAllocator<Slot>(blocks)),
        filter(ZELRecyclingAllocator<std::uint64_t>(blocks)) {}

  // The entries of name, or null when the name was never added.
  const ZELNewestEntries* Find(std::string_view name) const;
  // As Find, trying first the record at cursor, and leaving cursor at the record after the one
  // found, its position plus one (untouched when none is). Names looked up in the order they were
  // first added, as a file usually lists the parameters its program declares and a program reads
  // them back, are then found without hashing them or probing the hash table.
  const ZELNewestEntries* FindNear(std::string_view name, std::size_t& cursor) const;

  // Makes room for one more name, then locates name. The place is valid until the next call
  // of Prepare, PrepareTag or Add.
  Place Prepare(std::string_view name) { return Locate(PrepareTag(name), name); }
  // Prepare in two halves, so that a caller can do other work while the slot memory arrives:
  // PrepareTag makes room for one more name, returns the name's tag and starts loading the
  // name's first slot; Locate(tag, name) then finds where the name is or would go.
  std::uint32_t PrepareTag(std::string_view name);
  Place Locate(std::uint32_t tag, std::string_view name);
  // Adds the name that Prepare located at place, not yet in the index, kept at name as
  // ZELTextPool keeps it, and returns its record, with no entries; nothing here can fail.
  ZELNewestEntries& Add(const Place& place, const char* name);

  // The number of names in the index, and the entries of the name at position: the names are
  // numbered from 0 in the order they were first added.
  std::size_t Size() const { return records.Size(); }
  const ZELNewestEntries& At(std::size_t position) const { return records[position]; }
  ZELNewestEntries& At(std::size_t position) { return records[position]; }

  // The number of slots a lookup of name reads, one at least; 0 when the index is empty. The
  // tests hold the index to short probes with it.
  std::size_t ProbeLength(std::string_view name) const;

 private:
  // Refers to a record; the tag is the upper half of the name's hash, so most probes of
  // other names are told apart without reading their records.
  struct Slot {
    std::uint32_t tag;
    std::uint32_t record;  // index into records plus one; 0: the slot is free
  };

  // The upper 32 bits of SipHash-1-3 of name under the process's key.
  static std::uint32_t TagOf(std::string_view name);
  // The first slot that a name of tag probes.
  std::size_t HomeOf(std::uint32_t tag) const { return tag >> slotShift; }
  // The slot that holds name, or the free slot where it would go.
  std::size_t SlotOf(std::uint32_t tag, std::string_view name) const;
  // The first free slot from where tag starts probing.
  std::size_t FreeSlotOf(std::uint32_t tag) const;
  // Makes room for one more record in slots, doubling them.
  void GrowSlots();

  // The filter word of tag, that of the slots around the first one tag probes, and the bits
  // that a name of tag sets in it.
  std::size_t FilterWordOf(std::uint32_t tag) const {
    return HomeOf(tag) >> kSlotsPerFilterWordShift;
  }
  static std::uint64_t FilterBitsOf(std::uint32_t tag);
  // Whether a name of tag may be in the index; false only for a new name.
  bool MayHold(std::uint32_t tag) const {
    const std::uint64_t bits = FilterBitsOf(tag);
    return (filter[FilterWordOf(tag)] & bits) == bits;
  }
  // Sets the bits of tag in the filter.
  void Remember(std::uint32_t tag) { filter[FilterWordOf(tag)] |= FilterBitsOf(tag); }
  // Writes the slots of the batch.
  void WriteBatch();
  // The record of name, counted from one, in the slots or the batch; 0 when there is none.
  std::uint32_t RecordOf(std::uint32_t tag, std::string_view name) const;

  // The most names a batch holds: enough to load the memory of many slots at once, and few
  // enough for a lookup to look through.
  static constexpr std::size_t kBatch = 64;
  // A filter word for every 2 to the power of this slots.
  static constexpr int kSlotsPerFilterWordShift = 4;

  ZELSegmentedArray<ZELNewestEntries> records;
  // Size zero or a power of two, 2 to the power (32 - slotShift), at most three quarters in use.
  std::vector<Slot, ZELRecyclingAllocator<Slot>> slots;
  int slotShift = 32;
  // A 64-bit word for every 16 slots of a large table; empty for a small one. Every name in
  // the index has its bits set in the word of its tag.
  std::vector<std::uint64_t, ZELRecyclingAllocator<std::uint64_t>> filter;
  // The tags of the newest records, whose slots are not written yet.
  std::array<std::uint32_t, kBatch> batch{};
  std::size_t batchSize = 0;
};

}  // namespace zel::zellib::internal
