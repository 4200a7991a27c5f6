// SPDX-License-Identifier: MIT
// The reader's constructor with options as programs built against zellib 1.2 call it: they
// pass options of four bools, which is all the constructor may read. This program sees the
// class as such programs do, the constructor out of line, so that its calls reach the library.
// Run under AddressSanitizer (the sanitize preset), a read past the four bytes fails it.
#define ZELLIB_READ_OPTIONS_WITHOUT_SIZE
#include "zelreadcfg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "zelreadoptions.h"

namespace zel::zellib {
namespace {

// The four bools of options as a 1.2 program lays them out, strictNumbers first, in a heap
// block of exactly their size.
std::unique_ptr<unsigned char[]> OptionsOf12(bool strict, bool lines, bool quoted, bool mark) {
  std::unique_ptr<unsigned char[]> bytes(new unsigned char[4]);
  const bool fields[] = {strict, lines, quoted, mark};
  std::memcpy(bytes.get(), fields, sizeof fields);
  return bytes;
}

const ZELReadOptions& AsOptions(const std::unique_ptr<unsigned char[]>& bytes) {
  return *reinterpret_cast<const ZELReadOptions*>(bytes.get());
}

TEST(ReadConfigLegacyTest, TakesTheFourOptionsOfA12Program) {
  const auto bytes = OptionsOf12(true, false, true, false);
  const ZELReadConfig reader(nullptr, "x.config", AsOptions(bytes));
  const ZELReadOptions& options = reader.GetOptions();
  EXPECT_TRUE(options.strictNumbers);
  EXPECT_FALSE(options.lineNumbers);
  EXPECT_TRUE(options.quotedStrings);
  EXPECT_FALSE(options.skipByteOrderMark);
  EXPECT_EQ(options.maxLineLength, 0U);

  const auto others = OptionsOf12(false, true, false, true);
  const ZELReadConfig other(nullptr, "x.config", AsOptions(others));
  EXPECT_FALSE(other.GetOptions().strictNumbers);
  EXPECT_TRUE(other.GetOptions().lineNumbers);
  EXPECT_FALSE(other.GetOptions().quotedStrings);
  EXPECT_TRUE(other.GetOptions().skipByteOrderMark);
}

// Given options of this release, the constructor still takes only the four bools: every later
// option keeps its default.
TEST(ReadConfigLegacyTest, LeavesTheLaterOptionsAtTheirDefaults) {
  ZELReadOptions given;
  given.lineNumbers = true;
  given.maxLineLength = 80;
  const ZELReadConfig reader(nullptr, "x.config", given);
  EXPECT_TRUE(reader.GetOptions().lineNumbers);
  EXPECT_EQ(reader.GetOptions().maxLineLength, 0U);
}

}  // namespace
}  // namespace zel::zellib
