// SPDX-License-Identifier: MIT
#include "zelblockmemory.h"

#if defined(__linux__)
#include <sys/mman.h>

#include <cstdint>
#endif

namespace zel::zellib {

#if defined(__linux__)

namespace {

// Huge pages must start at a multiple of their size.
constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::size_t RoundUp(std::size_t size) { return (size + kHugePage - 1) & ~(kHugePage - 1); }

}  // namespace

void* AllocateBlock(std::size_t size) {
  if (size < kLargeBlock) {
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
  const auto start = reinterpret_cast<std::uintptr_t>(mapped);
  const std::uintptr_t aligned = (start + kHugePage - 1) & ~std::uintptr_t{kHugePage - 1};
  if (aligned > start) {
    ::munmap(mapped, aligned - start);
  }
  const std::uintptr_t end = start + length + kHugePage;
  if (end > aligned + length) {
    ::munmap(reinterpret_cast<void*>(aligned + length), end - (aligned + length));
  }
  // Only advice: where huge pages are off, the block works with ordinary pages.
  ::madvise(reinterpret_cast<void*>(aligned), length, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(aligned);
}

void FreeBlock(void* block, std::size_t size) noexcept {
  if (size < kLargeBlock) {
    ::operator delete(block);
    return;
  }
  ::munmap(block, RoundUp(size));
}

#else

void* AllocateBlock(std::size_t size) { return ::operator new(size); }

void FreeBlock(void* block, std::size_t /*size*/) noexcept { ::operator delete(block); }

#endif

}  // namespace zel::zellib
