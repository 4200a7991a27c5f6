// SPDX-License-Identifier: MIT
#include "zelentryarena.h"

#include <algorithm>

namespace zel::zellib::internal {

namespace {

// The first block holds a few entries; each next one half as much as all before it, so that
// at most a third of the memory held is not yet used, up to the largest block.
constexpr std::size_t kFirstBlock = 512;
constexpr std::size_t kLargestBlock = std::size_t{1} << 20;

constexpr std::size_t RoundUp(std::size_t size, std::size_t alignment) {
  return (size + alignment - 1) / alignment * alignment;
}

// Where the objects of a block start.
template <class Block>
char* ObjectsOf(Block* block) {
  return reinterpret_cast<char*>(block) + RoundUp(sizeof(Block), alignof(void*));
}

}  // namespace

ZELEntryArena::~ZELEntryArena() {
  while (newest != nullptr) {
    Block* const previous = newest->previous;
    ::operator delete(newest);
    newest = previous;
  }
}

void* ZELEntryArena::Allocate(std::size_t size) {
  size = RoundUp(size, kAlignment);
  if (static_cast<std::size_t>(end - free) < size) {
    const std::size_t blockSize = std::max(RoundUp(sizeof(Block), kAlignment) + size,
                                           std::clamp(held / 2, kFirstBlock, kLargestBlock));
    auto* const block = static_cast<Block*>(::operator new(blockSize));
    *block = Block{newest, free, end};
    newest = block;
    free = ObjectsOf(block);
    end = reinterpret_cast<char*>(block) + blockSize;
    held += blockSize;
  }
  char* const start = free;
  free += size;
  return start;
}

void ZELEntryArena::TakeBack(const void* where) noexcept {
  free = static_cast<char*>(const_cast<void*>(where));
  if (free == ObjectsOf(newest)) {
    Block* const block = newest;
    held -= static_cast<std::size_t>(end - reinterpret_cast<char*>(block));
    newest = block->previous;
    free = block->previousFree;
    end = block->previousEnd;
    ::operator delete(block);
  }
}

}  // namespace zel::zellib::internal
