// SPDX-License-Identifier: MIT
// ZELEntryArena hands out the memory of a parameter store's entries from blocks it owns, and
// releases all blocks at once when it is destroyed. It never runs a destructor: whoever builds
// an object in the arena destroys it before the arena goes. Internal to the store.
#pragma once

#include <cstddef>
#include <new>
#include <utility>

namespace zel::zellib::internal {

class ZELEntryArena {
 public:
  ZELEntryArena() = default;
  ~ZELEntryArena();

  ZELEntryArena(const ZELEntryArena&) = delete;
  ZELEntryArena& operator=(const ZELEntryArena&) = delete;

  // Builds a T from args in the arena. When the constructor throws, its memory is not reused
  // but stays the arena's, to be released with it.
  template <class T, class... Args>
  T* New(Args&&... args) {
    return new (Allocate(sizeof(T), alignof(T))) T(std::forward<Args>(args)...);
  }

 private:
  // A block of memory; the bytes for objects follow the header.
  struct Block {
    Block* previous;
    std::size_t size;  // of the whole block, header included
  };

  // size bytes aligned to alignment, which is at most that of std::max_align_t.
  void* Allocate(std::size_t size, std::size_t alignment);
  void AddBlock(std::size_t atLeast);

  Block* last = nullptr;
  char* free = nullptr;  // the first unused byte of the last block
  char* end = nullptr;   // the end of the last block
  std::size_t nextBlockSize = 1024;
};

}  // namespace zel::zellib::internal
