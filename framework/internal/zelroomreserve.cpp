// SPDX-License-Identifier: MIT
#include "zelroomreserve.h"

#include <cstddef>
#include <new>

#include "zelblockmemory.h"

namespace zel::zellib::internal {

namespace {

// The first mapping; the next ones double, and each is at least as large as the room it was
// made for. Room never written costs address space only, while each mapping costs a system
// call to make and one to undo: the entry objects of 10,000 parameters take two.
constexpr std::size_t kFirstMapping = std::size_t{1} << 20;

}  // namespace

ZELRoomReserve::~ZELRoomReserve() {
  for (std::size_t i = 0; i < mappingCount; ++i) {
    ReleaseBlock(mappings[i].begin, mappings[i].size);
  }
}

void* ZELRoomReserve::Reserve(std::size_t size) {
  // A small room comes from operator new, where it takes the place of memory used before.
  if (size < kReservedMapping) {
    return ReserveBlock(size);
  }
  const std::size_t needed = AlignedSize(size);
  if (needed > left) {
    if (mappingCount == kMostMappings) {
      throw std::bad_alloc();
    }
    std::size_t mappingSize =
        mappingCount == 0 ? kFirstMapping : 2 * mappings[mappingCount - 1].size;
    while (mappingSize < needed) {
      mappingSize *= 2;
    }
    char* const mapped = static_cast<char*>(ReserveBlock(mappingSize));
    mappings[mappingCount++] = Mapping{mapped, mappingSize};
    free = mapped;
    left = mappingSize;
  }
  char* const room = free;
  free += needed;
  left -= needed;
  return room;
}

void ZELRoomReserve::Release(void* room, std::size_t size) noexcept {
  if (size < kReservedMapping) {
    ReleaseBlock(room, size);
  }
}

}  // namespace zel::zellib::internal
