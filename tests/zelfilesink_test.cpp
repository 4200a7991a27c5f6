// SPDX-License-Identifier: MIT
// The file sink: opening as a result, append and truncate, the exact bytes of every kind,
// rotation with its numbered files, failed renames, a new file that cannot be made and writes
// that fail part way, paths that are no regular file, a change of the working directory, two
// sinks on one path, and rotation and switching files while several threads write, with every
// line whole and none lost.
#include "zelfilesink.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "stdout_capture.h"
#include "scoped_state.h"
#include "table_modules.h"
#include "temp_dir.h"
#include "zelmessage.h"
#include "zelsubmodule.h"

namespace zel::zellib {
namespace {

using zel::testing::IgnoredSignal;
using zel::testing::ResourceLimit;
using zel::testing::StdoutCapture;
using zel::testing::TableMainModule;
using zel::testing::TableModule;
using zel::testing::TempDir;
using zel::testing::WorkingDirectory;

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Exists(const std::string& path) { return std::filesystem::exists(path); }

// The names in the folder, sorted.
std::set<std::string> Names(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// A main module with a module under it; code 1 is a complete ten-byte line, so StrMessage(1)
// writes "0123456789" and a line feed, 11 bytes.
struct Tree {
  TableMainModule root{"Root", {{1, "Root one.\n"}}};
  ZELSubModule sub{&root};
  TableModule leaf{"Leaf", &sub, {{1, "0123456789\n"}, {2, "Value:"}}};
};

TEST(ZELFileSinkTest, OpenFailuresAreResultsAndLeaveTheSinkAsItWas) {
  const TempDir dir;
  ZELFileSink sink;
  EXPECT_FALSE(sink.IfOpened());
  struct Case {
    const char* what;
    int result;
    int expected;
  };
  const Case cases[] = {
      {"missing folder", sink.Open(dir.File("missing/log"), FILE_SINK_APPEND), ENOENT},
      {"folder", sink.Open(dir.Path().string(), FILE_SINK_TRUNCATE), EISDIR},
      {"mode", sink.Open(dir.File("log"), static_cast<ZEL_FILE_SINK_MODE>(2)), EINVAL},
      {"no limit", sink.OpenRotating(dir.File("log"), FILE_SINK_APPEND, 0, 3), EINVAL},
      {"none kept", sink.OpenRotating(dir.File("log"), FILE_SINK_APPEND, 100, 0), EINVAL},
      {"too many kept",
       sink.OpenRotating(dir.File("log"), FILE_SINK_APPEND, 100, FILE_SINK_MAX_FILES_KEPT + 1),
       EINVAL},
      {"INT_MAX kept", sink.OpenRotating(dir.File("log"), FILE_SINK_APPEND, 100, INT_MAX), EINVAL},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(test.result, test.expected) << test.what;
  }
  EXPECT_FALSE(sink.IfOpened());
  EXPECT_FALSE(Exists(dir.File("log")));

  // Without a file the root's own output takes the lines: nothing is lost.
  Tree tree;
  ASSERT_TRUE(tree.root.SetMessageSink(&sink));
  {
    StdoutCapture out;
    tree.leaf.InfoMessage(1);
    EXPECT_EQ(out.Text(), "INFO: Leaf 0123456789\n");
  }

  // A failed Open keeps the file that was open.
  const std::string path = dir.File("kept.log");
  ASSERT_EQ(sink.Open(path, FILE_SINK_TRUNCATE), 0);
  EXPECT_EQ(sink.Open(dir.File("missing/log"), FILE_SINK_APPEND), ENOENT);
  EXPECT_TRUE(sink.IfOpened());
  StdoutCapture out;
  tree.leaf.WarningMessage(1);
  EXPECT_EQ(out.Text(), "");
  EXPECT_EQ(FileText(path), "WARNING: Leaf 0123456789\n");
  EXPECT_EQ(sink.GetLastError(), 0);
}

TEST(ZELFileSinkTest, AppendKeepsTheFileAndTruncateEmptiesIt) {
  const std::string written =
      "  Root 1.0.0 BETA 2004 - 2006\n"
      "DEBUG: Leaf 0123456789\n"
      "INFO: Leaf Value: 5\n"
      "0123456789\n"
      "WARNING: Leaf 0123456789\n"
      "ERROR: Root Root one.\n";
  struct Case {
    ZEL_FILE_SINK_MODE mode;
    std::string expected;
  };
  for (const Case& test : {Case{FILE_SINK_APPEND, "earlier\n" + written},
                           Case{FILE_SINK_TRUNCATE, written}}) {
    SCOPED_TRACE(test.mode);
    const TempDir dir;
    const std::string path = dir.Write("app.log", "earlier\n");
    ZELFileSink sink;
    ASSERT_EQ(sink.Open(path, test.mode), 0);
    EXPECT_TRUE(sink.IfOpened());
    Tree tree;
    ASSERT_TRUE(tree.root.SetMessageSink(&sink));
    StdoutCapture out;
    tree.root.ShowBanner();
    EXPECT_EQ(tree.leaf.DebugMessage(1), 0);
    EXPECT_EQ(tree.leaf.InfoMessage(2, "5\n"), 0);
    EXPECT_EQ(tree.leaf.StrMessage(1), 0);
    EXPECT_EQ(tree.leaf.WarningMessage(1), 0);
    EXPECT_EQ(tree.root.ErrorMessage(1), 1);
    // Each line is in the file when its operation returns.
    EXPECT_EQ(FileText(path), test.expected);
    EXPECT_EQ(out.Text(), "");
  }
}

TEST(ZELFileSinkTest, CloseHandsLinesToTheRootAndOpenSwitchesFiles) {
  const TempDir dir;
  ZELFileSink sink;
  Tree tree;
  ASSERT_TRUE(tree.root.SetMessageSink(&sink));
  ASSERT_EQ(sink.Open(dir.File("first.log"), FILE_SINK_APPEND), 0);
  tree.leaf.StrMessage(1, "first");
  ASSERT_EQ(sink.Open(dir.File("second.log"), FILE_SINK_APPEND), 0);
  tree.leaf.StrMessage(1, "second");
  sink.Close();
  EXPECT_FALSE(sink.IfOpened());
  StdoutCapture out;
  tree.leaf.StrMessage(1, "closed");
  EXPECT_EQ(out.Text(), "0123456789\n closed");
  EXPECT_EQ(FileText(dir.File("first.log")), "0123456789\n first");
  EXPECT_EQ(FileText(dir.File("second.log")), "0123456789\n second");
}

// Lines of 10 bytes under a limit of 25: two lines to a file, the third starts a new one.
TEST(ZELFileSinkTest, RotationKeepsTheNewestFilesUnderShiftedNames) {
  const TempDir dir;
  const std::string path = dir.File("app.log");
  ZELFileSink sink;
  ASSERT_EQ(sink.OpenRotating(path, FILE_SINK_TRUNCATE, 25, 2), 0);
  Tree tree;
  ASSERT_TRUE(tree.root.SetMessageSink(&sink));
  // "Value: n1" and a line feed, 10 bytes.
  const auto raise = [&tree](int number) {
    tree.leaf.StrMessage(2, "n" + std::to_string(number) + "\n");
  };
  const auto written = [](int number) { return "Value: n" + std::to_string(number) + "\n"; };
  for (int number = 1; number <= 7; ++number) {
    raise(number);
  }
  EXPECT_EQ(FileText(path), written(7));
  EXPECT_EQ(FileText(path + ".1"), written(5) + written(6));
  EXPECT_EQ(FileText(path + ".2"), written(3) + written(4));
  EXPECT_FALSE(Exists(path + ".3"));
  EXPECT_EQ(sink.GetLastError(), 0);

  // A line longer than the limit fills a file of its own; the next one starts a new file.
  tree.leaf.StrMessage(2, std::string(30, 'x') + "\n");
  raise(8);
  EXPECT_EQ(FileText(path), written(8));
  EXPECT_EQ(FileText(path + ".1"), "Value: " + std::string(30, 'x') + "\n");
  EXPECT_EQ(FileText(path + ".2"), written(7));
}

// Opened in append mode, a file already at its limit is moved aside before the first line.
TEST(ZELFileSinkTest, AppendedFileAtItsLimitRotatesBeforeTheFirstLine) {
  const TempDir dir;
  const std::string path = dir.Write("app.log", std::string(20, 'o') + "\n");
  dir.Write("app.log.1", "oldest\n");
  ZELFileSink sink;
  ASSERT_EQ(sink.OpenRotating(path, FILE_SINK_APPEND, 25, 3), 0);
  Tree tree;
  ASSERT_TRUE(tree.root.SetMessageSink(&sink));
  tree.leaf.StrMessage(1);
  EXPECT_EQ(FileText(path), "0123456789\n");
  EXPECT_EQ(FileText(path + ".1"), std::string(20, 'o') + "\n");
  EXPECT_EQ(FileText(path + ".2"), "oldest\n");
}

// The first rename fails (a non-empty folder stands at app.log.1): nothing is replaced, the line
// goes into the current file past the limit, and once the way is clear the next line rotates.
TEST(ZELFileSinkTest, FailedRenameKeepsTheLineInTheCurrentFile) {
  const TempDir dir;
  const std::string path = dir.File("app.log");
  std::filesystem::create_directory(path + ".1");
  dir.Write("app.log.1/inside", "x");
  ZELFileSink sink;
  ASSERT_EQ(sink.OpenRotating(path, FILE_SINK_TRUNCATE, 15, 1), 0);
  Tree tree;
  ASSERT_TRUE(tree.root.SetMessageSink(&sink));
  tree.leaf.StrMessage(1, "a\n");
  tree.leaf.StrMessage(1, "b\n");
  EXPECT_EQ(FileText(path), "0123456789\n a\n0123456789\n b\n");
  const int error = sink.GetLastError();
  EXPECT_TRUE(error == EISDIR || error == ENOTEMPTY || error == EEXIST) << error;
  EXPECT_EQ(FileText(path + ".1/inside"), "x");
  EXPECT_FALSE(Exists(path + ".new"));

  std::filesystem::remove_all(path + ".1");
  tree.leaf.StrMessage(1, "c\n");
  EXPECT_EQ(FileText(path), "0123456789\n c\n");
  EXPECT_EQ(FileText(path + ".1"), "0123456789\n a\n0123456789\n b\n");
  // A successful Open clears the error; a rotation that works does not.
  EXPECT_EQ(sink.GetLastError(), error);
  ASSERT_EQ(sink.Open(path, FILE_SINK_APPEND), 0);
  EXPECT_EQ(sink.GetLastError(), 0);
}

// A shift that fails (a non-empty folder at app.log.3) stops the rotation before app.log.1
// would replace app.log.2: every file keeps its lines.
TEST(ZELFileSinkTest, FailedShiftReplacesNoFile) {
  const TempDir dir;
  const std::string path = dir.Write("app.log", "current\n");
  dir.Write("app.log.1", "one\n");
  dir.Write("app.log.2", "two\n");
  std::filesystem::create_directory(path + ".3");
  dir.Write("app.log.3/inside", "x");
  ZELFileSink sink;
  ASSERT_EQ(sink.OpenRotating(path, FILE_SINK_APPEND, 10, 3), 0);
  Tree tree;
  ASSERT_TRUE(tree.root.SetMessageSink(&sink));
  tree.leaf.StrMessage(1);
  EXPECT_NE(sink.GetLastError(), 0);
  EXPECT_EQ(FileText(path), "current\n0123456789\n");
  EXPECT_EQ(FileText(path + ".1"), "one\n");
  EXPECT_EQ(FileText(path + ".2"), "two\n");
  EXPECT_FALSE(Exists(path + ".new"));
}

// Only the earlier files from path.1 to the first gap move up, and nothing else is made: a
// stray app.log.2 behind a missing app.log.1 stays where it is until the gap is filled.
TEST(ZELFileSinkTest, RotationShiftsOnlyTheRunOfEarlierFiles) {
  const TempDir dir;
  const std::string path = dir.File("app.log");
  dir.Write("app.log.2", "stray\n");
  ZELFileSink sink;
  ASSERT_EQ(sink.OpenRotating(path, FILE_SINK_TRUNCATE, 15, FILE_SINK_MAX_FILES_KEPT), 0);
  Tree tree;
  ASSERT_TRUE(tree.root.SetMessageSink(&sink));
  tree.leaf.StrMessage(1, "1\n");
  tree.leaf.StrMessage(1, "2\n");
  EXPECT_EQ(FileText(path + ".1"), "0123456789\n 1\n");
  EXPECT_EQ(FileText(path + ".2"), "stray\n");
  EXPECT_EQ(Names(dir.Path()), (std::set<std::string>{"app.log", "app.log.1", "app.log.2"}));

  tree.leaf.StrMessage(1, "3\n");
  tree.leaf.StrMessage(1, "4\n");
  EXPECT_EQ(FileText(path), "0123456789\n 4\n");
  EXPECT_EQ(FileText(path + ".1"), "0123456789\n 3\n");
  EXPECT_EQ(FileText(path + ".2"), "0123456789\n 2\n");
  EXPECT_EQ(FileText(path + ".3"), "0123456789\n 1\n");
  EXPECT_EQ(FileText(path + ".4"), "stray\n");
  EXPECT_EQ(Names(dir.Path()), (std::set<std::string>{"app.log", "app.log.1", "app.log.2",
                                                      "app.log.3", "app.log.4"}));
  EXPECT_EQ(sink.GetLastError(), 0);
}

// The lowest free descriptor: with the limit on open files set to it, every open fails with
// EMFILE.
rlim_t LowestFreeDescriptor() {
  const int probe = ::dup(STDIN_FILENO);
  ::close(probe);
  return static_cast<rlim_t>(probe);
}

// With no descriptor left for the new file, a due rotation moves nothing: the current file keeps
// its name and takes the lines, every earlier file stays, and the next line tries again.
TEST(ZELFileSinkTest, RotationWithoutANewFileMovesNothing) {
  const TempDir dir;
  const std::string path = dir.File("app.log");
  dir.Write("app.log.1", "one\n");
  dir.Write("app.log.2", "two\n");
  ZELFileSink sink;
  ASSERT_EQ(sink.OpenRotating(path, FILE_SINK_TRUNCATE, 25, 3), 0);
  Tree tree;
  ASSERT_TRUE(tree.root.SetMessageSink(&sink));
  tree.leaf.StrMessage(1, "a\n");
  {
    const ResourceLimit noFiles(RLIMIT_NOFILE, LowestFreeDescriptor());
    ASSERT_TRUE(noFiles.Set());
    tree.leaf.StrMessage(1, "b\n");
    tree.leaf.StrMessage(1, "c\n");
  }
  EXPECT_EQ(sink.GetLastError(), EMFILE);
  EXPECT_EQ(FileText(path), "0123456789\n a\n0123456789\n b\n0123456789\n c\n");
  EXPECT_EQ(FileText(path + ".1"), "one\n");
  EXPECT_EQ(FileText(path + ".2"), "two\n");
  EXPECT_EQ(Names(dir.Path()), (std::set<std::string>{"app.log", "app.log.1", "app.log.2"}));

  tree.leaf.StrMessage(1, "d\n");
  EXPECT_EQ(FileText(path), "0123456789\n d\n");
  EXPECT_EQ(FileText(path + ".1"), "0123456789\n a\n0123456789\n b\n0123456789\n c\n");
  EXPECT_EQ(FileText(path + ".2"), "one\n");
  EXPECT_EQ(FileText(path + ".3"), "two\n");
  EXPECT_EQ(Names(dir.Path()),
            (std::set<std::string>{"app.log", "app.log.1", "app.log.2", "app.log.3"}));
}

// A path that is no regular file is written to and never renamed, removed or replaced, however
// far its lines go past the limit.
TEST(ZELFileSinkTest, RotationLeavesPathsThatAreNoRegularFile) {
  const TempDir dir;
  std::filesystem::create_symlink("/dev/null", dir.File("null-link"));
  const std::string target = dir.Write("target.log", "");
  std::filesystem::create_symlink(target, dir.File("file-link"));
  const std::string pipe = dir.File("pipe");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const int pipeReader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_NE(pipeReader, -1);
  const std::string lines(10 * 11, 'x');  // the ten lines below

  struct Case {
    std::string path;
    std::filesystem::file_type type;
  };
  for (const Case& test : {Case{dir.File("null-link"), std::filesystem::file_type::symlink},
                           Case{"/dev/null", std::filesystem::file_type::character},
                           Case{dir.File("file-link"), std::filesystem::file_type::symlink},
                           Case{pipe, std::filesystem::file_type::fifo}}) {
    SCOPED_TRACE(test.path);
    const std::filesystem::file_status before = std::filesystem::symlink_status(test.path);
    ZELFileSink sink;
    ASSERT_EQ(sink.OpenRotating(test.path, FILE_SINK_APPEND, 20, 2), 0);
    Tree tree;
    ASSERT_TRUE(tree.root.SetMessageSink(&sink));
    for (int line = 0; line < 10; ++line) {
      tree.leaf.StrMessage(1);
    }
    EXPECT_EQ(sink.GetLastError(), 0);
    EXPECT_EQ(std::filesystem::symlink_status(test.path).type(), test.type);
    EXPECT_EQ(before.type(), test.type);
    EXPECT_FALSE(Exists(test.path + ".1"));
    EXPECT_FALSE(Exists(test.path + ".new"));
  }
  EXPECT_EQ(std::filesystem::read_symlink(dir.File("null-link")), "/dev/null");
  EXPECT_EQ(std::filesystem::read_symlink(dir.File("file-link")), target);
  std::string expected;
  for (int line = 0; line < 10; ++line) {
    expected += "0123456789\n";
  }
  EXPECT_EQ(FileText(target), expected);
  std::string piped(2 * expected.size(), '\0');
  const ssize_t got = ::read(pipeReader, piped.data(), piped.size());
  ::close(pipeReader);
  EXPECT_EQ(piped.substr(0, static_cast<std::size_t>(std::max<ssize_t>(got, 0))), expected);
}

// A relative path names the file in the working directory of the Open: after a change of the
// working directory the sink writes and rotates that file, and leaves alone the file of the same
// name in the new working directory.
TEST(ZELFileSinkTest, RelativePathStaysWithTheFolderItWasOpenedIn) {
  const TempDir opened;
  const TempDir other;
  other.Write("app.log", "other\n");
  ZELFileSink sink;
  {
    const WorkingDirectory inOpened(opened.Path());
    ASSERT_EQ(sink.OpenRotating("app.log", FILE_SINK_TRUNCATE, 30, 2), 0);
  }
  Tree tree;
  ASSERT_TRUE(tree.root.SetMessageSink(&sink));
  {
    const WorkingDirectory inOther(other.Path());
    tree.leaf.StrMessage(1, "a\n");
    tree.leaf.StrMessage(1, "b\n");
    tree.leaf.StrMessage(1, "c\n");
  }
  EXPECT_EQ(sink.GetLastError(), 0);
  EXPECT_EQ(FileText(opened.File("app.log")), "0123456789\n c\n");
  EXPECT_EQ(FileText(opened.File("app.log.1")), "0123456789\n a\n0123456789\n b\n");
  EXPECT_EQ(Names(other.Path()), std::set<std::string>{"app.log"});
  EXPECT_EQ(FileText(other.File("app.log")), "other\n");
}

// A write that fails part way (the file size limit here, a full disk alike) leaves the start of
// its line; the next line starts on a line of its own, after a line feed.
TEST(ZELFileSinkTest, LineAfterAPartialWriteStartsOnALineOfItsOwn) {
  const TempDir dir;
  const std::string path = dir.File("app.log");
  ZELFileSink sink;
  ASSERT_EQ(sink.Open(path, FILE_SINK_TRUNCATE), 0);
  Tree tree;
  ASSERT_TRUE(tree.root.SetMessageSink(&sink));
  tree.leaf.StrMessage(1, "a\n");
  {
    const IgnoredSignal noSignal(SIGXFSZ);
    const ResourceLimit fileSize(RLIMIT_FSIZE, 20);
    ASSERT_TRUE(fileSize.Set());
    tree.leaf.StrMessage(1, "b\n");
    EXPECT_EQ(sink.GetLastError(), EFBIG);
    tree.leaf.StrMessage(1, "c\n");
  }
  tree.leaf.StrMessage(1, "d\n");
  EXPECT_EQ(FileText(path), "0123456789\n a\n012345\n0123456789\n d\n");
  EXPECT_EQ(sink.GetLastError(), EFBIG);
}

// The numbers of the lines "Value: <letter><number>" in the texts, read in order, one list for
// each letter.
std::map<char, std::vector<int>> NumbersByLetter(const std::vector<std::string>& texts) {
  std::map<char, std::vector<int>> numbers;
  for (const std::string& text : texts) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
      EXPECT_EQ(line.rfind("Value: ", 0), 0u) << line;
      numbers[line.at(7)].push_back(std::stoi(line.substr(8)));
    }
  }
  return numbers;
}

// The numbers from first to last, each once, in order.
std::vector<int> Numbers(int first, int last) {
  std::vector<int> run;
  for (int number = first; number <= last; ++number) {
    run.push_back(number);
  }
  return run;
}

// An appending sink and a rotating sink on one path, writing in turns: the appending one follows
// the path to the new file after each rotation, so its lines lie beside the rotating sink's,
// and none goes into a file that a later rotation removes. With every file kept, every line of
// both is found; with fewer, each sink's newest lines, up to its last.
TEST(ZELFileSinkTest, AppendingSinkFollowsTheFileThatAnotherSinkRotates) {
  constexpr int kLines = 600;
  struct Case {
    int kept;
    bool everyLine;
  };
  // About seven lines of the rotating sink to a file; 50 kept: more than the rotations between
  // two looks of the appending sink (256 lines), fewer than the rotations of the whole run.
  for (const Case& test : {Case{FILE_SINK_MAX_FILES_KEPT, true}, Case{50, false}}) {
    SCOPED_TRACE(test.kept);
    const TempDir dir;
    const std::string path = dir.File("app.log");
    ZELFileSink appending;
    ASSERT_EQ(appending.Open(path, FILE_SINK_TRUNCATE), 0);
    ZELFileSink rotating;
    ASSERT_EQ(rotating.OpenRotating(path, FILE_SINK_APPEND, 100, test.kept), 0);
    Tree appendingTree;
    ASSERT_TRUE(appendingTree.root.SetMessageSink(&appending));
    Tree rotatingTree;
    ASSERT_TRUE(rotatingTree.root.SetMessageSink(&rotating));
    for (int line = 0; line < kLines; ++line) {
      appendingTree.leaf.StrMessage(2, "a" + std::to_string(line) + "\n");
      rotatingTree.leaf.StrMessage(2, "r" + std::to_string(line) + "\n");
    }
    EXPECT_EQ(appending.GetLastError(), 0);
    EXPECT_EQ(rotating.GetLastError(), 0);

    std::vector<std::string> texts;  // oldest first
    for (int number = test.kept; number >= 1; --number) {
      texts.push_back(FileText(path + "." + std::to_string(number)));
    }
    texts.push_back(FileText(path));
    std::map<char, std::vector<int>> numbers = NumbersByLetter(texts);
    EXPECT_EQ(numbers.size(), 2u);
    for (const char letter : {'a', 'r'}) {
      const std::vector<int>& found = numbers[letter];
      ASSERT_FALSE(found.empty()) << letter;
      EXPECT_EQ(found, Numbers(test.everyLine ? 0 : found.front(), kLines - 1)) << letter;
    }
    EXPECT_EQ(numbers['a'].size() == kLines, test.everyLine);
  }
}

// The file of an appending sink is removed: at its next look the sink makes the file again and
// tells ENOENT for the lines written into the removed one.
TEST(ZELFileSinkTest, RemovedFileIsMadeAgainAndTheLossReported) {
  const TempDir dir;
  const std::string path = dir.File("app.log");
  ZELFileSink sink;
  ASSERT_EQ(sink.Open(path, FILE_SINK_TRUNCATE), 0);
  Tree tree;
  ASSERT_TRUE(tree.root.SetMessageSink(&sink));
  tree.leaf.StrMessage(2, "0\n");
  ASSERT_TRUE(std::filesystem::remove(path));
  // Enough lines that the sink looks at its path at least once.
  constexpr int kLines = 256;
  std::string written;
  for (int line = 1; line <= kLines; ++line) {
    const std::string text = std::to_string(line) + "\n";
    tree.leaf.StrMessage(2, text);
    written += "Value: " + text;
  }
  EXPECT_EQ(sink.GetLastError(), ENOENT);
  const std::string text = FileText(path);
  ASSERT_FALSE(text.empty());
  // The lines from the look on, whole.
  EXPECT_EQ(written.substr(written.size() - text.size()), text);
  EXPECT_EQ(text.rfind("Value: ", 0), 0u);
}

TEST(ZELFileSinkTest, WriteErrorIsKeptForGetLastError) {
  if (!Exists("/dev/full")) {
    GTEST_SKIP() << "no /dev/full";
  }
  ZELFileSink sink;
  ASSERT_EQ(sink.Open("/dev/full", FILE_SINK_APPEND), 0);
  Tree tree;
  ASSERT_TRUE(tree.root.SetMessageSink(&sink));
  StdoutCapture out;
  EXPECT_EQ(tree.leaf.ErrorMessage(1), 1);
  EXPECT_EQ(sink.GetLastError(), ENOSPC);
  EXPECT_EQ(out.Text(), "");
}

// --- several threads -----------------------------------------------------------------------

constexpr int kThreads = 4;
constexpr int kLinesPerThread = 400;

// "T<thread> <number> " and 0 to 29 dots, so that file ends fall at varying places in lines.
std::string ThreadLine(int thread, int number) {
  return "T" + std::to_string(thread) + " " + std::to_string(number) + " " +
         std::string(static_cast<std::size_t>((number * 7 + thread) % 30), '.') + "\n";
}

// Each thread raises its lines in order, and a debug message after each that the threshold
// drops; before each line it calls before(thread, number).
void RaiseFromThreads(const Tree& tree, const std::function<void(int, int)>& before) {
  ASSERT_EQ(tree.root.GetMessageThreshold(), MESSAGE_INFO);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&tree, &before, t] {
      for (int i = 0; i < kLinesPerThread; ++i) {
        before(t, i);
        tree.leaf.StrMessage(2, ThreadLine(t, i));
        tree.leaf.DebugMessage(1, "dropped");
      }
    });
  }
  for (std::thread& thread : threads) {
    thread.join();
  }
}

