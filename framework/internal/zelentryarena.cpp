// SPDX-License-Identifier: MIT
#include "zelentryarena.h"

#include <cstdint>

#include "zelblockmemory.h"

namespace zel::zellib::internal {

namespace {

// Blocks double from the first, so a store holds at most about as much again as it fills, and
// a large one takes few blocks; from the largest on, they stay that size.
constexpr std::size_t kLargestBlock = std::size_t{32} << 20;

std::size_t NextBlockSize(std::size_t size) { return size >= kLargestBlock ? size : 2 * size; }

// The bytes to skip from address to the next multiple of alignment.
std::size_t Padding(const char* address, std::size_t alignment) {
  return (alignment - reinterpret_cast<std::uintptr_t>(address) % alignment) % alignment;
}

}  // namespace

ZELEntryArena::~ZELEntryArena() {
  while (last != nullptr) {
    Block* const previous = last->previous;
    FreeBlock(last, last->size);
    last = previous;
  }
}

void* ZELEntryArena::Allocate(std::size_t size, std::size_t alignment) {
  std::size_t padding = Padding(free, alignment);
  if (free == nullptr || padding + size > static_cast<std::size_t>(end - free)) {
    AddBlock(size + alignment);
    padding = Padding(free, alignment);
  }
  char* const start = free + padding;
  free = start + size;
  return start;
}

void ZELEntryArena::AddBlock(std::size_t atLeast) {
  std::size_t size = nextBlockSize;
  while (size < sizeof(Block) + atLeast) {
    size *= 2;
  }
  auto* const block = static_cast<Block*>(AllocateBlock(size));
  block->previous = last;
  block->size = size;
  last = block;
  free = reinterpret_cast<char*>(block + 1);
  end = reinterpret_cast<char*>(block) + size;
  nextBlockSize = NextBlockSize(nextBlockSize);
}

}  // namespace zel::zellib::internal
