// SPDX-License-Identifier: MIT
#include "zelentryarena.h"

#include <algorithm>
#include <cstdint>

#include "zelblockmemory.h"

namespace zel::zellib::internal {

namespace {

// Blocks grow from the first, so a small store takes little memory and a large one few blocks.
constexpr std::size_t kFirstHugeBlock = std::size_t{2} << 20;
constexpr std::size_t kLargestBlock = std::size_t{32} << 20;

// The size of the block after one of size: small blocks double while they stay well below a
// large block; after that, blocks are whole huge pages, doubling up to the largest.
std::size_t NextBlockSize(std::size_t size) {
  if (size >= kLargestBlock) {
    return size;
  }
  if (2 * size < kLargeBlock / 2) {
    return 2 * size;
  }
  return std::max(2 * size, kFirstHugeBlock);
}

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
