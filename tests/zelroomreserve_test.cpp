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

// Rooms are cut one after another from a mapping of 64 KiB; one that does not fit in what is
// left starts the next mapping, twice as large, and one larger than that a mapping of its own
// size, doubled until it fits.
TEST(RoomReserveTest, RoomsAreCutFromMappingsThatDouble) {
  ZELRoomReserve rooms;
  char* const first = Room(rooms, 5000);
  char* const second = Room(rooms, 7000);
  EXPECT_EQ(second, first + 5008);
  char* const third = Room(rooms, 60000);  // 53,528 bytes are left of the first
  EXPECT_TRUE(third < first || third >= first + (64 << 10));
  EXPECT_EQ(Room(rooms, 71072), third + 60000);  // the rest of the second, 128 KiB
  char* const large = Room(rooms, 300000);
  EXPECT_NE(large, nullptr);
  EXPECT_EQ(Room(rooms, 224288), large + 300000);  // a mapping of 512 KiB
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
