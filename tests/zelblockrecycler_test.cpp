// SPDX-License-Identifier: MIT
#include "zelblockrecycler.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace zel::zellib::internal {
namespace {

bool Inside(const void* block, const void* kept, std::size_t keptSize) {
  const auto* const begin = static_cast<const char*>(kept);
  const auto* const at = static_cast<const char*>(block);
  return begin <= at && at < begin + keptSize;
}

bool Aligned(const void* block) {
  return reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t) == 0;
}

// A kept block is handed out again piece by piece, aligned, and never beyond its own size,
// which need not be a multiple of the alignment.
TEST(BlockRecyclerTest, KeptMemoryIsHandedOutInAlignedPiecesUpToItsSize) {
  ZELBlockRecycler blocks;
  constexpr std::size_t kKept = 1000;  // 62 pieces of 16 bytes and 8 bytes more
  void* const kept = blocks.Allocate(kKept);
  std::memset(kept, 1, kKept);
  blocks.Keep(kept, kKept);

  void* const first = blocks.Allocate(8);
  EXPECT_EQ(first, kept);
  void* const second = blocks.Allocate(24);
  EXPECT_EQ(static_cast<char*>(second), static_cast<char*>(kept) + alignof(std::max_align_t));
  EXPECT_TRUE(Aligned(second));
  // 944 bytes are left, as 952 would run past the block.
  void* const beyond = blocks.Allocate(952);
  EXPECT_FALSE(Inside(beyond, kept, kKept));
  void* const rest = blocks.Allocate(944);
  EXPECT_EQ(static_cast<char*>(rest), static_cast<char*>(kept) + 48);
  std::memset(rest, 2, 944);
  void* const fresh = blocks.Allocate(16);
  EXPECT_FALSE(Inside(fresh, kept, kKept));

  for (void* piece : {first, second, rest}) {
    blocks.Free(piece, 8);  // kept memory stays with the recycler
  }
  blocks.Free(beyond, 952);
  blocks.Free(fresh, 16);
}

TEST(BlockRecyclerTest, TheSmallestKeptPieceThatHoldsABlockServesIt) {
  ZELBlockRecycler blocks;
  void* const large = blocks.Allocate(4096);
  void* const small = blocks.Allocate(1024);
  blocks.Keep(large, 4096);
  blocks.Keep(small, 1024);
  EXPECT_EQ(blocks.Allocate(1000), small);
  EXPECT_EQ(blocks.Allocate(1000), large);
}

// A piece of kept memory that the store outgrows in turn is handed out again.
TEST(BlockRecyclerTest, APieceKeptAgainIsHandedOutAgain) {
  ZELBlockRecycler blocks;
  void* const kept = blocks.Allocate(2048);
  blocks.Keep(kept, 2048);
  void* const piece = blocks.Allocate(1000);
  void* const next = blocks.Allocate(1000);
  blocks.Keep(piece, 1000);
  EXPECT_EQ(blocks.Allocate(1008), piece);
  EXPECT_EQ(blocks.Allocate(32), static_cast<char*>(next) + 1008);
}

// Beyond the blocks it can note, a recycler frees what it is given back at once and still
// hands out memory; the sanitizer builds check that nothing leaks and nothing is freed twice.
TEST(BlockRecyclerTest, ManyKeptBlocksAreFreedOnceEach) {
  ZELBlockRecycler blocks;
  for (int i = 0; i < 200; ++i) {
    void* const block = blocks.Allocate(64 + 16 * static_cast<std::size_t>(i));
    blocks.Keep(block, 64 + 16 * static_cast<std::size_t>(i));
  }
  void* const block = blocks.Allocate(64);
  std::memset(block, 3, 64);
  blocks.Free(block, 64);
}

}  // namespace
}  // namespace zel::zellib::internal
