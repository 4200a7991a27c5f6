// SPDX-License-Identifier: MIT
// ZELEntryArena holds the entries of one parameter store: it builds each in the newest of its
// blocks, packed one after the other, and frees the blocks when it goes. Entries are never
// freed one by one, so none pays for a heap header, and filling a store touches each byte of
// memory once. It never runs a destructor: the store destroys its entries before the arena
// goes. Internal to the store.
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

  // Builds a T from args in the arena. When the constructor throws, or no memory is left, the
  // arena is as it was, memory included.
  template <class T, class... Args>
  T* New(Args&&... args) {
    static_assert(alignof(T) <= kAlignment);
    void* const where = Allocate(sizeof(T));
    try {
      return new (where) T(std::forward<Args>(args)...);
    } catch (...) {
      TakeBack(where);
      throw;
    }
  }

  // Destroys object, the newest the arena built, and gives its memory back as New took it.
  template <class T>
  void DeleteNewest(T* object) noexcept {
    object->~T();
    TakeBack(object);
  }

 private:
  // Entries hold pointers, strings and doubles: their alignment, and no more, so that they
  // lie packed.
  static constexpr std::size_t kAlignment = alignof(void*);

  // A block of memory; the bytes for objects follow the header, which keeps where the block
  // before stood, to go back to it when the block's first allocation is taken back.
  struct Block {
    Block* previous;
    char* previousFree;
    char* previousEnd;
  };

  // size bytes, rounded up to kAlignment; throws std::bad_alloc with the arena unchanged.
  void* Allocate(std::size_t size);
  // Gives back the memory of the newest allocation, at where, and its block when it was the
  // block's first.
  void TakeBack(const void* where) noexcept;

  Block* newest = nullptr;
  char* free = nullptr;  // the first unused byte of the newest block
  char* end = nullptr;   // the end of the newest block
  std::size_t held = 0;  // the bytes of all blocks
};

}  // namespace zel::zellib::internal
