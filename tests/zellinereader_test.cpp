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
    ZELLineReader reader(file, capacity);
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
