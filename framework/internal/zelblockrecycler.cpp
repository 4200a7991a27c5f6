// SPDX-License-Identifier: MIT
#include "zelblockrecycler.h"

#include <cstddef>

#include "zelblockmemory.h"

namespace zel::zellib::internal {

ZELBlockRecycler::~ZELBlockRecycler() {
  // Only whole blocks are freed, with the sizes they were allocated with; spare pieces lie inside
  // them.
  for (std::size_t i = 0; i < keptCount; ++i) {
    FreeBlock(kept[i].begin, kept[i].size);
  }
}

void* ZELBlockRecycler::Allocate(std::size_t size) {
  const std::size_t needed = AlignedSize(size);
  std::size_t best = spareCount;
  for (std::size_t i = 0; i < spareCount; ++i) {
    if (spare[i].size >= needed && (best == spareCount || spare[i].size < spare[best].size)) {
      best = i;
    }
  }
  if (best == spareCount) {
    return AllocateBlock(size);
  }
  Range& piece = spare[best];
  char* const block = piece.begin;
  // The piece is cut from its front: with an alignment of 16, a request for 100 bytes takes 112 of
  // a 256-byte piece and leaves 144.
  piece.begin += needed;
  piece.size -= needed;
  if (piece.size == 0) {
    // The last piece fills the gap; order does not matter, as the search looks at every piece.
    piece = spare[--spareCount];
  }
  return block;
}

void ZELBlockRecycler::Keep(void* block, std::size_t size) noexcept {
  // A piece of kept memory was handed out as its size rounded up; a new block has its size.
  std::size_t usable = AlignedSize(size);
  // A block cut from kept memory must not enter kept again, or the destructor would free it twice.
  if (!IsKept(block)) {
    if (keptCount == kMostRanges) {
      FreeBlock(block, size);
      return;
    }
    kept[keptCount++] = Range{static_cast<char*>(block), size};
    // Rounded down, so that no piece reaches past the block's end.
    usable = size & ~(kBlockAlignment - 1);
  }
  if (spareCount < kMostRanges) {
    spare[spareCount++] = Range{static_cast<char*>(block), usable};
  }
}

void ZELBlockRecycler::Free(void* block, std::size_t size) noexcept {
  if (!IsKept(block)) {
    FreeBlock(block, size);
  }
}

bool ZELBlockRecycler::IsKept(const void* block) const {
  for (std::size_t i = 0; i < keptCount; ++i) {
    if (kept[i].Holds(block)) {
      return true;
    }
  }
  return false;
}

}  // namespace zel::zellib::internal
