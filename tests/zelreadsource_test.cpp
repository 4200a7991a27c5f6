// SPDX-License-Identifier: MIT
#include "zelreadsource.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "reader_fixture.h"
#include "zelreadcfg.h"

namespace zel::zellib {
namespace {

using zel::testing::NineParameterConfig;
using zel::testing::RootModule;
using zel::testing::StdoutCapture;
using zel::testing::TempDir;
using zel::testing::WorkingDirectory;

constexpr const char* kName = "defaults.config";

// Every field of the failure data, one per line, so that two reads compare as a whole.
std::string FailureText(const ZELReadFailure& failure) {
  std::ostringstream text;
  text << "code " << failure.code << "\nlineNumber " << failure.lineNumber << "\nline "
       << failure.line << "\ntype " << failure.type << "\nname " << failure.name << "\nvalue "
       << failure.value << "\nsystemError " << failure.systemError << "\nreason "
       << failure.reason << "\ncolumn " << failure.column << "\nfirstLineNumber "
       << failure.firstLineNumber << "\nsuggestion " << failure.suggestion << "\ndeclaredType "
       << failure.declaredType << '\n';
  return text.str();
}

// What one Read gave: its result, its printed bytes, the store's values, the failure data and
// the line count.
struct Outcome {
  int code;
  std::string output;
  std::string values;
  std::string failure;
  std::size_t linesRead;
};

// Reads with the reader that make builds, into a fresh store of the nine parameters, under a
// printing root module.
Outcome ReadWith(const std::function<std::unique_ptr<ZELReadConfig>(ZELSubModule*)>& make) {
  RootModule root;
  ZELSubModule subModule(&root);
  const std::unique_ptr<ZELReadConfig> reader = make(&subModule);
  NineParameterConfig store;
  StdoutCapture capture;
  const int code = reader->Read(&store);
  return {code, capture.Text(), store.Values(), FailureText(reader->GetFailure()),
          reader->GetLinesRead()};
}

void ExpectSame(const Outcome& expected, const Outcome& actual) {
  EXPECT_EQ(expected.code, actual.code);
  EXPECT_EQ(expected.output, actual.output);
  EXPECT_EQ(expected.values, actual.values);
  EXPECT_EQ(expected.failure, actual.failure);
  EXPECT_EQ(expected.linesRead, actual.linesRead);
}

struct ContentCase {
  const char* what;
  std::string content;
  int code;
  std::size_t linesRead;
};

// A good file, each error a line can have, a last line without line feed, an empty content
// and a line too long for the options' limit.
const ContentCase kContents[] = {
    {"good", "# defaults\n\nint IntValue1 7\ndouble DoubleValue1 2.5\nstring StringValue1 ab\n",
     READ_OK, 5},
    {"parse error", "int IntValue1 7\nint IntValue2\nint IntValue3 9\n", READ_PARSE_ERROR, 2},
    {"unknown type", "int IntValue1 7\nfloat DoubleValue1 2.5\n", READ_UNKNOWN_TYPE, 2},
    {"undeclared name", "int IntValue1 7\nint IntValue9 1\n", READ_UNDECLARED_NAME, 2},
    {"value exists", "int IntValue1 7\nint IntValue1 8\n", READ_VALUE_EXISTS, 2},
    {"bad value", "int IntValue1 7\ndouble DoubleValue1 x2\n", READ_BAD_VALUE, 2},
    {"type mismatch", "int IntValue1 7\nint StringValue1 2\n", READ_TYPE_MISMATCH, 2},
    {"no final line feed", "int IntValue1 7\nstring StringValue2 last", READ_OK, 2},
    {"bad last line without line feed", "int IntValue1 7\nint IntValue2 z", READ_BAD_VALUE, 2},
    {"empty", "", READ_OK, 0},
    {"line too long", "int IntValue1 7\nstring StringValue1 " + std::string(80, 'v') + "\n",
     READ_PARSE_ERROR, 2},
};

class SourceTest : public ::testing::Test {
 protected:
  TempDir dir;
  WorkingDirectory inDir{dir.Path()};
};

// A path read with the classic constructor is the reference: a path source, a text and a stream
// of the same content must give the same result, printed bytes, store, failure data and line
// count, with the classic options and with the forgiving ones.
TEST_F(SourceTest, TextAndStreamReadAsAFileOfTheSameContent) {
  ZELReadOptions limited = ForgivingReadOptions();
  limited.maxLineLength = 64;
  for (const ZELReadOptions& options : {ZELReadOptions(), limited}) {
    for (const ContentCase& c : kContents) {
      SCOPED_TRACE(std::string(c.what) + (options.lineNumbers ? ", forgiving" : ", classic"));
      dir.Write(kName, c.content);
      const Outcome fromPath = ReadWith([&](ZELSubModule* sub) {
        return std::make_unique<ZELReadConfig>(sub, kName, options);
      });
      // Without a limit the long line is an ordinary one.
      const bool unlimitedLongLine =
          options.maxLineLength == 0 && c.what == std::string("line too long");
      if (!unlimitedLongLine) {
        EXPECT_EQ(c.code, fromPath.code);
        EXPECT_EQ(c.linesRead, fromPath.linesRead);
      }
      ExpectSame(fromPath, ReadWith([&](ZELSubModule* sub) {
                   return std::make_unique<ZELReadConfig>(sub, ZELReadSource::Path(kName),
                                                          options);
                 }));
      ExpectSame(fromPath, ReadWith([&](ZELSubModule* sub) {
                   return std::make_unique<ZELReadConfig>(
                       sub, ZELReadSource::Text(kName, c.content), options);
                 }));
      std::istringstream stream(c.content);
      ExpectSame(fromPath, ReadWith([&](ZELSubModule* sub) {
                   return std::make_unique<ZELReadConfig>(
                       sub, ZELReadSource::Stream(kName, stream), options);
                 }));
    }
  }
}

TEST_F(SourceTest, MessagesNameTheSourceAsTheyNameAPath) {
  ZELReadOptions options;
  options.lineNumbers = true;
  const Outcome outcome = ReadWith([&](ZELSubModule* sub) {
    return std::make_unique<ZELReadConfig>(
        sub, ZELReadSource::Text("built-in defaults", "int IntValue1 1\nint Nope 2\n"), options);
  });
  EXPECT_EQ(READ_UNDECLARED_NAME, outcome.code);
  EXPECT_EQ("ERROR: ZELModuleConfigReader Parameter not found: File built-in defaults, line 2. "
            "Parameter name `Nope`\n",
            outcome.output);
}

// The reader keeps its own copy of the text and reads it from its start each time.
TEST_F(SourceTest, TextIsCopiedAndReadAgainByEveryRead) {
  RootModule root;
  ZELSubModule subModule(&root);
  auto text = std::make_unique<std::string>("int IntValue1 4\nstring StringValue1 x");
  ZELReadConfig reader(&subModule, ZELReadSource::Text("t", *text));
  text->assign("garbage garbage garbage garbage");
  text.reset();
  for (int read = 0; read < 2; ++read) {
    NineParameterConfig store;
    EXPECT_EQ(READ_OK, reader.Read(&store));
    EXPECT_EQ("IntValue1=4 StringValue1=x", store.Values());
    EXPECT_EQ(2U, reader.GetLinesRead());
  }
}

// A stream is read from where it stands, and only once: a second Read finds it spent.
TEST_F(SourceTest, StreamIsReadFromWhereItStandsAndThenSpent) {
  RootModule root;
  ZELSubModule subModule(&root);
  std::istringstream stream("header\nint IntValue1 3\n");
  std::string header;
  std::getline(stream, header);
  ZELReadConfig reader(&subModule, ZELReadSource::Stream("s", stream));
  NineParameterConfig store;
  EXPECT_EQ(READ_OK, reader.Read(&store));
  EXPECT_EQ("IntValue1=3", store.Values());
  EXPECT_EQ(1U, reader.GetLinesRead());

  NineParameterConfig again;
  StdoutCapture capture;
  EXPECT_EQ(READ_FILE_NOT_FOUND, reader.Read(&again));
  EXPECT_EQ("ERROR: ZELModuleConfigReader  File s not found\n", capture.Text());
  EXPECT_EQ(EIO, reader.GetFailure().systemError);
  EXPECT_EQ(0U, reader.GetFailure().lineNumber);
  EXPECT_EQ(0U, reader.GetLinesRead());
  EXPECT_EQ("", again.Values());
}

// Gives its text in pieces of the given sizes, then fails as a device would.
class FailingBuffer : public std::streambuf {
 public:
  explicit FailingBuffer(std::vector<std::string> pieces) : pieces(std::move(pieces)) {}

