// SPDX-License-Identifier: MIT
#include "zelnameindex.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fnv_collisions.h"
#include "zelconfig.h"

namespace zel::zellib::internal {
namespace {

// An index of the given names, each with a declaration of type PARAM_INTEGER when its position
// is even and PARAM_DOUBLE when odd, which the index knows its name by.
class IndexOfNames {
 public:
  explicit IndexOfNames(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
      Add(name);
    }
  }

  // Adds name, which must be new, and checks that it is found at once.
  void Add(const std::string& name) {
    const std::uint32_t tag = ZELNameIndex::TagOf(name);
    EXPECT_EQ(index.Find(tag, name), nullptr) << name;
    const auto type = index.Size() % 2 == 0 ? PARAM_INTEGER : PARAM_DOUBLE;
    declarations.push_back(std::make_unique<ZELParameter>(name, type, nullptr));
    ZELNewestEntries& record = index.Add(tag);
    record.parameter = declarations.back().get();
    EXPECT_EQ(index.Find(name), &record) << name;
  }

  std::vector<std::unique_ptr<ZELParameter>> declarations;
  ZELNameIndex index;
};

// Slots a lookup reads, on average over the names.
double MeanProbeLength(const ZELNameIndex& index, const std::vector<std::string>& names) {
  double total = 0;
  for (const std::string& name : names) {
    total += static_cast<double>(index.ProbeLength(name));
  }
  return total / static_cast<double>(names.size());
}

TEST(NameIndexTest, NamesCraftedToCollideUnderAnUnkeyedHashAreSpreadOut) {
  const std::vector<std::string> crafted = testing::NamesCollidingUnderFnv(11);
  ASSERT_EQ(crafted.size(), 2048U);
  for (const std::string& name : crafted) {
    ASSERT_EQ(testing::FnvLow32(name), testing::FnvLow32(crafted.front()));
  }
  const IndexOfNames names(crafted);
  // Half full, linear probing reads 1.5 slots per lookup on average; one bucket of all names,
  // as the unkeyed hash made it, about a thousand.
  EXPECT_LT(MeanProbeLength(names.index, crafted), 3.0);
  for (std::size_t i = 0; i < crafted.size(); ++i) {
    const ZELNewestEntries* entries = names.index.Find(crafted[i]);
    ASSERT_NE(entries, nullptr) << crafted[i];
    EXPECT_EQ(entries->parameter, names.declarations[i].get());
    EXPECT_EQ(entries->Name(), crafted[i]);
  }
}

TEST(NameIndexTest, OrdinaryNamesTakeShortProbes) {
  std::vector<std::string> ordinary;
  for (int i = 0; i < 3000; ++i) {
    ordinary.push_back("P" + std::to_string(i));
  }
  const IndexOfNames names(ordinary);
  EXPECT_LT(MeanProbeLength(names.index, ordinary), 3.0);
  EXPECT_EQ(names.index.Find("P3000"), nullptr);
  EXPECT_EQ(names.index.Find("P"), nullptr);
}

// Names that differ in one byte only, at any position of a name of any length up to two
// words, byte values from 0x80 included: a hash that left out that byte would give all of them
// one slot, and probes of about half their number.
TEST(NameIndexTest, EveryByteOfANameCountsInItsSlot) {
  for (std::size_t length = 1; length <= 16; ++length) {
    for (std::size_t position = 0; position < length; ++position) {
      std::vector<std::string> names;
      for (int value = 0; value < 256; value += 4) {
        std::string name(length, 'n');
        name[position] = static_cast<char>(value);
        names.push_back(name);
      }
      const IndexOfNames index(names);
      EXPECT_LT(MeanProbeLength(index.index, names), 4.0)
          << "length " << length << ", position " << position;
    }
  }
}

// Growing from its first table to one of 2 to the 18 slots, the index keeps every name and
// takes no known name for a new one.
TEST(NameIndexTest, GrowingIndexKeepsEveryName) {
  constexpr int kNames = 100000;
  std::vector<std::string> names;
  IndexOfNames index({});
  for (int i = 0; i < kNames; ++i) {
    names.push_back("N" + std::to_string(i));
    index.Add(names.back());
    for (const std::string& known : {names[i / 2], names[i - i % 64]}) {
      const ZELNewestEntries* found = index.index.Find(known);
      ASSERT_NE(found, nullptr) << known << " after " << i;
      ASSERT_EQ(found->Name(), known);
    }
  }
  for (int i = 0; i < kNames; ++i) {
    const ZELNewestEntries* entries = index.index.Find(names[i]);
    ASSERT_NE(entries, nullptr) << names[i];
    ASSERT_EQ(entries->parameter, index.declarations[i].get());
    ASSERT_EQ(index.index.Find("M" + std::to_string(i)), nullptr);
  }
  EXPECT_LT(MeanProbeLength(index.index, names), 3.0);
}

// A record is known by the name of whichever entry it has.
TEST(NameIndexTest, RecordIsKnownByTheNameOfAnyOfItsEntries) {
  const ZELIntegerParameter integer("i", 1, nullptr);
  const ZELDoubleParameter number("d", 1.5, nullptr);
  const ZELStringParameter text("s", "v", nullptr);
  ZELNameIndex index;
  index.Add(ZELNameIndex::TagOf("i")).integerParameter = &integer;
  index.Add(ZELNameIndex::TagOf("d")).doubleParameter = &number;
  index.Add(ZELNameIndex::TagOf("s")).stringParameter = &text;
  for (const char* name : {"i", "d", "s"}) {
    const ZELNewestEntries* found = index.Find(name);
    ASSERT_NE(found, nullptr) << name;
    EXPECT_EQ(found->Name(), name);
  }
  EXPECT_EQ(index.Find("x"), nullptr);
}

TEST(NameIndexTest, LookUpNearTheCursorFindsEachNameInAnyOrder) {
  const std::vector<std::string> ordered{"a", "b", "c", "d", "e"};
  IndexOfNames names(ordered);
  std::size_t cursor = 0;
  for (const char* name : {"a", "b", "d", "c", "e", "a", "e"}) {
    const ZELNewestEntries* entries = names.index.FindNear(name, cursor);
    ASSERT_NE(entries, nullptr) << name;
    EXPECT_EQ(entries->Name(), name);
  }
  EXPECT_EQ(names.index.FindNear("f", cursor), nullptr);
}

TEST(NameIndexTest, EmptyIndexFindsNothing) {
  const ZELNameIndex index;
  std::size_t cursor = 0;
  EXPECT_EQ(index.Find("a"), nullptr);
  EXPECT_EQ(index.FindNear("a", cursor), nullptr);
  EXPECT_EQ(index.ProbeLength("a"), 0U);
}

}  // namespace
}  // namespace zel::zellib::internal
