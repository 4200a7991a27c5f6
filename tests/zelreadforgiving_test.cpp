// SPDX-License-Identifier: MIT
// The reader's formats for files people edit (blank lines, comments, bool values, lines
// without a type keyword), the reason and column of every fault, the line that set a name
// first, the suggestion for a mistyped name, and the silent and all-faults modes, the faults
// kept or handed to a function.
#include <gtest/gtest.h>

#include <charconv>
#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "stdout_capture.h"
#include "table_modules.h"
#include "temp_dir.h"
#include "zelconfig.h"
#include "zelreadcfg.h"
#include "zelreadfailure.h"
#include "zelreadoptions.h"
#include "zelsubmodule.h"

namespace zel::zellib {
namespace {

using zel::testing::RootModule;
using zel::testing::StdoutCapture;
using zel::testing::TempDir;

// A store as a program that reads an edited file declares it: one parameter of each type.
class EditedConfig : public ZELConfig {
 public:
  EditedConfig() {
    AddParameter("Jobs", PARAM_INTEGER);
    AddParameter("Scale", PARAM_DOUBLE);
    AddParameter("Title", PARAM_STRING);
    AddBoolParameter("Verbose");
  }

  // Every value held, as "name=value" joined by blanks, in declaration order.
  std::string Values() const {
    std::string text;
    const auto add = [&text](const std::string& name, const std::string& value) {
      text += (text.empty() ? "" : " ") + name + "=" + value;
    };
    if (const auto jobs = GetInteger("Jobs")) {
      add("Jobs", std::to_string(*jobs));
    }
    if (const auto scale = GetDouble("Scale")) {
      char buffer[64];
      add("Scale", std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, *scale).ptr));
    }
    if (const auto title = GetString("Title")) {
      add("Title", *title);
    }
    if (const auto verbose = GetBool("Verbose")) {
      add("Verbose", *verbose ? "true" : "false");
    }
    return text;
  }
};

struct Outcome {
  int code;
  std::string output;  // everything the read printed
  std::string values;  // EditedConfig::Values after the read
};

ZELReadOptions With(bool ZELReadOptions::*option) {
  ZELReadOptions options;
  options.*option = true;
  return options;
}

// The failure data a table compares: code, line, column, reason, the tokens and the extras.
std::string Show(const ZELReadFailure& failure) {
  return std::to_string(failure.code) + "|" + std::to_string(failure.lineNumber) + ":" +
         std::to_string(failure.column) + "|r" + std::to_string(failure.reason) + "|" +
         failure.type + "|" + failure.name + "|" + failure.value + "|" + failure.declaredType +
         "|" + std::to_string(failure.firstLineNumber) + "|" + failure.suggestion;
}

class ReadForgivingTest : public ::testing::Test {
 protected:
  // Writes content to edited.config and reads it into a fresh store with a new reader of
  // options, under the root module when silent is off, with no module tree when it is on.
  Outcome Read(const std::string& content, const ZELReadOptions& options) {
    const std::string path = dir.Write("edited.config", content);
    reader = std::make_unique<ZELReadConfig>(options.silent ? nullptr : &subModule, path, options);
    EditedConfig store;
    StdoutCapture capture;
    const int code = reader->Read(&store);
    return {code, capture.Text(), store.Values()};
  }

  TempDir dir;
  RootModule root;
  ZELSubModule subModule{&root};
  std::unique_ptr<ZELReadConfig> reader;
};

