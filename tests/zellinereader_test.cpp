// SPDX-License-Identifier: MIT
#include "zellinereader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "temp_dir.h"
#include "zelistrfile.h"

namespace zel::zellib::internal {
namespace {

using namespace std::string_literals;
using zel::testing::TempDir;

// The lines of the file at path as GetStr gives them, and whether the end of the file stopped it.
struct Lines {
  std::vector<std::string> lines;
  bool reachedEnd = false;
};

Lines ByGetStr(const std::string& path) {
  ZELIStrFile file(path);
  Lines result;
  if (file.Open()) {
    std::string line;
    while (file.GetStr(line)) {
      result.lines.push_back(line);
    }
    result.reachedEnd = file.IfEndOfFile();
  }
  return result;
}

Lines ByLineReader(const std::string& path, std::size_t capacity) {
  ZELIStrFile file(path);
  Lines result;
  if (file.Open()) {
    ZELFileBlocks blocks(file);
    ZELLineReader reader(blocks, capacity);
    std::string_view line;
    while (reader.Next(line)) {
      result.lines.emplace_back(line);
    }
    result.reachedEnd = file.IfEndOfFile();
  }
  return result;
}

// Every buffer size, down to one byte, gives the lines GetStr gives: carriage returns and NUL
// bytes kept, a last line without line feed delivered, no line after a final line feed.
TEST(ZELLineReaderTest, GivesTheLinesOfGetStrWithEveryBufferSize) {
  TempDir dir;
  const std::string cases[] = {
      "",
      "a",
      "a\n",
      "a\nb",
      "a\n\nb\n",
      "\n",
      "\n\n",
      "int A 1\r\nint B 2\r\n",
      "x\0y\nz\0"s,
      std::string(300, 'v') + "\n" + std::string(17, 'w'),
      "# comment\n\n  \nint A 1",
  };
  for (const std::string& content : cases) {
    const std::string path = dir.Write("lines", content);
    const Lines expected = ByGetStr(path);
    ASSERT_TRUE(expected.reachedEnd);
    for (std::size_t capacity : {1, 2, 3, 5, 8, 64, 65536}) {
      SCOPED_TRACE("content [" + content + "], capacity " + std::to_string(capacity));
      const Lines actual = ByLineReader(path, capacity);
      EXPECT_EQ(actual.lines, expected.lines);
      EXPECT_TRUE(actual.reachedEnd);
    }
  }
}

TEST(ZELLineReaderTest, LongLineGrowsTheBufferAndStaysWhole) {
  TempDir dir;
  const std::string line(1 << 20, 'x');
  const std::string path = dir.Write("long", "a\n" + line + "\nb");
  const Lines actual = ByLineReader(path, 16);
  EXPECT_EQ(actual.lines, (std::vector<std::string>{"a", line, "b"}));
  EXPECT_TRUE(actual.reachedEnd);
}

// With a limit, the lines up to it are delivered as without one; the first longer line, its
// line feed not counted, stops the reader, which views that line's first maxLength + 1 bytes
// and gives no line after it. Every buffer size gives the same.
TEST(ZELLineReaderTest, StopsAtTheFirstLineLongerThanTheLimit) {
  TempDir dir;
  struct Case {
    std::string content;
    std::size_t maxLength;
    std::vector<std::string> lines;
    bool stops;          // at a line too long
    std::string viewed;  // of that line
  };
  const Case cases[] = {
      {"abc\nde\n", 3, {"abc", "de"}, false, ""},
      {"abc", 3, {"abc"}, false, ""},
      {"abc\nabcd\nx\n", 3, {"abc"}, true, "abcd"},
      {"abc\nabcdefgh", 3, {"abc"}, true, "abcd"},
      {"ab\r\nab\n", 2, {}, true, "ab\r"},
      {"\n\n", 0, {"", ""}, false, ""},
      {"\nx\n", 0, {""}, true, "x"},
      {"a\n" + std::string(4096, 'y') + "\nb\n", 4096, {"a", std::string(4096, 'y'), "b"},
       false, ""},
      {"a\n" + std::string(5000, 'y') + "\nb\n", 4096, {"a"}, true, std::string(4097, 'y')},
  };
  for (const Case& c : cases) {
    const std::string path = dir.Write("lines", c.content);
    for (std::size_t capacity : {1, 2, 3, 8, 64, 65536}) {
      SCOPED_TRACE("content [" + c.content.substr(0, 20) + "], capacity " +
                   std::to_string(capacity));
      ZELIStrFile file(path);
      ASSERT_TRUE(file.Open());
      ZELFileBlocks blocks(file);
      ZELLineReader reader(blocks, capacity, c.maxLength);
      std::vector<std::string> lines;
      std::string_view line;
      while (reader.Next(line)) {
        lines.emplace_back(line);
      }
      EXPECT_EQ(lines, c.lines);
      ASSERT_EQ(reader.IfLineTooLong(), c.stops);
      if (c.stops) {
        EXPECT_EQ(line, c.viewed);
        EXPECT_FALSE(reader.Next(line));
        EXPECT_TRUE(reader.IfLineTooLong());
      } else {
        EXPECT_TRUE(file.IfEndOfFile());
      }
    }
  }
}

// A line longer than the limit is not read to its end: the reader stops within a few blocks
// of its start, however long the line is.
TEST(ZELLineReaderTest, LongLineIsNotReadBeyondTheLimit) {
  TempDir dir;
  const std::string path = dir.Write("long", "a\n" + std::string(std::size_t{8} << 20, 'x'));
  ZELIStrFile file(path);
  ASSERT_TRUE(file.Open());
  ZELFileBlocks blocks(file);
  ZELLineReader reader(blocks, ZELLineReader::kInitialCapacity, 100000);
  std::string_view line;
  ASSERT_TRUE(reader.Next(line));
  EXPECT_FALSE(reader.Next(line));
  EXPECT_TRUE(reader.IfLineTooLong());
  EXPECT_EQ(line.size(), 100001U);
  EXPECT_EQ(line.find_first_not_of('x'), std::string_view::npos);
  EXPECT_LE(static_cast<std::streamoff>(file.Pos()),
            static_cast<std::streamoff>(2 + 100001 + ZELLineReader::kBlockCapacity));
}

// A directory opens, but the first read fails: no line, and no end of the file reached.
TEST(ZELLineReaderTest, DirectoryGivesNoLineAndNoEnd) {
  TempDir dir;
  std::filesystem::create_directory(dir.File("sub"));
  const Lines actual = ByLineReader(dir.File("sub"), 64);
  EXPECT_TRUE(actual.lines.empty());
  EXPECT_FALSE(actual.reachedEnd);
}

}  // namespace
}  // namespace zel::zellib::internal
