// SPDX-License-Identifier: MIT
#include "zeltextpool.h"

#include <cstdint>
#include <cstring>


namespace zel::zellib::internal {

namespace {

// Blocks double from the first, so a store holds at most about as much again as it fills, and
// a large one takes few blocks; from the largest on, they stay that size.
constexpr std::size_t kLargestBlock = std::size_t{32} << 20;

std::size_t NextBlockSize(std::size_t size) { return size >= kLargestBlock ? size : 2 * size; }

}  // namespace

std::size_t ZELTextPool::StoredSize(std::size_t length) {
  return length < kLongText ? 1 + length : 1 + sizeof(std::size_t) + length;
}

ZELTextPool::~ZELTextPool() {
  while (last != nullptr) {
    Block* const previous = last->previous;
    blocks.Free(last, last->size);
    last = previous;
  }
}

const char* ZELTextPool::Add(std::string_view text) {
  const std::size_t size = StoredSize(text.size());
  if (free == nullptr || size > static_cast<std::size_t>(end - free)) {
    AddBlock(size);
  }
  char* const stored = free;
  char* bytes = stored + 1;
  if (text.size() < kLongText) {
    *stored = static_cast<char>(text.size());
  } else {
    *stored = static_cast<char>(kLongText);
    const std::size_t length = text.size();
    std::memcpy(bytes, &length, sizeof length);
    bytes += sizeof length;
  }
  if (!text.empty()) {
    std::memcpy(bytes, text.data(), text.size());
  }
  free = bytes + text.size();
  return stored;
}

std::string_view ZELTextPool::LongAt(const char* stored) {
  std::size_t length = 0;
  std::memcpy(&length, stored + 1, sizeof length);
  return {stored + 1 + sizeof length, length};
}

void ZELTextPool::AddBlock(std::size_t atLeast) {
  std::size_t size = nextBlockSize;
  while (size < sizeof(Block) + atLeast) {
    size *= 2;
  }
  auto* const block = static_cast<Block*>(blocks.Allocate(size));
  block->previous = last;
  block->size = size;
  last = block;
  free = reinterpret_cast<char*>(block + 1);
  end = reinterpret_cast<char*>(block) + size;
  nextBlockSize = NextBlockSize(nextBlockSize);
}

}  // namespace zel::zellib::internal
