// SPDX-License-Identifier: MIT
// ZELRoomReserve reserves the room of one parameter store's entry objects, most of which is
// never written. Rooms of some size are cut from mappings that double in size, so that a store
// makes a few mappings in its life rather than one for each segment of each list. Every
// mapping goes when the reserve does. Internal to the store.
#pragma once

#include <array>
#include <cstddef>

namespace zel::zellib::internal {

class ZELRoomReserve {
 public:
  ZELRoomReserve() = default;
  // Unmaps its mappings; the store gives every other room back before.
  ~ZELRoomReserve();

  ZELRoomReserve(const ZELRoomReserve&) = delete;
  ZELRoomReserve& operator=(const ZELRoomReserve&) = delete;

  // Room of size bytes, aligned for any object; from kReservedMapping bytes on it is cut from
  // a mapping and takes no memory until it is written. Throws std::bad_alloc when there is
  // none, and is then unchanged.
  void* Reserve(std::size_t size);
  // Gives back room from Reserve at the end of the store; room in a mapping goes with it.
  void Release(void* room, std::size_t size) noexcept;

 private:
  struct Mapping {
    char* begin;
    std::size_t size;
  };

  // Mappings double from the first, 1 MiB, so that the address space runs out long before
  // this many.
  static constexpr std::size_t kMostMappings = 48;

  std::array<Mapping, kMostMappings> mappings{};
  std::size_t mappingCount = 0;
  char* free = nullptr;  // the first unused byte of the newest mapping
  std::size_t left = 0;  // the bytes after free in it
};

}  // namespace zel::zellib::internal
