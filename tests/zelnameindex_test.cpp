// SPDX-License-Identifier: MIT
#include "zelnameindex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fnv_collisions.h"
#include "zeltextpool.h"

namespace zel::zellib::internal {
namespace {

// An index of the given names, each with a declaration numbered by its position, plus one;
// the pool keeps the names as a store's does.
class IndexOfNames {
 public:
  explicit IndexOfNames(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
      const ZELNameIndex::Place place = index.Prepare(name);
      EXPECT_EQ(place.entries, nullptr) << name;
      ZELNewestEntries& record = index.Add(place, texts.Add(name));
      record.parameter = static_cast<ZELEntryNumber>(index.Size());
    }
  }

  ZELBlockRecycler blocks;
  ZELTextPool texts{blocks};
  ZELNameIndex index{blocks};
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
    EXPECT_EQ(entries->parameter, i + 1);
    EXPECT_EQ(ZELTextPool::At(entries->name), crafted[i]);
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

// A table this large tells new names by its filter and writes their slots in batches. Each
// name is found at once, whether its slot is written or still in the batch, and a known name
// is never taken for a new one, before or after the table grows.
TEST(NameIndexTest, ALargeIndexKnowsEveryNameWhileItsSlotIsStillToBeWritten) {
  constexpr int kNames = 100000;
  std::vector<std::string> names;
  names.reserve(kNames);
  ZELBlockRecycler blocks;
  ZELTextPool texts{blocks};
  ZELNameIndex index{blocks};
  for (int i = 0; i < kNames; ++i) {
    names.push_back("N" + std::to_string(i));
    const ZELNameIndex::Place place = index.Prepare(names.back());
    ASSERT_EQ(place.entries, nullptr) << names.back();
    const ZELNewestEntries& added = index.Add(place, texts.Add(names.back()));
    ASSERT_EQ(index.Find(names.back()), &added) << names.back();
    for (const std::string& known : {names.back(), names[i / 2], names[i - i % 64]}) {
      const ZELNameIndex::Place again = index.Prepare(known);
      ASSERT_NE(again.entries, nullptr) << known << " after " << i;
      ASSERT_EQ(ZELTextPool::At(again.entries->name), known);
    }
  }
  for (int i = 0; i < kNames; ++i) {
    const ZELNewestEntries* entries = index.Find(names[i]);
    ASSERT_NE(entries, nullptr) << names[i];
    ASSERT_EQ(ZELTextPool::At(entries->name), names[i]);
    ASSERT_EQ(index.Find("M" + std::to_string(i)), nullptr);
  }
  EXPECT_LT(MeanProbeLength(index, names), 3.0);
}

TEST(NameIndexTest, LookUpNearTheCursorFindsEachNameInAnyOrder) {
  const std::vector<std::string> ordered{"a", "b", "c", "d", "e"};
  IndexOfNames names(ordered);
  std::size_t cursor = 0;
  for (const char* name : {"a", "b", "d", "c", "e", "a", "e"}) {
    const ZELNewestEntries* entries = names.index.FindNear(name, cursor);
    ASSERT_NE(entries, nullptr) << name;
    EXPECT_EQ(ZELTextPool::At(entries->name), name);
  }
  EXPECT_EQ(names.index.FindNear("f", cursor), nullptr);
}

TEST(NameIndexTest, EmptyIndexFindsNothing) {
  ZELBlockRecycler blocks;
  ZELNameIndex index{blocks};
  std::size_t cursor = 0;
  EXPECT_EQ(index.Find("a"), nullptr);
  EXPECT_EQ(index.FindNear("a", cursor), nullptr);
  EXPECT_EQ(index.ProbeLength("a"), 0U);
}

}  // namespace
}  // namespace zel::zellib::internal
