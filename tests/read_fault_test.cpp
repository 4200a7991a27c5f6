// SPDX-License-Identifier: MIT
// Files that fail or change while they are read, through the read fault interposer
// (read_fault.h), which this program links. A read error in the middle of a configuration file
// is reported like a file that cannot be read, the values of the lines before the error stay,
// and the file is closed. A file that grows, or is replaced, once the reader met its end is read
// to that end, as it was when opened.

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "read_fault.h"
#include "scoped_state.h"
#include "stdout_capture.h"
#include "table_modules.h"
#include "temp_dir.h"
#include "testConfig.h"
#include "zelifile.h"
#include "zelistrfile.h"
#include "zelreadcfg.h"
#include "zelsubmodule.h"

namespace zel::zellib {
namespace {

using zel::testing::ChangeAtEnd;
using zel::testing::FailingReads;
using zel::testing::FileWithAValueBehindTheFirstBlock;
using zel::testing::OpenDescriptorCount;
using zel::testing::RootModule;
using zel::testing::StdoutCapture;
using zel::testing::TempDir;

constexpr std::size_t kBlock = 4096;

// The interposer itself, through both ways a standard library reads: the first block arrives,
// the next read fails with EIO, and a FILE records the error.
TEST(ReadFaultTest, InterposerFailsTheFileAfterItsFirstBlock) {
  TempDir dir;
  const std::string path = dir.Write("data", std::string(4 * kBlock, 'x'));
  const FailingReads failing(path);
  std::vector<char> buffer(kBlock);

  const int fd = ::open(path.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(::read(fd, buffer.data(), kBlock), static_cast<ssize_t>(kBlock));
  errno = 0;
  EXPECT_EQ(::read(fd, buffer.data(), kBlock), -1) << "the interposer is not loaded";
  EXPECT_EQ(errno, EIO);
  ::close(fd);

  std::FILE* file = std::fopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(std::fread(buffer.data(), 1, kBlock, file), kBlock);
  errno = 0;
  EXPECT_EQ(std::fread(buffer.data(), 1, kBlock, file), 0U);
  EXPECT_TRUE(std::ferror(file));
  EXPECT_EQ(errno, EIO);
  std::fclose(file);
}

TEST(ReadFaultTest, ReadErrorMidFileIsReportedAndKeepsTheValuesBeforeIt) {
  TempDir dir;
  const std::string path = dir.Write("project.config", FileWithAValueBehindTheFirstBlock());
  RootModule root;
  ZELSubModule subModule(&root);
  const std::size_t descriptors = OpenDescriptorCount();
  ZELReadConfig reader(&subModule, path);
  {
    const FailingReads failing(path);
    testappl::TestConfig store;
    StdoutCapture capture;
    EXPECT_EQ(reader.Read(&store), 6);
    EXPECT_EQ(capture.Text(), "ERROR: ZELModuleConfigReader  File " + path + " not found\n");
    EXPECT_EQ(reader.GetFailure().code, 6);
    EXPECT_EQ(reader.GetFailure().lineNumber, 0U);
    EXPECT_EQ(reader.GetFailure().systemError, EIO);
    int number = 0;
    std::string text;
    EXPECT_EQ(store.GetInt1(number), 0);
    EXPECT_EQ(number, 5);
    EXPECT_EQ(store.GetString1(text), 0);
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(store.GetInt2(number), 1);
  }
  EXPECT_EQ(OpenDescriptorCount(), descriptors);
  // Without the fault the same reader reads the whole file.
  testappl::TestConfig store;
  int number = 0;
  EXPECT_EQ(reader.Read(&store), 0);
  EXPECT_EQ(store.GetInt2(number), 0);
  EXPECT_EQ(number, 9);
}

// A read error in the middle of a line: the lines before it count as read, the line it cut off
// does not, and nothing of that line reaches the store or the failure data.
TEST(ReadFaultTest, ReadErrorInALineCountsOnlyTheWholeLinesBeforeIt) {
  TempDir dir;
  const std::string path =
      dir.Write("project.config",
                "int IntValue1 5\n# " + std::string(64 * 1024, 'x') + "\nint IntValue2 9\n");
  RootModule root;
  ZELSubModule subModule(&root);
  ZELReadConfig reader(&subModule, path);
  const FailingReads failing(path);
  testappl::TestConfig store;
  StdoutCapture capture;
  EXPECT_EQ(reader.Read(&store), 6);
  EXPECT_EQ(capture.Text(), "ERROR: ZELModuleConfigReader  File " + path + " not found\n");
  EXPECT_EQ(reader.GetLinesRead(), 1U);
  EXPECT_EQ(reader.GetFailure().lineNumber, 0U);
  EXPECT_EQ(reader.GetFailure().line, "");
  EXPECT_EQ(reader.GetFailure().systemError, EIO);
  int number = 0;
  EXPECT_EQ(store.GetInt1(number), 0);
  EXPECT_EQ(number, 5);
}

// Both ways the library reads a file, line by line and in blocks, tell a read error from the end.
TEST(ReadFaultTest, ReadErrorIsNotTheEndOfTheFile) {
  TempDir dir;
  const std::string path = dir.Write("data", FileWithAValueBehindTheFirstBlock());
  const FailingReads failing(path);

  ZELIStrFile lines(path);
  ASSERT_TRUE(lines.Open());
  std::string line;
  std::size_t count = 0;
  while (lines.GetStr(line)) {
    ++count;
  }
  EXPECT_GT(count, 0U);
  EXPECT_FALSE(lines.IfEndOfFile());

  ZELIFile blocks(path, std::ios_base::in);
  ASSERT_TRUE(blocks.Open());
  std::vector<char> buffer(kBlock);
  std::size_t total = 0;
  while (blocks.GetBlock(buffer.data(), static_cast<std::streamsize>(buffer.size())) > 0) {
    total += kBlock;
  }
  EXPECT_GT(total, 0U);
  EXPECT_FALSE(blocks.IfEndOfFile());
}

std::string ContentOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A file changed on disk right after the reader met its end, and what the reader must make of
// it: the lines up to the end it met, read from the file it opened.
struct ChangeCase {
  const char* name;
  std::string before;  // the file when the read starts
  const char* how;     // kAppend or kReplace
  std::string change;  // the text appended, or the new file's content
  int intValue2;       // IntValue2 after the read, 0 when unset
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class ChangeAtEndTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(ChangeAtEndTest, FileIsReadToTheEndTheReaderMet) {
  const ChangeCase& c = GetParam();
  TempDir dir;
  const std::string path = dir.Write("project.config", c.before);
  RootModule root;
  ZELSubModule subModule(&root);
  ZELReadConfig reader(&subModule, path);
  testappl::TestConfig store;
  StdoutCapture capture;
  {
    const ChangeAtEnd changing(path, c.how, c.change);
    EXPECT_EQ(reader.Read(&store), 0);
  }
  EXPECT_EQ(capture.Text(), "");
  // The file did change while it was read.
  const bool replaced = std::string(c.how) == zel::testing::kReplace;
  EXPECT_EQ(ContentOf(path), replaced ? c.change : c.before + c.change);
  int number = 0;
  EXPECT_EQ(store.GetInt1(number), 0);
  EXPECT_EQ(number, 5);
  EXPECT_EQ(store.GetInt2(number), c.intValue2 != 0 ? 0 : 1);
  if (c.intValue2 != 0) {
    EXPECT_EQ(number, c.intValue2);
  }
  EXPECT_EQ(store.GetInt3(number), 1);
}

// The appended and the new content are longer than the file was, and set IntValue3, which must
// stay unset.
const ChangeCase kChangeCases[] = {
    {"LineAppendedAtTheEnd", "int IntValue1 5\nint IntValue2 9\n", zel::testing::kAppend,
     "int IntValue3 7\n", 9},
    {"LastLineWithoutLineFeedBeforeAnAppend", "int IntValue1 5\nint IntValue2 9",
     zel::testing::kAppend, "\nint IntValue3 7\n", 9},
    {"FileReplacedByALongerOne", "int IntValue1 5\n", zel::testing::kReplace,
     "int IntValue1 6\nint IntValue2 8\nint IntValue3 7\n# a longer file than before\n", 0},
    {"FileWithoutLineFeedReplaced", "int IntValue1 5\nint IntValue2 9", zel::testing::kReplace,
     "int IntValue2 8\nint IntValue3 7\n# a longer file than before\n", 9},
};

INSTANTIATE_TEST_SUITE_P(Cases, ChangeAtEndTest, ::testing::ValuesIn(kChangeCases),
                         [](const ::testing::TestParamInfo<ChangeCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace zel::zellib
