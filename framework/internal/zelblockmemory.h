// SPDX-License-Identifier: MIT
// Memory for a parameter store's internal blocks (its entry arena and index tables). Blocks
// come from operator new, so a store pays for the bytes it fills and no more. Where the build
// asks for huge pages (ZELLIB_HUGE_PAGES, on Linux) a block of kHugePageBlock bytes or more is
// mapped on its own, aligned to 2 MiB, and advised to be backed by transparent huge pages:
// filling it then takes one page fault per 2 MiB instead of one per 4 KiB, and the last,
// partly filled huge page is small beside what the store holds by then. Internal to the library.
#pragma once

#include <cstddef>
#include <new>

namespace zel::zellib::internal {

// The smallest block that is mapped on its own with huge pages, where the build uses them.
inline constexpr std::size_t kHugePageBlock = std::size_t{2} << 20;

// Blocks cut from larger ones are cut in multiples of this, so that each is aligned for any
// object.
inline constexpr std::size_t kBlockAlignment = alignof(std::max_align_t);
// size rounded up to a multiple of kBlockAlignment.
inline std::size_t AlignedSize(std::size_t size) {
  return (size + kBlockAlignment - 1) & ~(kBlockAlignment - 1);
}

// A block of size bytes, aligned for any object; throws std::bad_alloc when there is no memory.
void* AllocateBlock(std::size_t size);
// Gives back a block that AllocateBlock returned for the same size.
void FreeBlock(void* block, std::size_t size) noexcept;

// A block of size bytes, aligned for any object, that is kept in reserve: most of it may never
// be written. From kReservedMapping bytes on it is mapped on its own, so that its pages take no
// memory until they are written; a smaller one comes from operator new, where it would take
// the place of memory the program has used before. Throws std::bad_alloc when there is none.
inline constexpr std::size_t kReservedMapping = std::size_t{4} << 10;
void* ReserveBlock(std::size_t size);
// Gives back a block that ReserveBlock returned for the same size.
void ReleaseBlock(void* block, std::size_t size) noexcept;

}  // namespace zel::zellib::internal
