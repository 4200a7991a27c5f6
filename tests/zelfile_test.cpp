// SPDX-License-Identifier: MIT
#include "zelfile.h"

// Seen before any other include: whether the public header brought in the system's file status
// header, which it does not need.
#if defined(S_IFMT)
constexpr bool kHeaderBringsFileStatus = true;
#else
constexpr bool kHeaderBringsFileStatus = false;
#endif

#include <gtest/gtest.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ios>
#include <iterator>
#include <string>
#include <vector>

#include "scoped_state.h"
#include "temp_dir.h"
#include "zelifile.h"
#include "zelistrfile.h"

namespace zel::zellib {
namespace {

using namespace std::string_literals;
using zel::testing::OpenDescriptorCount;
using zel::testing::TempDir;

// Every line GetStr delivers until it first returns false.
std::vector<std::string> ReadAllLines(ZELIStrFile& file) {
  std::vector<std::string> lines;
  std::string line;
  while (file.GetStr(line)) {
    lines.push_back(line);
  }
  return lines;
}

class ZELFileTest : public ::testing::Test {
 protected:
  TempDir dir;
};

// The status queries use the system's file status record inside the library only; the header
// leaves the system's declarations out of the programs that include it.
TEST(ZELFileHeaderTest, KeepsTheSystemFileStatusHeaderOut) {
  EXPECT_FALSE(kHeaderBringsFileStatus);
}

// A file object is only a path until Open: nothing is created, nothing is read.
TEST_F(ZELFileTest, ObjectForAMissingPathIsClosedAndCannotOpen) {
  const std::string path = dir.File("missing.config");
  ZELIStrFile file(path);
  EXPECT_FALSE(file.IfOpened());
  EXPECT_FALSE(file.IfExists());
  EXPECT_EQ(file.GetFileName(), path);
  EXPECT_FALSE(file.Open());
  EXPECT_FALSE(file.IfOpened());
  EXPECT_FALSE(file.IfEndOfFile());
  EXPECT_FALSE(file.Close());
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(ZELFileTest, ClosedObjectRefusesEveryStreamOperation) {
  ZELIStrFile file(dir.Write("a.txt", "first\nsecond\n"));
  EXPECT_FALSE(file.Close());
  std::string line = "untouched";
  EXPECT_FALSE(file.GetStr(line));
  EXPECT_EQ(line, "untouched");
  EXPECT_FALSE(file.Seek(0, std::ios_base::beg));
  EXPECT_EQ(file.Pos(), std::streampos(-1));
  // None of the refusals left a mark: the file opens and reads from its start.
  ASSERT_TRUE(file.Open());
  EXPECT_EQ(ReadAllLines(file), (std::vector<std::string>{"first", "second"}));
}

TEST_F(ZELFileTest, OpenAndCloseStateMachine) {
  ZELIStrFile file(dir.Write("a.txt", "first\nsecond\nthird\n"));
  std::string line;

  ASSERT_TRUE(file.Open());
  EXPECT_TRUE(file.IfOpened());
  ASSERT_TRUE(file.GetStr(line));
  EXPECT_EQ(line, "first");

  // A second Open changes nothing: the file stays open where it was.
  EXPECT_FALSE(file.Open());
  EXPECT_TRUE(file.IfOpened());
  ASSERT_TRUE(file.GetStr(line));
  EXPECT_EQ(line, "second");

  EXPECT_TRUE(file.Close());
  EXPECT_FALSE(file.IfOpened());
  EXPECT_FALSE(file.Close());
  line = "untouched";
  EXPECT_FALSE(file.GetStr(line));
  EXPECT_EQ(line, "untouched");

  // Reopening starts again at the first line.
  ASSERT_TRUE(file.Open());
  ASSERT_TRUE(file.GetStr(line));
  EXPECT_EQ(line, "first");
}

// Reading to the end leaves the end-of-file and fail flags; a later successful Open clears them.
TEST_F(ZELFileTest, ReopeningAfterReadingToTheEndReadsAgain) {
  ZELIStrFile file(dir.Write("a.txt", "only\n"));
  ASSERT_TRUE(file.Open());
  EXPECT_EQ(ReadAllLines(file), (std::vector<std::string>{"only"}));
  EXPECT_TRUE(file.IfEndOfFile());
  EXPECT_TRUE(file.Close());
  ASSERT_TRUE(file.Open());
  EXPECT_FALSE(file.IfEndOfFile());
  EXPECT_EQ(ReadAllLines(file), (std::vector<std::string>{"only"}));
}

// A reopen that fails keeps nothing of the earlier file's reads: no end of the file.
TEST_F(ZELFileTest, FailedReopenAfterReadingToTheEndHasNotReachedAnEnd) {
  const std::string path = dir.Write("gone.txt", "only\n");
  ZELIStrFile file(path);
  ASSERT_TRUE(file.Open());
  EXPECT_EQ(ReadAllLines(file), (std::vector<std::string>{"only"}));
  ASSERT_TRUE(file.IfEndOfFile());
  EXPECT_TRUE(file.Close());
  std::filesystem::remove(path);
  EXPECT_FALSE(file.Open());
  EXPECT_FALSE(file.IfOpened());
  EXPECT_FALSE(file.IfEndOfFile());
}

// A failed Open leaves its fail flag; a later Open of the now existing file succeeds.
TEST_F(ZELFileTest, OpenSucceedsOnceAMissingFileAppears) {
  const std::string path = dir.File("late.txt");
  ZELIStrFile file(path);
  EXPECT_FALSE(file.Open());
  dir.Write("late.txt", "here\n");
  ASSERT_TRUE(file.Open());
  EXPECT_EQ(ReadAllLines(file), (std::vector<std::string>{"here"}));
}

TEST_F(ZELFileTest, GetStrSplitsAtLineFeedsOnly) {
  struct Case {
    const char* description;
    std::string content;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"last line without line feed", "a\nb", {"a", "b"}},
      {"empty line in between", "a\n\nb\n", {"a", "", "b"}},
      {"empty file", "", {}},
      {"single line feed", "\n", {""}},
      {"two line feeds", "\n\n", {"", ""}},
      {"carriage returns stay", "a\r\nb\r\n", {"a\r", "b\r"}},
      {"carriage return alone does not end a line", "a\rb\n\r", {"a\rb", "\r"}},
      {"NUL bytes are ordinary", "a\0b\n\0"s, {"a\0b"s, "\0"s}},
      {"other bytes are ordinary", "\xff\xfe\t\v\f\n", {"\xff\xfe\t\v\f"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    ZELIStrFile file(dir.Write("lines.txt", c.content));
    ASSERT_TRUE(file.Open());
    EXPECT_EQ(ReadAllLines(file), c.lines);
    EXPECT_TRUE(file.IfEndOfFile());
    std::string line;
    EXPECT_FALSE(file.GetStr(line));
  }
}

TEST_F(ZELFileTest, GetStrDeliversAVeryLongLineWhole) {
  const std::string longLine(4 * 1024 * 1024, 'x');
  ZELIStrFile file(dir.Write("long.txt", longLine + "\nend"));
  ASSERT_TRUE(file.Open());
  std::string line;
  ASSERT_TRUE(file.GetStr(line));
  EXPECT_EQ(line.size(), longLine.size());
  EXPECT_EQ(line, longLine);
  ASSERT_TRUE(file.GetStr(line));
  EXPECT_EQ(line, "end");
}

// A directory opens (the file buffer accepts it) but cannot be read: that is not a clean end.
TEST_F(ZELFileTest, ReadingADirectoryFailsWithoutReachingTheEnd) {
  ZELIStrFile file(dir.Path().string());
  ASSERT_TRUE(file.Open());
  EXPECT_FALSE(file.IfEndOfFile());
  std::string line;
  EXPECT_FALSE(file.GetStr(line));
  EXPECT_FALSE(file.IfEndOfFile());
  EXPECT_TRUE(file.Close());
}

TEST_F(ZELFileTest, IfEndOfFileOnlyAfterACleanEnd) {
  ZELIStrFile file(dir.Write("a.txt", "a\nb"));
  EXPECT_FALSE(file.IfEndOfFile());
  ASSERT_TRUE(file.Open());
  std::string line;
  ASSERT_TRUE(file.GetStr(line));
  EXPECT_FALSE(file.IfEndOfFile());
  // The last line without line feed is delivered with true, but the end is already reached.
  ASSERT_TRUE(file.GetStr(line));
  EXPECT_EQ(line, "b");
  EXPECT_TRUE(file.IfEndOfFile());
  EXPECT_FALSE(file.GetStr(line));
  EXPECT_TRUE(file.IfEndOfFile());
}

// Files of the kernel's virtual file systems report a size that says nothing of what they hold
// (a sysfs attribute reports a page, 4096 bytes, for a few bytes of text): the end is where the
// reads of the open file end.
TEST_F(ZELFileTest, VirtualFileWhoseSizeSaysMoreIsReadToItsEnd) {
  std::string path;
  std::string content;
  for (const char* candidate :
       {"/sys/devices/system/cpu/online", "/sys/kernel/mm/transparent_hugepage/enabled",
        "/sys/power/state"}) {
    struct stat status {};
    std::ifstream in(candidate, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (::stat(candidate, &status) == 0 && !text.empty() &&
        static_cast<std::size_t>(status.st_size) > text.size()) {
      path = candidate;
      content = text;
      break;
    }
  }
  if (path.empty()) {
    GTEST_SKIP() << "no sysfs file whose size says more than it holds";
  }
  ZELIStrFile file(path);
  ASSERT_TRUE(file.Open());
  std::string lines;
  for (const std::string& line : ReadAllLines(file)) {
    lines += line + '\n';
  }
  EXPECT_EQ(lines, content);
  EXPECT_TRUE(file.IfEndOfFile());
}

TEST_F(ZELFileTest, IfExistsFollowsSymbolicLinks) {
  const std::string regular = dir.Write("regular.txt", "x");
  const std::string dangling = dir.File("dangling");
  const std::string linked = dir.File("linked");
  std::filesystem::create_symlink(dir.File("nowhere"), dangling);
  std::filesystem::create_symlink(regular, linked);

  EXPECT_TRUE(ZELIStrFile(regular).IfExists());
  EXPECT_TRUE(ZELIStrFile(dir.Path().string()).IfExists());
  EXPECT_TRUE(ZELIStrFile(linked).IfExists());
  EXPECT_FALSE(ZELIStrFile(dangling).IfExists());
  EXPECT_FALSE(ZELIStrFile(dir.File("missing")).IfExists());
  EXPECT_FALSE(ZELIStrFile(regular + "/below").IfExists());
  EXPECT_FALSE(ZELIStrFile("").IfExists());
}

// Every getter against ::stat of the same path, for a file, a directory and a link to a file.
void ExpectStatusOf(const std::string& path) {
  SCOPED_TRACE(path);
  struct stat status {};
  ASSERT_EQ(::stat(path.c_str(), &status), 0);
  const ZELIStrFile file(path);

  unsigned long long device = 0;
  unsigned long serialNumber = 0;
  unsigned int mode = 0;
  unsigned int linkNumber = 0;
  unsigned int userID = 0;
  unsigned int groupID = 0;
  unsigned long long devID = 1;
  long length = -1;
  long lastAccess = 0;
  long lastModify = 0;
  long lastStatus = 0;
  long blockSize = 0;
  long blockNumber = -1;
  EXPECT_TRUE(file.GetDevice(device));
  EXPECT_TRUE(file.GetSerialNumber(serialNumber));
  EXPECT_TRUE(file.GetMode(mode));
  EXPECT_TRUE(file.GetLinkNumber(linkNumber));
  EXPECT_TRUE(file.GetUserID(userID));
  EXPECT_TRUE(file.GetGroupID(groupID));
  EXPECT_TRUE(file.GetDevID(devID));
  EXPECT_TRUE(file.GetLength(length));
  EXPECT_TRUE(file.GetLastAccess(lastAccess));
  EXPECT_TRUE(file.GetLastModify(lastModify));
  EXPECT_TRUE(file.GetLastStatus(lastStatus));
  EXPECT_TRUE(file.GetBlockSize(blockSize));
  EXPECT_TRUE(file.GetBlockNumber(blockNumber));

  EXPECT_EQ(device, static_cast<unsigned long long>(status.st_dev));
  EXPECT_EQ(serialNumber, static_cast<unsigned long>(status.st_ino));
  EXPECT_EQ(mode, static_cast<unsigned int>(status.st_mode));
  EXPECT_EQ(linkNumber, static_cast<unsigned int>(status.st_nlink));
  EXPECT_EQ(userID, static_cast<unsigned int>(status.st_uid));
  EXPECT_EQ(groupID, static_cast<unsigned int>(status.st_gid));
  EXPECT_EQ(devID, static_cast<unsigned long long>(status.st_rdev));
  EXPECT_EQ(length, static_cast<long>(status.st_size));
  EXPECT_EQ(lastAccess, static_cast<long>(status.st_atime));
  EXPECT_EQ(lastModify, static_cast<long>(status.st_mtime));
  EXPECT_EQ(lastStatus, static_cast<long>(status.st_ctime));
  EXPECT_EQ(blockSize, static_cast<long>(status.st_blksize));
  EXPECT_EQ(blockNumber, static_cast<long>(status.st_blocks));
}

TEST_F(ZELFileTest, StatusGettersCopyTheStatusRecordOfThePath) {
  const std::string regular = dir.Write("regular.txt", std::string(5000, 'x'));
  const std::string linked = dir.File("linked");
  std::filesystem::create_symlink(regular, linked);
  // A second hard link and distinct times make the fields worth comparing.
  std::filesystem::create_hard_link(regular, dir.File("hard"));
  std::filesystem::last_write_time(regular, std::filesystem::file_time_type::clock::now() -
                                                std::chrono::hours(48));
  ExpectStatusOf(regular);
  ExpectStatusOf(linked);
  ExpectStatusOf(dir.Path().string());
  ExpectStatusOf("/dev/null");  // a device: st_rdev is not 0
}

// The status is read afresh on the path: the file need not be open, and growth shows at once.
TEST_F(ZELFileTest, GetLengthReadsTheCurrentSize) {
  const std::string path = dir.Write("grow.txt", "");
  ZELIStrFile file(path);
  long length = -1;
  EXPECT_TRUE(file.GetLength(length));
  EXPECT_EQ(length, 0);
  ASSERT_TRUE(file.Open());
  std::ofstream(path, std::ios::binary | std::ios::app) << "12345";
  EXPECT_TRUE(file.GetLength(length));
  EXPECT_EQ(length, 5);
}

TEST_F(ZELFileTest, StatusGettersOnAMissingPathLeaveTheirArgumentsUnchanged) {
  std::filesystem::create_symlink(dir.File("nowhere"), dir.File("dangling"));
  for (const std::string& path : {dir.File("missing"), dir.File("dangling")}) {
    SCOPED_TRACE(path);
    const ZELIStrFile file(path);
    unsigned long long device = 11;
    unsigned long serialNumber = 12;
    unsigned int mode = 13;
    unsigned int linkNumber = 14;
    unsigned int userID = 15;
    unsigned int groupID = 16;
    unsigned long long devID = 17;
    long length = 18;
    long lastAccess = 19;
    long lastModify = 20;
    long lastStatus = 21;
    long blockSize = 22;
    long blockNumber = 23;
    EXPECT_FALSE(file.GetDevice(device));
    EXPECT_FALSE(file.GetSerialNumber(serialNumber));
    EXPECT_FALSE(file.GetMode(mode));
    EXPECT_FALSE(file.GetLinkNumber(linkNumber));
    EXPECT_FALSE(file.GetUserID(userID));
    EXPECT_FALSE(file.GetGroupID(groupID));
    EXPECT_FALSE(file.GetDevID(devID));
    EXPECT_FALSE(file.GetLength(length));
    EXPECT_FALSE(file.GetLastAccess(lastAccess));
    EXPECT_FALSE(file.GetLastModify(lastModify));
    EXPECT_FALSE(file.GetLastStatus(lastStatus));
    EXPECT_FALSE(file.GetBlockSize(blockSize));
    EXPECT_FALSE(file.GetBlockNumber(blockNumber));
    EXPECT_EQ(device, 11u);
    EXPECT_EQ(serialNumber, 12u);
    EXPECT_EQ(mode, 13u);
    EXPECT_EQ(linkNumber, 14u);
    EXPECT_EQ(userID, 15u);
    EXPECT_EQ(groupID, 16u);
    EXPECT_EQ(devID, 17u);
    EXPECT_EQ(length, 18);
    EXPECT_EQ(lastAccess, 19);
    EXPECT_EQ(lastModify, 20);
    EXPECT_EQ(lastStatus, 21);
    EXPECT_EQ(blockSize, 22);
    EXPECT_EQ(blockNumber, 23);
  }
}

TEST_F(ZELFileTest, SeekAndPosRoundTrip) {
  ZELIStrFile file(dir.Write("a.txt", "abc\ndef\nghi"));
  ASSERT_TRUE(file.Open());
  EXPECT_EQ(file.Pos(), std::streampos(0));
  std::string line;
  ASSERT_TRUE(file.GetStr(line));
  EXPECT_EQ(file.Pos(), std::streampos(4));

  EXPECT_TRUE(file.Seek(-3, std::ios_base::end));
  EXPECT_EQ(file.Pos(), std::streampos(8));
  ASSERT_TRUE(file.GetStr(line));
  EXPECT_EQ(line, "ghi");

  EXPECT_TRUE(file.Seek(5, std::ios_base::beg));
  EXPECT_TRUE(file.Seek(1, std::ios_base::cur));
  EXPECT_EQ(file.Pos(), std::streampos(6));
  ASSERT_TRUE(file.GetStr(line));
  EXPECT_EQ(line, "f");
}

// Seek clears the flags that reading to the end left, so a file can be read again.
TEST_F(ZELFileTest, SeekAfterReadingToTheEndRewinds) {
  ZELIStrFile file(dir.Write("a.txt", "abc\ndef\n"));
  ASSERT_TRUE(file.Open());
  EXPECT_EQ(ReadAllLines(file), (std::vector<std::string>{"abc", "def"}));
  EXPECT_TRUE(file.IfEndOfFile());
  EXPECT_TRUE(file.Seek(0, std::ios_base::beg));
  EXPECT_FALSE(file.IfEndOfFile());
  EXPECT_EQ(file.Pos(), std::streampos(0));
  EXPECT_EQ(ReadAllLines(file), (std::vector<std::string>{"abc", "def"}));
}

// Once a read stopped at the end, the open file reports the invalid position until a Seek.
TEST_F(ZELFileTest, PosIsInvalidOnAnOpenFileReadToItsEnd) {
  ZELIStrFile file(dir.Write("a.txt", "abc\n"));
  ASSERT_TRUE(file.Open());
  EXPECT_EQ(ReadAllLines(file), (std::vector<std::string>{"abc"}));
  EXPECT_TRUE(file.IfOpened());
  EXPECT_EQ(file.Pos(), std::streampos(-1));
  EXPECT_TRUE(file.Seek(1, std::ios_base::beg));
  EXPECT_EQ(file.Pos(), std::streampos(1));
}

// A move before the start fails; the next Seek clears that failure again.
TEST_F(ZELFileTest, SeekBeforeTheStartFails) {
  ZELIStrFile file(dir.Write("a.txt", "abc\n"));
  ASSERT_TRUE(file.Open());
  EXPECT_FALSE(file.Seek(-1, std::ios_base::beg));
  std::string line;
  EXPECT_FALSE(file.GetStr(line));
  EXPECT_TRUE(file.Seek(0, std::ios_base::beg));
  ASSERT_TRUE(file.GetStr(line));
  EXPECT_EQ(line, "abc");
}

// ZELIStrFile opens for input alone: the file is neither truncated nor written.
TEST_F(ZELFileTest, TextFileOpensForReadingOnly) {
  const std::string path = dir.Write("keep.txt", "content\n");
  {
    ZELIStrFile file(path);
    ASSERT_TRUE(file.Open());
    EXPECT_TRUE(file.Close());
  }
  std::ifstream in(path, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "content\n");
}

// ZELIFile hands its open mode to the file buffer unchanged: an output mode creates the file.
TEST_F(ZELFileTest, OpenUsesTheGivenModeUnchanged) {
  const std::string path = dir.File("created.txt");
  ZELIFile input(path, std::ios_base::in);
  EXPECT_FALSE(input.Open());
  ZELIFile output(path, std::ios_base::out);
  ASSERT_TRUE(output.Open());
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_TRUE(input.Open());
}

TEST_F(ZELFileTest, DestroyingAnOpenFileClosesIt) {
  const std::string path = dir.Write("a.txt", "abc\n");
  const std::size_t before = OpenDescriptorCount();
  {
    ZELIStrFile file(path);
    ASSERT_TRUE(file.Open());
    EXPECT_EQ(OpenDescriptorCount(), before + 1);
  }
  EXPECT_EQ(OpenDescriptorCount(), before);
}

// Permissions do not bind the superuser: run as root, the test checks in a child process that
// has dropped to the unprivileged user nobody. The folder is left searchable for that user, so
// that the file's own permissions decide.
TEST_F(ZELFileTest, UnreadableFileDoesNotOpen) {
  const std::string path = dir.Write("secret.txt", "x\n");
  std::filesystem::permissions(path, std::filesystem::perms::none);
  std::filesystem::permissions(dir.Path(), std::filesystem::perms::others_exec,
                               std::filesystem::perm_options::add);
  if (::geteuid() != 0) {
    ZELIStrFile file(path);
    EXPECT_TRUE(file.IfExists());
    EXPECT_FALSE(file.Open());
    EXPECT_FALSE(file.IfOpened());
    return;
  }
  EXPECT_EXIT(
      {
        constexpr uid_t kNobody = 65534;
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
          std::fputs("cannot drop privileges\n", stderr);
          std::_Exit(2);
        }
        ZELIStrFile file(path);
        const bool exists = file.IfExists();
        const bool opened = file.Open();
        std::fprintf(stderr, "exists %d opened %d open %d\n", exists, opened, file.IfOpened());
        std::_Exit(exists && !opened && !file.IfOpened() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "exists 1 opened 0 open 0");
}

}  // namespace
}  // namespace zel::zellib
