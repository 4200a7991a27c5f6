// SPDX-License-Identifier: MIT
// ZELNameIndex maps the names of one parameter store to the newest entry of each name in each
// of the store's four lists, so that every lookup takes expected constant time. Internal to
// the store. The entries are not owned; the store keeps them for its whole life.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "zelconfig.h"
#include "zelsegmentedarray.h"

namespace zel::zellib::internal {

// The newest entry of one name in each of a store's four lists; null where a list has none.
// A record keeps no name of its own: its name is that of its entries, and it has one at least.
// Trivial, so that the index's table of records is not touched before records are added.
struct ZELNewestEntries {
  const ZELParameter* parameter;
  const ZELIntegerParameter* integerParameter;
  const ZELDoubleParameter* doubleParameter;
  const ZELStringParameter* stringParameter;

  const std::string& Name() const;
};

// The records lie in a table in the order their names were first added, never moved; an
// open-addressing hash table of small slots points into it, so that a lookup mostly touches one
// slot, one record and one entry.
//
// Names may come from outside the program, so the hash is keyed with a secret drawn once per
// process: names that collide can only be found by someone who knows the key. A slot keeps the
// upper 32 bits of its name's hash as a tag, and a name's first slot is the tag's leading bits;
// so the table grows by moving its slots, without reading the records or hashing a name again.
// Lookups only read: any number of threads may look up at once while nobody adds.
class ZELNameIndex {
 public:
  // The tag of name, which Find and Add take so that a name is hashed once per addition.
  static std::uint32_t TagOf(std::string_view name);

  // The record of name, whose tag is given, or null when the name was never added. Valid until
  // the next Add.
  const ZELNewestEntries* Find(std::uint32_t tag, std::string_view name) const;
  ZELNewestEntries* Find(std::uint32_t tag, std::string_view name);
  const ZELNewestEntries* Find(std::string_view name) const { return Find(TagOf(name), name); }
  // As Find, trying first the record at cursor, and leaving cursor at the record after the one
  // found (untouched when none is). Names looked up in the order they were first added, as a
  // file usually lists the parameters its program declares, are then found without hashing.
  const ZELNewestEntries* FindNear(std::string_view name, std::size_t& cursor) const;

  // Adds a record, with no entries, for a name of tag that Find did not find. The caller sets
  // one of its entries before the next lookup. When memory runs out, the index is unchanged.
  ZELNewestEntries& Add(std::uint32_t tag);

  // The number of names, and the record of the name at position: the names are numbered from
  // 0 in the order they were first added.
  std::size_t Size() const { return records.Size(); }
  const ZELNewestEntries& At(std::size_t position) const { return records[position]; }
  ZELNewestEntries& At(std::size_t position) { return records[position]; }

  // The number of slots a lookup of name reads, one at least; 0 when the index is empty. The
  // tests hold the index to short probes with it.
  std::size_t ProbeLength(std::string_view name) const;

 private:
  struct Slot {
    std::uint32_t tag;
    std::uint32_t record;  // position in records plus one; 0: the slot is free
  };

  // The first slot that a name of tag probes.
  std::size_t HomeOf(std::uint32_t tag) const { return tag >> slotShift; }
  // The number of name's record, counted from one, or 0 when it has none.
  std::uint32_t RecordOf(std::uint32_t tag, std::string_view name) const;
  // The slot that holds name, or the free slot where it would go.
  std::size_t SlotOf(std::uint32_t tag, std::string_view name) const;
  // The first free slot from where tag starts probing.
  std::size_t FreeSlotOf(std::uint32_t tag) const;
  // Makes room for one more record and its slot.
  void MakeRoom();

  ZELSegmentedArray<ZELNewestEntries> records;
  // Empty, or 2 to the power (32 - slotShift) slots.
  std::vector<Slot> slots;
  int slotShift = 32;
};

}  // namespace zel::zellib::internal
