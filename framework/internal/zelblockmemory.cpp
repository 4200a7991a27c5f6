// SPDX-License-Identifier: MIT
#include "zelblockmemory.h"

#include <sys/mman.h>

#if defined(ZELLIB_HUGE_PAGES)
#include <cstdint>
#endif

namespace zel::zellib::internal {

#if defined(ZELLIB_HUGE_PAGES)

namespace {

// Huge pages must start at a multiple of their size.
constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::size_t RoundUp(std::size_t size) { return (size + kHugePage - 1) & ~(kHugePage - 1); }

}  // namespace

void* AllocateBlock(std::size_t size) {
  if (size < kHugePageBlock) {
    return ::operator new(size);
  }
  // Maps one huge page more than needed and gives back the parts before and after the aligned
  // range.
  const std::size_t length = RoundUp(size);
  void* const mapped = ::mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE,
                              MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) {
    throw std::bad_alloc();
  }
  char* const start = static_cast<char*>(mapped);
  const std::size_t misalignment = reinterpret_cast<std::uintptr_t>(start) % kHugePage;
  const std::size_t head = misalignment == 0 ? 0 : kHugePage - misalignment;
  char* const aligned = start + head;
  if (head > 0) {
    ::munmap(start, head);
  }
  ::munmap(aligned + length, kHugePage - head);  // never empty: head is below a huge page
  // Only advice: where huge pages are off, the block works with ordinary pages.
  ::madvise(aligned, length, MADV_HUGEPAGE);
  return aligned;
}

void FreeBlock(void* block, std::size_t size) noexcept {
  if (size < kHugePageBlock) {
    ::operator delete(block);
    return;
  }
  ::munmap(block, RoundUp(size));
}

#else

void* AllocateBlock(std::size_t size) { return ::operator new(size); }

void FreeBlock(void* block, std::size_t /*size*/) noexcept { ::operator delete(block); }

#endif

void* ReserveBlock(std::size_t size) {
  if (size < kReservedMapping) {
    return ::operator new(size);
  }
  void* const mapped =
      ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) {
    throw std::bad_alloc();
  }
  return mapped;
}

void ReleaseBlock(void* block, std::size_t size) noexcept {
  if (size < kReservedMapping) {
    ::operator delete(block);
    return;
  }
  ::munmap(block, size);
}

}  // namespace zel::zellib::internal