// Each line read alone, with one option of the format or with the preset. A row that the
// option does not take fails as the classic reader fails it.
TEST_F(ReadForgivingTest, EachOptionReadsItsLines) {
  struct Case {
    const char* name;
    ZELReadOptions options;
    const char* content;
    int code;
    const char* values;
  };
  const ZELReadOptions blank = With(&ZELReadOptions::skipBlankLines);
  const ZELReadOptions comments = With(&ZELReadOptions::comments);
  const ZELReadOptions bools = With(&ZELReadOptions::boolValues);
  const ZELReadOptions untyped = With(&ZELReadOptions::untypedLines);
  const ZELReadOptions preset = ForgivingReadOptions();
  const Case cases[] = {
      {"blank: spaces and tabs", blank, "int Jobs 4\n \t \nint Scale 2\n", READ_TYPE_MISMATCH,
       "Jobs=4"},
      {"blank: CRLF file", blank, "int Jobs 4\r\n\r\nstring Title a b\r\n", READ_PARSE_ERROR,
       "Jobs=4"},
      {"blank: CR only ends a line's token", blank, "string Title ab\r\n", READ_OK, "Title=ab"},
      {"blank: a comment is still no blank", blank, "  # note\n", READ_PARSE_ERROR, ""},
      {"comments: indented", comments, "   # note\nint Jobs 4\n", READ_OK, "Jobs=4"},
      {"comments: trailing", comments, "int Jobs 4   # four cores\n", READ_OK, "Jobs=4"},
      {"comments: no blank before #", comments, "string Title a#b\n", READ_OK, "Title=a#b"},
      {"comments: # ends the tokens", comments, "int Jobs # 4\n", READ_PARSE_ERROR, ""},
      {"comments: blank line still bad", comments, "  \n", READ_PARSE_ERROR, ""},
      {"comments: # in quotes is text", ForgivingReadOptions(), "string Title \"a # b\"  # note\n",
       READ_OK, "Title=a # b"},
      {"bool: true", bools, "bool Verbose true\n", READ_OK, "Verbose=true"},
      {"bool: off", bools, "bool Verbose off\n", READ_OK, "Verbose=false"},
      {"bool: 1", bools, "bool Verbose 1\n", READ_OK, "Verbose=true"},
      {"bool: no", bools, "bool Verbose no\n", READ_OK, "Verbose=false"},
      {"bool: words are lower case", bools, "bool Verbose True\n", READ_BAD_VALUE, ""},
      {"bool: an int name", bools, "bool Jobs true\n", READ_TYPE_MISMATCH, ""},
      {"bool: as int 0/1", bools, "int Verbose 1\n", READ_TYPE_MISMATCH, ""},
      {"bool: keyword without option", ZELReadOptions(), "bool Verbose true\n", READ_UNKNOWN_TYPE,
       ""},
      {"untyped: every type", untyped, "Jobs 4\nScale 2.5\nTitle abc\nVerbose yes\n", READ_OK,
       "Jobs=4 Scale=2.5 Title=abc Verbose=true"},
      {"untyped: typed lines too", untyped, "int Jobs 4\nTitle x\n", READ_OK, "Jobs=4 Title=x"},
      {"untyped: typed as the declaration", untyped, "Jobs 4.5x\n", READ_OK, "Jobs=4"},
      {"untyped: a bad number", untyped, "Jobs four\n", READ_BAD_VALUE, ""},
      {"untyped: undeclared", untyped, "Jbos 4\n", READ_UNDECLARED_NAME, ""},
      {"untyped: a keyword first is typed", untyped, "int Jobs\n", READ_PARSE_ERROR, ""},
      {"untyped: one token", untyped, "Jobs\n", READ_PARSE_ERROR, ""},
      {"untyped: text after", untyped, "Jobs 4 5\n", READ_PARSE_ERROR, ""},
      {"untyped: quoted string", preset, "Title \"Nightly build\"\n", READ_OK,
       "Title=Nightly build"},
      {"preset: a file as people write it", preset,
       "\xEF\xBB\xBF# build settings\r\n\r\n  # indented\r\nJobs 4   # four cores\r\n"
       "double Scale 1.5\r\n   \r\nbool Verbose on\r\nTitle \"Nightly #3\"\r\n",
       READ_OK, "Jobs=4 Scale=1.5 Title=Nightly #3 Verbose=true"},
      {"preset: strict numbers", preset, "Jobs 4x\n", READ_BAD_VALUE, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome outcome = Read(c.content, c.options);
    EXPECT_EQ(outcome.code, c.code);
    EXPECT_EQ(outcome.values, c.values);
    EXPECT_EQ(outcome.output.empty(), c.code == READ_OK) << outcome.output;
  }
}

// Files that use nothing an option changes: each option reads them as the classic reader
// does, to the printed bytes and the failure data.
TEST_F(ReadForgivingTest, OptionsAgreeWithTheClassicReaderOnClassicFiles) {
  const char* const files[] = {
      "# settings\n\nint Jobs 4\ndouble Scale 2.5\nstring Title abc\n",
      "int Jobs 4\nint Jobs 5\n",
      "string Title a#b\n",
      "int Jobs\n",
      "double Jobs 2\n",
      "int Jobs 4x\n",
      "int Jobs 99999999999\n",
      "strnig Title abc\n",
      "int Jbos 4\n",
      "string Title \"abc\n",
      "int Verbose 1\n",
      "\xEF\xBB\xBFint Jobs 4\n",
  };
  bool ZELReadOptions::*const options[] = {
      &ZELReadOptions::skipBlankLines, &ZELReadOptions::comments, &ZELReadOptions::boolValues,
      &ZELReadOptions::untypedLines, &ZELReadOptions::allFaults};
  for (const char* file : files) {
    const Outcome classic = Read(file, ZELReadOptions());
    const std::string classicFailure = Show(reader->GetFailure());
    for (std::size_t index = 0; index < std::size(options); ++index) {
      SCOPED_TRACE(std::string(file) + " option " + std::to_string(index));
      const Outcome outcome = Read(file, With(options[index]));
      EXPECT_EQ(outcome.code, classic.code);
      EXPECT_EQ(outcome.output, classic.output);
      EXPECT_EQ(outcome.values, classic.values);
      EXPECT_EQ(Show(reader->GetFailure()), classicFailure);
    }
  }
}

// The reason and the column of every kind of fault, as the classic reader and the preset
// find them; the column points at the first byte of the offending token, past the number for
// trailing characters, at the opening quote of an unterminated string, and just past the
// line's end for a missing value.
TEST_F(ReadForgivingTest, EveryFaultHasItsReasonAndColumn) {
  struct Case {
    const char* line;
    ZELReadOptions options;
    const char* failure;  // Show of the failure data
  };
  ZELReadOptions quoted;
  quoted.quotedStrings = true;
  ZELReadOptions strict;
  strict.strictNumbers = true;
  const ZELReadOptions preset = ForgivingReadOptions();
  const Case cases[] = {
      {"int Jobs", {}, "1|1:9|r3|int|Jobs||int|0|"},
      {"  \t", {}, "1|1:4|r3|||||0|"},
      {"int Jobs 4 5", {}, "1|1:12|r4|int|Jobs||int|0|"},
      {"string Title \"Nightly", quoted, "1|1:14|r5|string|Title||string|0|"},
      {"string Title \"a\\tb\"", quoted, "1|1:16|r6|string|Title||string|0|"},
      {"string Title \"ab\"c", quoted, "1|1:18|r4|string|Title||string|0|"},
      {"int Jobs four", {}, "5|1:10|r7|int|Jobs|four|int|0|"},
      {"double Scale .", {}, "5|1:14|r7|double|Scale|.|double|0|"},
      {"int Jobs 4x", strict, "5|1:11|r8|int|Jobs|4x|int|0|"},
      {"double Scale 1.5e3,2", strict, "5|1:19|r8|double|Scale|1.5e3,2|double|0|"},
      {"int Jobs 99999999999", {}, "5|1:10|r9|int|Jobs|99999999999|int|0|"},
      {"double Scale -1e999", {}, "5|1:14|r9|double|Scale|-1e999|double|0|"},
      {"bool Verbose maybe", preset, "5|1:14|r10|bool|Verbose|maybe|bool|0|"},
      {"strnig Title abc", {}, "2|1:1|r11|strnig|Title|abc|string|0|"},
      {"int Speed 4", {}, "3|1:5|r12|int|Speed|4||0|"},
      {"double Jobs 2", {}, "7|1:1|r14|double|Jobs|2|int|0|"},
      {"bool Jobs on", preset, "7|1:1|r14|bool|Jobs|on|int|0|"},
      // The preset: a comment ends the tokens, a line without a keyword has no type token.
      {"int Jobs # none", preset, "1|1:16|r3|int|Jobs||int|0|"},
      {"Jobs", preset, "1|1:5|r3||Jobs||int|0|"},
      {"Jobs 4 # four 5", preset, "0|0:0|r0|||||0|"},
      {"Jobs 4x", preset, "5|1:7|r8||Jobs|4x|int|0|"},
      {"  Scale 2 3", preset, "1|1:11|r4||Scale||double|0|"},
      {"Title \"open", preset, "1|1:7|r5||Title||string|0|"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Read(std::string(c.line) + "\n", c.options);
    EXPECT_EQ(Show(reader->GetFailure()), c.failure);
  }
}

// A name set twice names the line of this file that set it first: that line, not the line
// of an earlier read nor a line the reader skipped; 0 when the value came from elsewhere.
TEST_F(ReadForgivingTest, SetTwiceNamesTheFirstLine) {
  Read("# one\nint Jobs 4\n\nstring Title a\nint Jobs 5\n", ZELReadOptions());
  EXPECT_EQ(Show(reader->GetFailure()), "4|5:5|r13|int|Jobs|5|int|2|");
  Read("# one\r\n  \r\nTitle a\r\nJobs 4\r\nTitle b\r\n", ForgivingReadOptions());
  EXPECT_EQ(Show(reader->GetFailure()), "4|5:1|r13||Title|b|string|3|");
  EXPECT_EQ(reader->GetFailure().line, "Title b");  // without its carriage return

  const std::string path = dir.Write("edited.config", "int Jobs 5\n");
  ZELReadConfig again(&subModule, path);
  EditedConfig store;
  store.AddIntegerParameter("Jobs", 4);
  StdoutCapture capture;
  EXPECT_EQ(again.Read(&store), READ_VALUE_EXISTS);
  EXPECT_EQ(Show(again.GetFailure()), "4|1:5|r13|int|Jobs|5|int|0|");
}

// An undeclared name names the closest declared one, at most two edits (a swap of two
// neighbours is one) and fewer edits than its length away; the first declared of the closest.
TEST_F(ReadForgivingTest, UndeclaredNameSuggestsTheClosest) {
  struct Case {
    const char* name;
    const char* suggestion;
  };
  const Case cases[] = {
      {"Jbos", "Jobs"},      {"eVrbsoe", "Verbose"}, {"jobs", "Jobs"},   {"Job", "Jobs"},
      {"Verbos", "Verbose"}, {"Titles", "Title"},    {"Tilte", "Title"}, {"Jobsxyz", ""},
      {"Jobs2", "Jobs"},     {"Speed", ""},          {"Jo", ""},         {"J", ""},
      {"Sale", "Scale"},     {"Tile", "Title"},      {"Jb", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Read(std::string("int ") + c.name + " 1\n", ZELReadOptions());
    EXPECT_EQ(reader->GetFailure().reason, REASON_UNDECLARED_NAME);
    EXPECT_EQ(reader->GetFailure().suggestion, c.suggestion);
  }
}

TEST_F(ReadForgivingTest, SuggestionTiesGoToTheFirstDeclared) {
  const std::string path = dir.Write("edited.config", "int Rate 1\n");
  ZELReadConfig tie(&subModule, path);
  ZELConfig store;
  store.AddParameter("Rare", PARAM_INTEGER);
  store.AddParameter("Rat", PARAM_INTEGER);
  store.AddParameter("Rates", PARAM_INTEGER);
  StdoutCapture capture;
  tie.Read(&store);
  EXPECT_EQ(tie.GetFailure().suggestion, "Rare");
}

// Silent: nothing is printed, and the reader needs no module tree; the faults are data.
TEST_F(ReadForgivingTest, SilentPrintsNothing) {
  ZELReadOptions options = ForgivingReadOptions();
  options.silent = true;
  const Outcome bad = Read("Jobs 4\nJbos 5\n", options);
  EXPECT_EQ(bad.code, READ_UNDECLARED_NAME);
  EXPECT_EQ(bad.output, "");
  EXPECT_EQ(reader->GetFaultCount(), 1U);
  EXPECT_EQ(Show(reader->GetFault(0)), "3|2:1|r12||Jbos|5||0|Jobs");

  options.allFaults = true;
  EXPECT_EQ(Read("Jobs x\nTitle\n", options).output, "");
  EXPECT_EQ(reader->GetFaultCount(), 2U);

  const ZELReadConfig missing(nullptr, (dir.Path() / "none.config").string(), options);
  EditedConfig store;
  StdoutCapture capture;
  EXPECT_EQ(const_cast<ZELReadConfig&>(missing).Read(&store), READ_FILE_NOT_FOUND);
  EXPECT_EQ(capture.Text(), "");
  EXPECT_EQ(missing.GetFault(0).reason, REASON_FILE_UNREADABLE);
}

// All faults: the read goes on past each bad line, keeps every fault in line order, stores
// the good lines between them, returns the first fault's code and prints the first alone.
TEST_F(ReadForgivingTest, AllFaultsKeepsEveryFaultInOrder) {
  ZELReadOptions options = ForgivingReadOptions();
  options.allFaults = true;
  const Outcome outcome =
      Read("Jobs 4x\nScale 2\nJbos 5\nTitle \"open\nVerbose on\nJobs 3\nJobs 6\n", options);
  EXPECT_EQ(outcome.code, READ_BAD_VALUE);
  EXPECT_EQ(outcome.values, "Jobs=3 Scale=2 Verbose=true");
  EXPECT_EQ(outcome.output, "ERROR: ZELModuleConfigReader Wrong parameter value: File " +
                                reader->GetSourceName() +
                                ", line 1. Parameter name `Jobs` Value `4x` is not "
                                "integer.\n");
  ASSERT_EQ(reader->GetFaultCount(), 4U);
  EXPECT_EQ(Show(reader->GetFault(0)), "5|1:7|r8||Jobs|4x|int|0|");
  EXPECT_EQ(Show(reader->GetFault(1)), "3|3:1|r12||Jbos|5||0|Jobs");
  EXPECT_EQ(Show(reader->GetFault(2)), "1|4:7|r5||Title||string|0|");
  EXPECT_EQ(Show(reader->GetFault(3)), "4|7:1|r13||Jobs|6|int|6|");
  EXPECT_EQ(Show(reader->GetFailure()), Show(reader->GetFault(0)));
  EXPECT_EQ(Show(reader->GetFault(4)), "0|0:0|r0|||||0|");
  EXPECT_EQ(reader->GetLinesRead(), 7U);

  // A good read afterwards leaves no fault behind; without allFaults there is one at most.
  EXPECT_EQ(Read("Jobs 4\n", options).code, READ_OK);
  EXPECT_EQ(reader->GetFaultCount(), 0U);
  Read("Jobs x\nJobs y\n", ForgivingReadOptions());
  EXPECT_EQ(reader->GetFaultCount(), 1U);
  EXPECT_EQ(reader->GetLinesRead(), 1U);
}

// Copies of the faults a read hands to its fault handler, which live only during the call.
void KeepHanded(const ZELReadFailure& fault, void* context) {
  static_cast<std::vector<ZELReadFailure>*>(context)->push_back(fault);
}

// A fault handler takes every fault of the read as the reader would have kept it, in line
// order, worded alike; the reader keeps the first only, and the code, the printed line and
// the values stored stay those of a read that keeps them all. The limit of 24 bytes makes the
// last row end on a line too long.
TEST_F(ReadForgivingTest, FaultHandlerTakesEveryFaultInsteadOfTheReader) {
  struct Row {
    const char* name;
    std::string content;
    std::size_t faults;
  };
  const Row rows[] = {
      {"clean", "Jobs 4\nScale 2\n", 0},
      {"one fault", "Jobs 4\nJbos 5\n", 1},
      {"every kind of line", "Jobs 4x\nScale 2\nJbos 5\nTitle \"open\nVerbose on\nJobs 3\nJobs 6\n",
       4},
      {"faults up to a line too long",
       "int Jobs\nstring Title \"a\\q\"\nbool Verbose maybe\nTitle \"" + std::string(30, 't') +
           "\"\n",
       4},
  };
  ZELReadOptions keeping = ForgivingReadOptions();
  keeping.allFaults = true;
  keeping.maxLineLength = 24;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Outcome kept = Read(row.content, keeping);
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < reader->GetFaultCount(); ++i) {
      expected.push_back(Show(reader->GetFault(i)) + "\n" + reader->DescribeFault(i, true));
    }
    ASSERT_EQ(expected.size(), row.faults);

    std::vector<ZELReadFailure> handed;
    ZELReadOptions handing = keeping;
    handing.faultHandler = &KeepHanded;
    handing.faultContext = &handed;
    const Outcome outcome = Read(row.content, handing);
    std::vector<std::string> got;
    for (const ZELReadFailure& fault : handed) {
      got.push_back(Show(fault) + "\n" + reader->DescribeFault(fault, true));
    }
    EXPECT_EQ(got, expected);
    EXPECT_EQ(outcome.code, kept.code);
    EXPECT_EQ(outcome.output, kept.output);
    EXPECT_EQ(outcome.values, kept.values);
    EXPECT_EQ(reader->GetFaultCount(), row.faults == 0 ? 0U : 1U);
    EXPECT_EQ(Show(reader->GetFault(0)), row.faults == 0
                                             ? Show(ZELReadFailure())
                                             : got.front().substr(0, got.front().find('\n')));
    EXPECT_EQ(Show(reader->GetFailure()), Show(reader->GetFault(0)));
    EXPECT_EQ(Show(reader->GetFault(1)), Show(ZELReadFailure()));
  }
}

// Without allFaults the handler is not called: the read ends at the first fault, as before.
TEST_F(ReadForgivingTest, FaultHandlerNeedsAllFaults) {
  std::vector<ZELReadFailure> handed;
  ZELReadOptions options = ForgivingReadOptions();
  options.faultHandler = &KeepHanded;
  options.faultContext = &handed;
  EXPECT_EQ(Read("Jobs x\nJbos 5\n", options).code, READ_BAD_VALUE);
  EXPECT_TRUE(handed.empty());
  ASSERT_EQ(reader->GetFaultCount(), 1U);
  EXPECT_EQ(Show(reader->GetFault(0)), "5|1:6|r7||Jobs|x|int|0|");
}

// The worded faults name the file, the line and the column of the fault the data hold, and
// show the line with a caret under the column; nothing after a successful read.
TEST_F(ReadForgivingTest, DescribesFaultsWithLineAndColumn) {
  ZELReadOptions options = ForgivingReadOptions();
  options.allFaults = true;
  Read("Jobs 4\nint Jobs 4x\nJbos 5\n", options);
  const std::string source = reader->GetSourceName();  // the next Read makes a new reader
  EXPECT_EQ(reader->DescribeFailure(true),
            source + ":2:5: Jobs is set twice; first set on line 1\n  int Jobs 4x\n      ^\n");
  EXPECT_EQ(reader->DescribeFault(1, false),
            source + ":3:1: unknown setting \"Jbos\"; did you mean \"Jobs\"?\n");
  EXPECT_EQ(reader->DescribeFault(2, false), "");

  Read("bool Verbose on\nint Scale 4x\n", ForgivingReadOptions());
  EXPECT_EQ(reader->DescribeFailure(true), source +
                                               ":2:1: Scale is declared double, not int\n"
                                               "  int Scale 4x\n  ^\n");
  Read("double Scale 4x\n", ForgivingReadOptions());
  EXPECT_EQ(reader->DescribeFailure(true),
            source +
                ":1:15: Scale takes a number, not \"4x\": unexpected 'x' after the number\n"
                "  double Scale 4x\n                ^\n");
  Read("Jobs 4\n", ForgivingReadOptions());
  EXPECT_EQ(reader->DescribeFailure(true), "");
  EXPECT_EQ(reader->DescribeFault(0, true), "");
}

}  // namespace
}  // namespace zel::zellib
