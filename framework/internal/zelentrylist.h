// SPDX-License-Identifier: MIT
// ZELEntryList holds one of a parameter store's four lists. Each entry is kept as a small item
// (the number of its name's record and its value), in the order of addition, with room for its
// entry object beside it. An entry object whose strings need memory of their own is built when
// the entry is added; any other is built only when a program first asks for it, which then
// cannot fail. A store that is filled and read through its getters thus builds hardly any.
// Internal to the store.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>
#include <thread>

#include "zelroomreserve.h"
#include "zelsegmentedarray.h"

namespace zel::zellib::internal {

// The number of an entry in its list, counted from 1 in the order of addition; 0 is none.
using ZELEntryNumber = std::uint32_t;

// Items and entry objects lie in segments that double in length, so that neither is ever moved.
// Item is trivially copyable; Entry has a virtual destructor and a link to the entry added
// before it (null for the first), which is where that entry is or will be built.
template <class Item, class Entry>
class ZELEntryList {
 public:
  // Takes the memory of its items from blocks and the room of its entry objects from rooms,
  // which must outlive the list.
  ZELEntryList(ZELBlockRecycler& blocks, ZELRoomReserve& rooms) : items(blocks), rooms(rooms) {}
  // Frees the memory; DestroyEntries has destroyed the entry objects.
  ~ZELEntryList() {
    for (int segment = 0; segment < Items::kSegments; ++segment) {
      if (entries[segment] != nullptr) {
        rooms.Release(entries[segment], Items::SegmentLength(segment) * sizeof(Entry));
      }
    }
  }

  ZELEntryList(const ZELEntryList&) = delete;
  ZELEntryList& operator=(const ZELEntryList&) = delete;

  // The item of an entry, 1 <= number <= Size().
  const Item& At(ZELEntryNumber number) const { return items[number - 1]; }

  // Makes room for one more item and its entry object, so that neither BuildNext nor Append
  // needs memory of the list; the list is unchanged when memory runs out.
  void Reserve() {
    items.Reserve();
    const Place place = PlaceOf(Size() + 1);
    if (entries[place.segment] == nullptr) {
      entries[place.segment] = rooms.Reserve(Items::SegmentLength(place.segment) * sizeof(Entry));
    }
  }

  // Builds the entry object of the item that the next Append adds, by make(where, next), for
  // an item that prebuilt (below) says is built when added. When make throws, the list is
  // unchanged and the item must not be appended.
  template <class Make>
  void BuildNext(const Make& make) {
    const ZELEntryNumber size = Size();
    make(StorageOf(PlaceOf(size + 1)), size == 0 ? nullptr : AddressOf(size));
    ++prebuiltCount;
  }

  // Adds item after Reserve, and after BuildNext where prebuilt(item) holds; returns its number.
  ZELEntryNumber Append(const Item& item) {
    items.Append(item);
    return Size();
  }

  // The entry object of number. Entries whose objects prebuilt(item) says were built when they
  // were added are as they are; any other up to number is built at the first request by
  // make(item, where, next), which must not throw. Requests from several threads at once are
  // safe: the first builds, and the others wait for it.
  template <class Make, class Prebuilt>
  const Entry* Built(ZELEntryNumber number, const Make& make, const Prebuilt& prebuilt) const
      noexcept {
    if (built.load(std::memory_order_acquire) < number) {
      while (building.test_and_set(std::memory_order_acquire)) {
        std::this_thread::yield();
      }
      for (ZELEntryNumber done = built.load(std::memory_order_relaxed); done < number; ++done) {
        const Item& item = At(done + 1);
        if (!prebuilt(item)) {
          make(item, StorageOf(PlaceOf(done + 1)), done == 0 ? nullptr : AddressOf(done));
        }
      }
      if (built.load(std::memory_order_relaxed) < number) {
        built.store(number, std::memory_order_release);
      }
      building.clear(std::memory_order_release);
    }
    return EntryAt(number);
  }

  // Destroys every entry object built so far, newest first. The items past those requested
  // are looked at only while some of them are still to be destroyed.
  template <class Prebuilt>
  void DestroyEntries(const Prebuilt& prebuilt) {
    const ZELEntryNumber requested = built.load(std::memory_order_relaxed);
    std::size_t prebuiltLeft = prebuiltCount;
    for (ZELEntryNumber number = Size(); number > requested && prebuiltLeft > 0; --number) {
      if (prebuilt(At(number))) {
        EntryAt(number)->~Entry();
        --prebuiltLeft;
      }
    }
    for (ZELEntryNumber number = requested; number > 0; --number) {
      EntryAt(number)->~Entry();
    }
  }

 private:
  using Items = ZELSegmentedArray<Item>;
  using Place = typename Items::Place;

  ZELEntryNumber Size() const { return static_cast<ZELEntryNumber>(items.Size()); }

  // Entry objects lie in segments as long as those of the items.
  static Place PlaceOf(ZELEntryNumber number) { return Items::PlaceOf(number - 1); }

  void* StorageOf(const Place& place) const {
    return static_cast<char*>(entries[place.segment]) + place.offset * sizeof(Entry);
  }

  // Where the entry object of number is or will be built, for the link of the next one.
  Entry* AddressOf(ZELEntryNumber number) const {
    return static_cast<Entry*>(StorageOf(PlaceOf(number)));
  }

  // The entry object of number, which is built.
  Entry* EntryAt(ZELEntryNumber number) const { return std::launder(AddressOf(number)); }

  Items items;
  ZELRoomReserve& rooms;
  // Memory for the entry objects, a segment for each segment of items.
  std::array<void*, Items::kSegments> entries{};
  // The entries whose objects BuildNext built.
  std::size_t prebuiltCount = 0;
  // The entries up to this number are built; it only grows, under the building flag.
  mutable std::atomic<ZELEntryNumber> built{0};
  mutable std::atomic_flag building = ATOMIC_FLAG_INIT;
};

}  // namespace zel::zellib::internal
