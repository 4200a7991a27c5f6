// SPDX-License-Identifier: MIT
#include "zelroomreserve.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "zelblockmemory.h"

namespace zel::zellib::internal {
namespace {

char* Room(ZELRoomReserve& rooms, std::size_t size) {
  auto* const room = static_cast<char*>(rooms.Reserve(size));
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(room) % alignof(std::max_align_t), 0U);
  std::memset(room, 1, size);  // every byte is there to be written
  return room;
}

// Rooms are cut one after another from a mapping of 1 MiB; one that does not fit in what is
// left starts the next mapping, twice as large, and one larger than that a mapping of its own
// size, doubled until it fits.
TEST(RoomReserveTest, RoomsAreCutFromMappingsThatDouble) {
  constexpr std::size_t kMiB = std::size_t{1} << 20;
  ZELRoomReserve rooms;
  char* const first = Room(rooms, 5000);
  char* const second = Room(rooms, 7000);
  EXPECT_EQ(second, first + 5008);
  EXPECT_EQ(Room(rooms, 1000000), second + 7008);  // 36,560 bytes are left of the first
  char* const third = Room(rooms, 40000);
  EXPECT_TRUE(third < first || third >= first + kMiB);
  EXPECT_EQ(Room(rooms, 2 * kMiB - 40000), third + 40000);  // the rest of the second, 2 MiB
  char* const large = Room(rooms, 5 * kMiB);
  EXPECT_NE(large, nullptr);
  EXPECT_EQ(Room(rooms, 3 * kMiB), large + 5 * kMiB);  // a mapping of 8 MiB
  for (char* room : {first, second, third, large}) {
    rooms.Release(room, kReservedMapping);  // a mapping goes with the reserve
  }
}

TEST(RoomReserveTest, SmallRoomsComeFromTheHeapAndGoBackToIt) {
  ZELRoomReserve rooms;
  char* const small = Room(rooms, kReservedMapping - 1);
  char* const mapped = Room(rooms, kReservedMapping);
  EXPECT_NE(small, mapped);
  rooms.Release(small, kReservedMapping - 1);  // the sanitizer builds check it is freed once
}

}  // namespace
}  // namespace zel::zellib::internal
