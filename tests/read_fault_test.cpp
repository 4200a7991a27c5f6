// SPDX-License-Identifier: MIT
// A read error in the middle of a configuration file, injected by the read fault interposer
// (read_fault.h), which this program links: the read is reported like a file that cannot be
// read, the values of the lines before the error stay, and the file is closed.

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "read_fault.h"
#include "scoped_state.h"
#include "stdout_capture.h"
#include "table_modules.h"
#include "temp_dir.h"
#include "testConfig.h"
#include "zelreadcfg.h"
#include "zelsubmodule.h"

namespace zel::zellib {
namespace {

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

}  // namespace
}  // namespace zel::zellib
