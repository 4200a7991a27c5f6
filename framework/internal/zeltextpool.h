// SPDX-License-Identifier: MIT
// ZELTextPool keeps the texts of a parameter store, its names and string values, packed one
// after another in blocks it owns, and releases all blocks at once when it is destroyed. Each
// text is stored once with its length in front of it. Internal to the store.
#pragma once

#include <cstddef>
#include <string_view>

#include "zelblockrecycler.h"

namespace zel::zellib::internal {

class ZELTextPool {
 public:
  // Takes its blocks from blocks, which must outlive the pool.
  explicit ZELTextPool(ZELBlockRecycler& blocks) : blocks(blocks) {}
  ~ZELTextPool();

  ZELTextPool(const ZELTextPool&) = delete;
  ZELTextPool& operator=(const ZELTextPool&) = delete;

  // A copy of text that stays valid as long as the pool. When memory runs out the pool keeps
  // what it had, and nothing refers to a new block it may have taken.
  const char* Add(std::string_view text);
  // Gives back the room of the text that the last Add stored at stored.
  void TakeBack(const char* stored) { free -= StoredSize(At(stored).size()); }
  // The text that Add stored at stored.
  static std::string_view At(const char* stored) {
    const auto first = static_cast<unsigned char>(*stored);
    return first < kLongText ? std::string_view(stored + 1, first) : LongAt(stored);
  }

 private:
  // A length below this takes one byte in front of its text; a longer one this byte and then
  // the length in the bytes of a std::size_t.
  static constexpr unsigned char kLongText = 0xFF;

  static std::size_t StoredSize(std::size_t length);
  static std::string_view LongAt(const char* stored);

  // A block of memory; the bytes for texts follow the header.
  struct Block {
    Block* previous;
    std::size_t size;  // of the whole block, header included
  };

  void AddBlock(std::size_t atLeast);

  ZELBlockRecycler& blocks;
  Block* last = nullptr;
  char* free = nullptr;  // the first unused byte of the last block
  char* end = nullptr;   // the end of the last block
  std::size_t nextBlockSize = 1024;
};

}  // namespace zel::zellib::internal
