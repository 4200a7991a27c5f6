// SPDX-License-Identifier: MIT
// ZELBlockRecycler hands out the blocks of one parameter store. The blocks a store outgrows
// while it lives, its index tables, are kept and their memory is handed out again for the
// store's next blocks, so that growing writes to fresh memory only for what the store holds
// more. Kept blocks go when the recycler does. Internal to the store.
#pragma once

#include <array>
#include <cstddef>

namespace zel::zellib::internal {

class ZELBlockRecycler {
 public:
  ZELBlockRecycler() = default;
  // Frees the blocks it keeps; the store gives every other block back before.
  ~ZELBlockRecycler();

  ZELBlockRecycler(const ZELBlockRecycler&) = delete;
  ZELBlockRecycler& operator=(const ZELBlockRecycler&) = delete;

  // A block of size bytes, aligned for any object: the smallest piece of kept memory that
  // holds it, or a new block. Throws std::bad_alloc when there is none, and is then unchanged.
  void* Allocate(std::size_t size);
  // Takes back a block from Allocate that the store no longer needs but outlives: its memory,
  // already written, serves later calls of Allocate.
  void Keep(void* block, std::size_t size) noexcept;
  // Gives back a block from Allocate at the end of the store; one in kept memory goes with it.
  void Free(void* block, std::size_t size) noexcept;

 private:
  struct Range {
    char* begin;
    std::size_t size;

    bool Holds(const void* block) const {
      return begin <= static_cast<const char*>(block) &&
             static_cast<const char*>(block) < begin + size;
    }
  };

  // Whether block lies in a block the recycler keeps.
  bool IsKept(const void* block) const;

  // A store outgrows a table a few dozen times in its life: its slot table doubles from 16
  // slots to at most 2 to the 32 and its filter from 65,536. Beyond these many, blocks are
  // freed and pieces forgotten; kept memory is an economy, never a condition.
  static constexpr std::size_t kMostRanges = 64;

  // The blocks kept, as Allocate got them, freed at the end.
  std::array<Range, kMostRanges> kept{};
  std::size_t keptCount = 0;
  // The pieces of kept memory not handed out.
  std::array<Range, kMostRanges> spare{};
  std::size_t spareCount = 0;
};

// A standard allocator over a recycler, for the store's index tables: a table given back is
// kept, as the store has outgrown it. The names of its members are those the standard requires
// of an allocator.
// NOLINTBEGIN(readability-identifier-naming)
template <class T>
struct ZELRecyclingAllocator {
  using value_type = T;

  explicit ZELRecyclingAllocator(ZELBlockRecycler& blocks) : blocks(&blocks) {}
  template <class U>
  explicit ZELRecyclingAllocator(const ZELRecyclingAllocator<U>& other) : blocks(other.blocks) {}

  T* allocate(std::size_t count) { return static_cast<T*>(blocks->Allocate(count * sizeof(T))); }
  void deallocate(T* block, std::size_t count) noexcept { blocks->Keep(block, count * sizeof(T)); }

  template <class U>
  bool operator==(const ZELRecyclingAllocator<U>& other) const {
    return blocks == other.blocks;
  }
  template <class U>
  bool operator!=(const ZELRecyclingAllocator<U>& other) const {
    return blocks != other.blocks;
  }

  ZELBlockRecycler* blocks;
};
// NOLINTEND(readability-identifier-naming)

}  // namespace zel::zellib::internal