// Checks that the lines of the texts, read in order, are every thread's lines, each once, whole
// and in the order the thread raised them.
void ExpectEveryLineOnceInOrder(const std::vector<std::string>& texts) {
  std::vector<int> next(kThreads, 0);
  int lines = 0;
  for (const std::string& text : texts) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
      ++lines;
      int thread = -1;
      int number = -1;
      std::istringstream fields(line.substr(7));  // after "Value: "
      fields.ignore(1);
      fields >> thread >> number;
      ASSERT_TRUE(line.compare(0, 7, "Value: ") == 0 && thread >= 0 && thread < kThreads)
          << "broken line: " << line;
      ASSERT_EQ(line + "\n", "Value: " + ThreadLine(thread, next[thread])) << "thread " << thread;
      ++next[thread];
    }
    EXPECT_TRUE(text.empty() || text.back() == '\n') << "a file ends inside a line";
  }
  EXPECT_EQ(lines, kThreads * kLinesPerThread);
  EXPECT_EQ(next, std::vector<int>(kThreads, kLinesPerThread));
}

TEST(ZELFileSinkTest, RotationUnderThreadsLosesAndSplitsNoLine) {
  const TempDir dir;
  const std::string path = dir.File("app.log");
  constexpr std::uint64_t kLimit = 500;
  constexpr int kKept = 1000;  // more than are made: every line stays
  ZELFileSink sink;
  ASSERT_EQ(sink.OpenRotating(path, FILE_SINK_TRUNCATE, kLimit, kKept), 0);
  Tree tree;
  ASSERT_TRUE(tree.root.SetMessageSink(&sink));
  ASSERT_TRUE(tree.root.SetMessageThreshold(MESSAGE_INFO));
  RaiseFromThreads(tree, [](int, int) {});
  EXPECT_EQ(sink.GetLastError(), 0);

  // The oldest file has the highest number; every file but the newest is within the limit.
  int files = 0;
  while (Exists(path + "." + std::to_string(files + 1))) {
    ++files;
  }
  ASSERT_GT(files, 10);
  // A file rotated with room left for the longest line was rotated early.
  std::size_t longest = 0;
  for (int t = 0; t < kThreads; ++t) {
    for (int i = 0; i < kLinesPerThread; ++i) {
      longest = std::max(longest, ("Value: " + ThreadLine(t, i)).size());
    }
  }
  std::vector<std::string> texts;
  for (int number = files; number >= 1; --number) {
    texts.push_back(FileText(path + "." + std::to_string(number)));
    EXPECT_LE(texts.back().size(), kLimit) << "file " << number;
    EXPECT_GT(texts.back().size() + longest, kLimit) << "file " << number << " rotated too early";
  }
  texts.push_back(FileText(path));
  ExpectEveryLineOnceInOrder(texts);
}

// One of the writing threads opens another file half way: each line lands whole in one of the
// two, the first thread's later lines in the second.
TEST(ZELFileSinkTest, SwitchingFilesUnderThreadsLosesNoLine) {
  const TempDir dir;
  ZELFileSink sink;
  ASSERT_EQ(sink.Open(dir.File("first.log"), FILE_SINK_TRUNCATE), 0);
  Tree tree;
  ASSERT_TRUE(tree.root.SetMessageSink(&sink));
  ASSERT_TRUE(tree.root.SetMessageThreshold(MESSAGE_INFO));
  RaiseFromThreads(tree, [&sink, &dir](int thread, int number) {
    if (thread == 0 && number == kLinesPerThread / 2) {
      EXPECT_EQ(sink.Open(dir.File("second.log"), FILE_SINK_TRUNCATE), 0);
    }
  });
  const std::string second = FileText(dir.File("second.log"));
  EXPECT_NE(second.find("Value: " + ThreadLine(0, kLinesPerThread / 2)), std::string::npos);
  ExpectEveryLineOnceInOrder({FileText(dir.File("first.log")), second});
}

}  // namespace
}  // namespace zel::zellib
