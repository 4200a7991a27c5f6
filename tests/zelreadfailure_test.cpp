// SPDX-License-Identifier: MIT
// The failure data a reader keeps after each Read: for every code, on a file whose bad line is
// not the first, and how a later Read replaces it.
#include "zelreadfailure.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "reader_fixture.h"
#include "zelreadcfg.h"
#include "zelreadoptions.h"

namespace zel::zellib {
namespace {

using zel::testing::NineParameterConfig;
using zel::testing::ReaderFixture;

using ReadFailureTest = ReaderFixture;

// The failure data as one text, so that a table row compares them all at once.
// The four flags of the format on, the classic format's counterpart in the tables below.
ZELReadOptions EveryFlag() {
  ZELReadOptions options;
  options.strictNumbers = true;
  options.lineNumbers = true;
  options.quotedStrings = true;
  options.skipByteOrderMark = true;
  return options;
}

std::string Show(const ZELReadFailure& failure) {
  return std::to_string(failure.code) + "|" + std::to_string(failure.lineNumber) + "|" +
         failure.line + "|" + failure.type + "|" + failure.name + "|" + failure.value + "|" +
         std::to_string(failure.systemError);
}

// Show of the failure data of a file that could not be opened or read, for error number.
std::string FileFailure(int systemError) { return "6|0|||||" + std::to_string(systemError); }

TEST(ReadFailureDefaultsTest, NothingFailedBeforeTheFirstRead) {
  const ZELReadFailure failure;
  EXPECT_EQ(Show(failure), "0|0|||||0");
  const ZELReadConfig reader(nullptr, "project.config");
  EXPECT_EQ(Show(reader.GetFailure()), "0|0|||||0");
  EXPECT_EQ(reader.GetLinesRead(), 0U);
}

// Three lines before the bad one (a comment, an empty line, a good line), one after it. The
// data are the same with and without options, and the line is the line as read, carriage
// return included.
TEST_F(ReadFailureTest, EveryCodeNamesItsLine) {
  const std::string head = "# fixture\n\nint IntValue1 1\n";
  struct Case {
    const char* line;
    std::string failure;  // Show of the failure data
  };
  const Case cases[] = {
      {"int IntValue2", "1|4|int IntValue2|int|IntValue2||0"},
      {"int IntValue2 5 # five", "1|4|int IntValue2 5 # five|int|IntValue2||0"},
      {"int", "1|4|int|int|||0"},
      {"  \t", "1|4|  \t||||0"},
      {"float DoubleValue1 2.5", "2|4|float DoubleValue1 2.5|float|DoubleValue1|2.5|0"},
      {"int Speed 5", "3|4|int Speed 5|int|Speed|5|0"},
      {"string IntValue1 6", "4|4|string IntValue1 6|string|IntValue1|6|0"},
      {"int IntValue3 three", "5|4|int IntValue3 three|int|IntValue3|three|0"},
      {"double DoubleValue3 x2\r", "5|4|double DoubleValue3 x2\r|double|DoubleValue3|x2|0"},
      {"string IntValue2 abc", "7|4|string IntValue2 abc|string|IntValue2|abc|0"},
  };
  for (const ZELReadOptions& options : {ZELReadOptions(), EveryFlag()}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.line) + (options.lineNumbers ? ", all options" : ", classic"));
      const int code = Read(head + c.line + "\nint IntValue3 3\n", options).code;
      EXPECT_EQ(Show(reader->GetFailure()), c.failure);
      EXPECT_EQ(reader->GetFailure().code, code);
      EXPECT_EQ(reader->GetLinesRead(), 4U);
    }
  }
}

// A file that cannot be opened, or opens but cannot be read, has no line: line number 0, and
// the system's error number tells why. The printed line is the same for every reason.
TEST_F(ReadFailureTest, FileThatCannotBeReadTellsWhy) {
  struct Case {
    const char* name;
    std::string path;
    int systemError;
  };
  std::filesystem::create_directory("folder.config");
  dir.Write("plain", "int IntValue1 1\n");
  std::filesystem::create_symlink("nowhere.config", "dangling.config");
  const Case cases[] = {
      {"missing", "missing.config", ENOENT},
      {"dangling symbolic link", "dangling.config", ENOENT},
      {"directory", "folder.config", EISDIR},
      {"below a regular file", "plain/project.config", ENOTDIR},
  };
  for (const ZELReadOptions& options : {ZELReadOptions(), EveryFlag()}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (options.lineNumbers ? ", all options" : ", classic"));
      ZELReadConfig unreadable(&subModule, c.path, options);
      NineParameterConfig store;
      zel::testing::StdoutCapture capture;
      EXPECT_EQ(unreadable.Read(&store), READ_FILE_NOT_FOUND);
      EXPECT_EQ(capture.Text(), "ERROR: ZELModuleConfigReader  File " + c.path + " not found\n");
      EXPECT_EQ(Show(unreadable.GetFailure()), FileFailure(c.systemError));
      EXPECT_EQ(unreadable.GetLinesRead(), 0U);
    }
  }
}