 protected:
  int_type underflow() override {
    if (next == pieces.size()) {
      throw std::runtime_error("device error");
    }
    std::string& piece = pieces[next++];
    setg(piece.data(), piece.data(), piece.data() + piece.size());
    return traits_type::to_int_type(piece.front());
  }

 private:
  std::vector<std::string> pieces;
  std::size_t next = 0;
};

// A stream that is failed before the read, or fails during it, is a file that cannot be read
// to its end: code 6 with EIO, the whole lines before the failure read and counted, the line
// that the failure cut off neither stored nor counted.
TEST_F(SourceTest, FailedStreamIsAFileThatCannotBeRead) {
  struct Case {
    const char* what;
    std::vector<std::string> pieces;
    std::ios_base::iostate stateBefore;
    std::string values;
    std::size_t linesRead;
  };
  const Case cases[] = {
      {"bad before", {"int IntValue1 1\n"}, std::ios_base::badbit, "", 0},
      {"failed before", {"int IntValue1 1\n"}, std::ios_base::failbit, "", 0},
      // Bytes that a failing read took are lost with it, so the line that it cut is long enough
      // to be read in more than one block.
      {"fails during the read", {"int IntValue1 1\n#" + std::string(3000, 'x') + "\n"},
       std::ios_base::goodbit, "IntValue1=1", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FailingBuffer buffer(c.pieces);
    std::istream stream(&buffer);
    stream.setstate(c.stateBefore);
    ZELReadOptions options;
    options.lineNumbers = true;
    const Outcome outcome = ReadWith([&](ZELSubModule* sub) {
      return std::make_unique<ZELReadConfig>(sub, ZELReadSource::Stream("device", stream),
                                             options);
    });
    EXPECT_EQ(READ_FILE_NOT_FOUND, outcome.code);
    EXPECT_EQ("ERROR: ZELModuleConfigReader  File device not found\n", outcome.output);
    EXPECT_EQ(c.values, outcome.values);
    EXPECT_EQ(c.linesRead, outcome.linesRead);
    const std::string expected = "code 6\nlineNumber 0\nline \ntype \nname \nvalue \nsystemError " +
                                 std::to_string(EIO) + "\n";
    EXPECT_EQ(expected, outcome.failure.substr(0, expected.size()));
  }
}

// Puts descriptor, which it closes, in place of standard input for as long as it lives, then
// gives standard input back.
class RedirectedStandardInput {
 public:
  explicit RedirectedStandardInput(int descriptor) : saved(::dup(STDIN_FILENO)) {
    ::dup2(descriptor, STDIN_FILENO);
    ::close(descriptor);
    std::clearerr(stdin);
    std::cin.clear();
  }
  ~RedirectedStandardInput() {
    ::dup2(saved, STDIN_FILENO);
    ::close(saved);
    std::clearerr(stdin);
    std::cin.clear();
  }

  RedirectedStandardInput(const RedirectedStandardInput&) = delete;
  RedirectedStandardInput& operator=(const RedirectedStandardInput&) = delete;

 private:
  const int saved;
};

// The read end of a pipe that holds content, or -1.
int PipeHolding(const std::string& content) {
  int ends[2] = {-1, -1};
  if (::pipe(ends) != 0) {
    ADD_FAILURE() << "no pipe";
    return -1;
  }
  // The content fits the pipe's buffer, so the write does not wait for a reader.
  EXPECT_EQ(static_cast<ssize_t>(content.size()),
            ::write(ends[1], content.data(), content.size()));
  ::close(ends[1]);
  return ends[0];
}

// "-" names standard input, called "<stdin>" in messages; any other argument names a file.
TEST_F(SourceTest, DashArgumentReadsStandardInput) {
  const std::string content = "int IntValue1 5\ndouble DoubleValue1 0.5\nint IntValue1 6\n";
  const ZELReadSource fromDash = ZELReadSource::FromArgument("-");
  EXPECT_EQ("<stdin>", fromDash.GetName());
  ZELReadOptions options;
  options.lineNumbers = true;
  Outcome fromStandardInput{};
  {
    const RedirectedStandardInput piped(PipeHolding(content));
    fromStandardInput = ReadWith([&](ZELSubModule* sub) {
      return std::make_unique<ZELReadConfig>(sub, fromDash, options);
    });
  }
  EXPECT_EQ(READ_VALUE_EXISTS, fromStandardInput.code);
  EXPECT_EQ("ERROR: ZELModuleConfigReader Parameter exists: File <stdin>, line 3. "
            "Parameter name `IntValue1`\n",
            fromStandardInput.output);
  EXPECT_EQ("IntValue1=5 DoubleValue1=0.5", fromStandardInput.values);
  EXPECT_EQ(3U, fromStandardInput.linesRead);

  dir.Write("-x", content);
  const ZELReadSource fromPath = ZELReadSource::FromArgument("-x");
  EXPECT_EQ("-x", fromPath.GetName());
  const Outcome fromFile = ReadWith([&](ZELSubModule* sub) {
    return std::make_unique<ZELReadConfig>(sub, fromPath, options);
  });
  EXPECT_EQ("ERROR: ZELModuleConfigReader Parameter exists: File -x, line 3. "
            "Parameter name `IntValue1`\n",
            fromFile.output);
  EXPECT_EQ(fromStandardInput.values, fromFile.values);
}

// Standard input that cannot be read, here a directory, is a file that cannot be read, with the
// system's reason.
TEST_F(SourceTest, UnreadableStandardInputGivesTheSystemsError) {
  std::filesystem::create_directory("folder");
  Outcome outcome{};
  {
    const RedirectedStandardInput fromFolder(::open("folder", O_RDONLY));
    outcome = ReadWith([&](ZELSubModule* sub) {
      return std::make_unique<ZELReadConfig>(sub, ZELReadSource::StandardInput());
    });
  }
  EXPECT_EQ(READ_FILE_NOT_FOUND, outcome.code);
  EXPECT_EQ("ERROR: ZELModuleConfigReader  File <stdin> not found\n", outcome.output);
  EXPECT_EQ(0U, outcome.linesRead);
  const std::string systemError = "\nsystemError " + std::to_string(EISDIR) + "\n";
  EXPECT_NE(std::string::npos, outcome.failure.find(systemError)) << outcome.failure;
}

}  // namespace
}  // namespace zel::zellib
