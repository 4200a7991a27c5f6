/*
 * Hands out memory by moving a pointer through heap blocks, each linked to the one before. Nothing
 * is released singly: the destructor frees the whole chain, so memory and copied text last as long
 * as the arena.
 */
#include "zelentryarena.h"

#include <cstdint>
#include <cstring>

namespace zel::zellib {

namespace {

// Blocks double in size from the first, so a small store takes little memory and a large one
// few blocks, up to this size.
constexpr std::size_t kLargestBlock = 256 * 1024;

std::uintptr_t AlignUp(std::uintptr_t address, std::size_t alignment) {
  // Needs a power of two: address 13 with alignment 8 gives 20 & ~7 = 16.
  return (address + alignment - 1) & ~(std::uintptr_t{alignment} - 1);
}

}  // namespace

ZELEntryArena::~ZELEntryArena() {
  while (last != nullptr) {
    // Read first, since the link lies inside the block being freed.
    Block* const previous = last->previous;
    ::operator delete(last);
    last = previous;
  }
}

void* ZELEntryArena::Allocate(std::size_t size, std::size_t alignment) {
  std::uintptr_t start = AlignUp(reinterpret_cast<std::uintptr_t>(free), alignment);
  if (free == nullptr || start + size > reinterpret_cast<std::uintptr_t>(end)) {
    // The extra alignment bytes cover the padding at the new block's start; what was left of the
    // old block stays unused.
    AddBlock(size + alignment);
    start = AlignUp(reinterpret_cast<std::uintptr_t>(free), alignment);
  }
  free = reinterpret_cast<char*>(start + size);
  return free - size;
}

std::string_view ZELEntryArena::Copy(std::string_view text) {
  if (text.empty()) {
    return {};
  }
  auto* const copy = static_cast<char*>(Allocate(text.size(), 1));
  std::memcpy(copy, text.data(), text.size());
  return {copy, text.size()};
}

void ZELEntryArena::AddBlock(std::size_t atLeast) {
  std::size_t size = nextBlockSize;
  while (size < sizeof(Block) + atLeast) {
    size *= 2;
  }
  auto* const block = static_cast<Block*>(::operator new(size));
  block->previous = last;
  last = block;
  free = reinterpret_cast<char*>(block + 1);
  end = reinterpret_cast<char*>(block) + size;
  if (nextBlockSize < kLargestBlock) {
    nextBlockSize *= 2;
  }
}

}  // namespace zel::zellib