// With quoted strings the value is given as it would be stored; a quote that is not closed
// leaves the value empty, as for every line that is not three tokens.
TEST_F(ReadFailureTest, QuotedValuesAreGivenUnquoted) {
  ZELReadOptions quoted;
  quoted.quotedStrings = true;
  Read("string StringValue1 a\nstring IntValue1 \"a \\\"b\\\"\"\n", quoted);
  EXPECT_EQ(Show(reader->GetFailure()),
            "7|2|string IntValue1 \"a \\\"b\\\"\"|string|IntValue1|a \"b\"|0");
  Read("string StringValue1 \"a b\n", quoted);
  EXPECT_EQ(Show(reader->GetFailure()), "1|1|string StringValue1 \"a b|string|StringValue1||0");
}

// The byte-order mark that the option skips is no part of the line.
TEST_F(ReadFailureTest, SkippedByteOrderMarkIsNoPartOfTheLine) {
  ZELReadOptions options;
  options.skipByteOrderMark = true;
  Read("\xEF\xBB\xBFint Speed 5\n", options);
  EXPECT_EQ(Show(reader->GetFailure()), "3|1|int Speed 5|int|Speed|5|0");
}

// A successful Read clears what the previous one failed on; the same reader reads the file
// anew each time, and counts every line, the last one without line feed included.
TEST_F(ReadFailureTest, NextReadReplacesTheFailure) {
  dir.Write(kPath, "# a\nint IntValue1 1\nint Speed 2\n");
  ZELReadConfig same(&subModule, kPath);
  {
    NineParameterConfig store;
    zel::testing::StdoutCapture capture;
    EXPECT_EQ(same.Read(&store), READ_UNDECLARED_NAME);
  }
  EXPECT_EQ(Show(same.GetFailure()), "3|3|int Speed 2|int|Speed|2|0");
  EXPECT_EQ(same.GetLinesRead(), 3U);

  dir.Write(kPath, "# a\n\nint IntValue1 1\r\nstring StringValue1 x");
  NineParameterConfig store;
  EXPECT_EQ(same.Read(&store), READ_OK);
  EXPECT_EQ(Show(same.GetFailure()), "0|0|||||0");
  EXPECT_EQ(same.GetLinesRead(), 4U);

  std::filesystem::remove(kPath);
  {
    zel::testing::StdoutCapture capture;
    EXPECT_EQ(same.Read(&store), READ_FILE_NOT_FOUND);
  }
  EXPECT_EQ(Show(same.GetFailure()), FileFailure(ENOENT));
  EXPECT_EQ(same.GetLinesRead(), 0U);

  dir.Write(kPath, "int IntValue2 2\n");
  NineParameterConfig next;
  EXPECT_EQ(same.Read(&next), READ_OK);
  EXPECT_EQ(Show(same.GetFailure()), "0|0|||||0");
  EXPECT_EQ(same.GetLinesRead(), 1U);
}

// A byte-order mark counts towards the first line, also when nothing follows it. Without the
// option it is part of the first token, so a comment after it is split like any other line:
// code 1 unless it holds three tokens, which are then taken for keyword, name and value.
TEST_F(ReadFailureTest, ByteOrderMarkIsPartOfTheFirstLine) {
  ZELReadOptions skipping;
  skipping.skipByteOrderMark = true;
  struct Case {
    std::string content;
    ZELReadOptions options;
    std::string failure;  // Show of the failure data
    std::size_t linesRead;
  };
  const std::string mark = "\xEF\xBB\xBF";
  const Case cases[] = {
      {"", skipping, "0|0|||||0", 0},
      {mark, skipping, "0|0|||||0", 1},
      {mark + "\n", skipping, "0|0|||||0", 1},
      {mark + "# values\nint IntValue1 1\n", skipping, "0|0|||||0", 2},
      {mark, ZELReadOptions(), "1|1|" + mark + "|" + mark + "|||0", 1},
      {mark + "# values for the test run\n", ZELReadOptions(),
       "1|1|" + mark + "# values for the test run|" + mark + "#|values||0", 1},
      {mark + "# a comment\n", ZELReadOptions(),
       "3|1|" + mark + "# a comment|" + mark + "#|a|comment|0", 1},
      {mark + "# IntValue1 value\n", ZELReadOptions(),
       "2|1|" + mark + "# IntValue1 value|" + mark + "#|IntValue1|value|0", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    Read(c.content, c.options);
    EXPECT_EQ(Show(reader->GetFailure()), c.failure);
    EXPECT_EQ(reader->GetLinesRead(), c.linesRead);
  }
}

}  // namespace
}  // namespace zel::zellib
