// SPDX-License-Identifier: MIT
// ZELEntryList holds one of a parameter store's four lists. Each entry is kept as a small item
// (the number of its name's record and its value), in the order of addition; the entry object
// that a program may ask the store for is built only when it is first asked for. A store that
// is filled and read through its getters thus never builds one. Internal to the store.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <mutex>
#include <new>
#include <stdexcept>

#include "zelblockmemory.h"

namespace zel::zellib::internal {

// The number of an entry in its list, counted from 1 in the order of addition; 0 is none.
using ZELEntryNumber = std::uint32_t;

// Items and entry objects lie in segments that double in length, so that neither is ever moved
// and the place of a number is found by arithmetic. Item is trivially copyable and Entry has a
// virtual destructor; make(item, next, where) builds the Entry of item at where, with next the
// entry added before it (null for the first), as the list's link.
template <class Item, class Entry>
class ZELEntryList {
 public:
  ZELEntryList() = default;
  ~ZELEntryList() {
    for (ZELEntryNumber number = built.load(std::memory_order_relaxed); number > 0; --number) {
      EntryAt(number)->~Entry();
    }
    for (int segment = 0; segment < kSegments; ++segment) {
      if (items[segment] != nullptr) {
        FreeBlock(items[segment], SegmentLength(segment) * sizeof(Item));
      }
      if (entries[segment] != nullptr) {
        FreeBlock(entries[segment], SegmentLength(segment) * sizeof(Entry));
      }
    }
  }

  ZELEntryList(const ZELEntryList&) = delete;
  ZELEntryList& operator=(const ZELEntryList&) = delete;

  // The item of an entry, 1 <= number <= the number of entries.
  const Item& At(ZELEntryNumber number) const {
    const Place place = PlaceOf(number);
    return items[place.segment][place.offset];
  }

  // Makes room for one more item, so that the next Append cannot fail; the list is unchanged
  // when memory runs out.
  void Reserve() {
    if (size == std::numeric_limits<ZELEntryNumber>::max()) {
      throw std::length_error("too many parameter entries of one type");
    }
    const Place place = PlaceOf(size + 1);
    if (items[place.segment] == nullptr) {
      items[place.segment] =
          static_cast<Item*>(AllocateBlock(SegmentLength(place.segment) * sizeof(Item)));
    }
  }

  // Adds item after Reserve and returns its number.
  ZELEntryNumber Append(const Item& item) {
    const Place place = PlaceOf(++size);
    items[place.segment][place.offset] = item;
    return size;
  }

  // The entry object of number, built at the first request together with every older one not
  // built yet. Requests from several threads at once are safe: the first builds, under a lock,
  // and the others wait for it. When memory runs out the entries built so far stay.
  template <class Make>
  const Entry* Built(ZELEntryNumber number, const Make& make) const {
    if (built.load(std::memory_order_acquire) < number) {
      const std::lock_guard<std::mutex> lock(building);
      for (ZELEntryNumber done = built.load(std::memory_order_relaxed); done < number; ++done) {
        const Place place = PlaceOf(done + 1);
        if (entries[place.segment] == nullptr) {
          entries[place.segment] = AllocateBlock(SegmentLength(place.segment) * sizeof(Entry));
        }
        make(At(done + 1), done == 0 ? nullptr : EntryAt(done), StorageOf(place));
        built.store(done + 1, std::memory_order_release);
      }
    }
    return EntryAt(number);
  }

 private:
  // The first segment's length; segment s holds kFirstSegment << s items.
  static constexpr std::size_t kFirstSegment = 16;
  // Enough segments for the largest entry number.
  static constexpr int kSegments = 29;

  struct Place {
    int segment;
    std::size_t offset;
  };

  static std::size_t SegmentLength(int segment) { return kFirstSegment << segment; }

  // Segment s begins at index kFirstSegment * (2^s - 1).
  static Place PlaceOf(ZELEntryNumber number) {
    const std::uint64_t index = number - 1;
    const std::uint64_t scaled = index / kFirstSegment + 1;
    const int segment = 63 - __builtin_clzll(scaled);
    return {segment, static_cast<std::size_t>(
                         index - kFirstSegment * ((std::uint64_t{1} << segment) - 1))};
  }

  void* StorageOf(const Place& place) const {
    return static_cast<char*>(entries[place.segment]) + place.offset * sizeof(Entry);
  }

  Entry* EntryAt(ZELEntryNumber number) const {
    return std::launder(static_cast<Entry*>(StorageOf(PlaceOf(number))));
  }

  std::array<Item*, kSegments> items{};
  ZELEntryNumber size = 0;
  // Raw memory for the entry objects; those numbered up to built are alive.
  mutable std::array<void*, kSegments> entries{};
  mutable std::atomic<ZELEntryNumber> built{0};
  mutable std::mutex building;
};

}  // namespace zel::zellib::internal
