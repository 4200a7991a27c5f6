// SPDX-License-Identifier: MIT
// Memory for a parameter store's large internal blocks (its entry arena and index tables). A
// block of 256 KiB or more is mapped on its own, rounded up to whole 2 MiB, and where the system
// offers transparent huge pages it is asked to be backed by them: filling it then takes one
// page fault per 2 MiB instead of one per 4 KiB, which is most of the cost of loading a large
// configuration on a machine where faults are slow. Smaller blocks come from operator new.
// Internal to the library.
#pragma once

#include <cstddef>
#include <new>

namespace zel::zellib::internal {

// The smallest block that is mapped on its own.
inline constexpr std::size_t kLargeBlock = std::size_t{256} << 10;

// A block of size bytes, aligned for any object; throws std::bad_alloc when there is no memory.
void* AllocateBlock(std::size_t size);
// Gives back a block that AllocateBlock returned for the same size.
void FreeBlock(void* block, std::size_t size) noexcept;

// A standard allocator over AllocateBlock, for the store's index tables.
// The names of its members are those the standard requires of an allocator.
// NOLINTBEGIN(readability-identifier-naming)
template <class T>
struct ZELBlockAllocator {
  using value_type = T;

  ZELBlockAllocator() = default;
  template <class U>
  explicit ZELBlockAllocator(const ZELBlockAllocator<U>& /*other*/) {}

  T* allocate(std::size_t count) { return static_cast<T*>(AllocateBlock(count * sizeof(T))); }
  void deallocate(T* block, std::size_t count) noexcept { FreeBlock(block, count * sizeof(T)); }

  template <class U>
  bool operator==(const ZELBlockAllocator<U>& /*other*/) const {
    return true;
  }
  template <class U>
  bool operator!=(const ZELBlockAllocator<U>& /*other*/) const {
    return false;
  }
};
// NOLINTEND(readability-identifier-naming)

}  // namespace zel::zellib::internal
