// SPDX-License-Identifier: MIT
// ZELSegmentedArray is a growing array of trivially copyable items that never moves them: its
// segments double in length, so growing takes a new segment and copies nothing, and the place
// of an index is found by arithmetic. The parameter store keeps its records and entry items in
// such arrays. Internal to the store.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "zelblockrecycler.h"

namespace zel::zellib::internal {

template <class Item>
class ZELSegmentedArray {
 public:
  // The first segment's length; segment s holds kFirstSegment << s items.
  static constexpr std::size_t kFirstSegment = 16;
  // Enough segments for 2 to the 32 items.
  static constexpr int kSegments = 29;

  // Where an index is: a segment and the offset in it.
  struct Place {
    int segment;
    std::size_t offset;
  };

  // Takes its segments from blocks, which must outlive the array.
  explicit ZELSegmentedArray(ZELBlockRecycler& blocks) : blocks(blocks) {}
  ~ZELSegmentedArray() {
    for (int segment = 0; segment < kSegments; ++segment) {
      if (segments[segment] != nullptr) {
        blocks.Free(segments[segment], SegmentLength(segment) * sizeof(Item));
      }
    }
  }

  ZELSegmentedArray(const ZELSegmentedArray&) = delete;
  ZELSegmentedArray& operator=(const ZELSegmentedArray&) = delete;

  std::size_t Size() const { return size; }

  const Item& operator[](std::size_t index) const {
    const Place place = PlaceOf(index);
    return segments[place.segment][place.offset];
  }
  Item& operator[](std::size_t index) {
    const Place place = PlaceOf(index);
    return segments[place.segment][place.offset];
  }

  // Makes room for one more item, so that the next Append cannot fail; the array is unchanged
  // when memory runs out.
  void Reserve() {
    if (size == kLargestSize) {
      throw std::length_error("too many parameter entries");
    }
    const Place place = PlaceOf(size);
    if (segments[place.segment] == nullptr) {
      segments[place.segment] =
          static_cast<Item*>(blocks.Allocate(SegmentLength(place.segment) * sizeof(Item)));
    }
  }

  // Adds item after Reserve and returns it in its place.
  Item& Append(const Item& item) {
    Item& added = (*this)[size++];
    added = item;
    return added;
  }

  static std::size_t SegmentLength(int segment) { return kFirstSegment << segment; }

  // Segment s begins at index kFirstSegment * (2^s - 1).
  static Place PlaceOf(std::size_t index) {
    const std::uint64_t scaled = index / kFirstSegment + 1;
    const int segment = 63 - __builtin_clzll(scaled);
    return {segment, static_cast<std::size_t>(
                         index - kFirstSegment * ((std::uint64_t{1} << segment) - 1))};
  }

 private:
  static constexpr std::size_t kLargestSize = std::numeric_limits<std::uint32_t>::max();

  ZELBlockRecycler& blocks;
  std::array<Item*, kSegments> segments{};
  std::size_t size = 0;
};

}  // namespace zel::zellib::internal
