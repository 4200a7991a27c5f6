// SPDX-License-Identifier: MIT
#include "zelreadcfg.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <limits>
#include <locale>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "scoped_state.h"
#include "stdout_capture.h"
#include "table_modules.h"
#include "temp_dir.h"
#include "zelconfig.h"
#include "zelmainmodule.h"
#include "zelsubmodule.h"

namespace zel::zellib {
namespace {

// The named results keep the numbers Read has always returned; programs may still compare ints.
static_assert(READ_OK == 0 && READ_PARSE_ERROR == 1 && READ_UNKNOWN_TYPE == 2 &&
              READ_UNDECLARED_NAME == 3 && READ_VALUE_EXISTS == 4 && READ_BAD_VALUE == 5 &&
              READ_FILE_NOT_FOUND == 6 && READ_TYPE_MISMATCH == 7);

using namespace std::string_literals;
using zel::testing::CommaDecimalLocale;
using zel::testing::GlobalLocale;
using zel::testing::OpenDescriptorCount;
using zel::testing::RootModule;
using zel::testing::StdoutCapture;
using zel::testing::TempDir;
using zel::testing::WorkingDirectory;

// Dump and the tests address these arrays by position. Dump walks each with a fixed count of
// three, so a fourth name would be declared by NineParameterConfig but would not show up in any
// dump. The order of the names is also the order of the expected texts.
const char* const kIntNames[] = {"IntValue1", "IntValue2", "IntValue3"};
const char* const kDoubleNames[] = {"DoubleValue1", "DoubleValue2", "DoubleValue3"};
const char* const kStringNames[] = {"StringValue1", "StringValue2", "StringValue3"};

// The nine parameters of the test program: three of each type.
class NineParameterConfig : public ZELConfig {
 public:
  // The constructor only declares names and their types and stores no value, so Dump of a new
  // object gives an empty text. Tests rely on this when they compare a refused read with "".
  NineParameterConfig() {
    for (const char* name : kIntNames) {
      AddParameter(name, PARAM_INTEGER);
    }
    for (const char* name : kDoubleNames) {
      AddParameter(name, PARAM_DOUBLE);
    }
    for (const char* name : kStringNames) {
      AddParameter(name, PARAM_STRING);
    }
  }
};

// Without a precision, std::to_chars writes the shortest text that converts back to the same
// double, and it ignores the locale. So 2.5e1 prints as 25, 1e5 as 1e+05 and 4.9e-324 as 5e-324.
// Expected values in the tables below have to be written in this form, not as the token was
// spelled. The text has no closing NUL, which is why the string is built from both ends of the
// range.
std::string DoubleText(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// Every value the store holds for the nine names, in declaration order, each as
// "name:type=value" and separated by blanks. All three getters are asked for every name, so a
// value in the wrong list shows as well.
std::string Dump(const ZELConfig& store) {
  std::string text;
  const auto append = [&text](const std::string& entry) {
    // The blank goes in front of every entry but the first, so the text neither starts nor ends
    // with one and can be compared as a whole.
    text += text.empty() ? "" : " ";
    text += entry;
  };
  // The result follows this order, not the order of the lines in the file: a file that sets a
  // string before an integer still dumps the integer first.
  for (const auto* names : {kIntNames, kDoubleNames, kStringNames}) {
    for (int index = 0; index < 3; ++index) {
      const std::string name = names[index];
      int i = 0;
      double d = 0;
      std::string s;
      // A getter returns 0 when the store holds a value of its type under the name. A declared
      // name without a value fails all three getters and adds nothing to the text.
      if (store.GetIntegerValue(name, i) == 0) {
        append(name + ":int=" + std::to_string(i));
      }
      if (store.GetDoubleValue(name, d) == 0) {
        append(name + ":double=" + DoubleText(d));
      }
      if (store.GetStringValue(name, s) == 0) {
        append(name + ":string=" + s);
      }
    }
  }
  return text;
}

// What one read gives back: the result of Read as a plain int, comparable with the numbers in the
// tables, and the text that reached standard output meanwhile.
struct Outcome {
  int code;
  std::string output;
};

// Each test works in a fresh folder that is also the working directory, so files are read
// under the plain name "project.config" and the reports quote that name.
class ZELReadConfigTest : public ::testing::Test {
 protected:
  static constexpr const char* kPath = "project.config";

  // Reads path into store with a reader of its own and returns the code and everything the
  // read printed. Every read must leave no file open behind it.
  Outcome ReadInto(ZELConfig& into, const std::string& path) {
    // The count is taken before the reader exists and compared after the inner block has destroyed
    // it, so a descriptor left open by the construction, the read or the destruction would show.
    const std::size_t descriptors = OpenDescriptorCount();
    Outcome outcome{};
    {
      ZELReadConfig reader(&subModule, path);
      // The capture starts after the reader is built and right before Read, so the text holds what
      // the read printed and nothing from the construction.
      StdoutCapture capture;
      outcome.code = reader.Read(&into);
      // The text has to be fetched here, while the capture still lives; it ends with this block.
      outcome.output = capture.Text();
    }
    // This must stay an EXPECT: the ASSERT macros return without a value, which does not compile
    // in a function that returns an Outcome.
    EXPECT_EQ(OpenDescriptorCount(), descriptors) << "a file was left open";
    return outcome;
  }

  // Writes content to project.config and reads it into the fixture's store.
  Outcome ReadContent(const std::string& content) {
    dir.Write(kPath, content);
    return ReadInto(store, kPath);
  }

  // The order of these members matters. They are built from top to bottom and destroyed in
  // reverse: inDir needs the path of dir, and subModule is given the address of root, so each must
  // come after the member it uses.
  TempDir dir;
  WorkingDirectory inDir{dir.Path()};
  RootModule root;
  ZELSubModule subModule{&root};
  // GoogleTest builds a new fixture for each test, so this store starts without values every time.
  // Loops that read several files declare a store of their own in each round, because a value left
  // by one round would make the next end with code 4.
  NineParameterConfig store;
};

// Calls ParseLine directly, without a file: the reader is built for a name that is not opened
// until Read is called. Exactly three tokens are accepted; two or four make the line invalid.
TEST_F(ZELReadConfigTest, ParseLineSplitsIntoExactlyThreeTokens) {
  struct Case {
    std::string line;
    bool ok;
    std::string type;
    std::string name;
    std::string value;
  };
  // Blank, tab, line feed, vertical tab, form feed and carriage return separate tokens; every
  // other byte, including '#', quotes, NUL and bytes above 127, belongs to one. So "a b\r" has two
  // tokens and fails, while "a b c #" has four and fails too. The s suffix on the row with a NUL
  // keeps the whole literal; without it the string would end after the first "a".
  const Case cases[] = {
      {"int IntValue1 5", true, "int", "IntValue1", "5"},
      {" \t int\t\tIntValue1 \v5\f\r", true, "int", "IntValue1", "5"},
      {"a\nb\nc", true, "a", "b", "c"},
      {"#x y z", true, "#x", "y", "z"},
      {"\"a b\" c", true, "\"a", "b\"", "c"},
      {"a\0b c d"s, true, "a\0b"s, "c", "d"},
      {"\xa0 \x85 \xff", true, "\xa0", "\x85", "\xff"},
      {"", false, "", "", ""},
      {"   ", false, "", "", ""},
      {"\r", false, "", "", ""},
      {"a", false, "", "", ""},
      {"a b", false, "", "", ""},
      {"a b\r", false, "", "", ""},
      {"a b c d", false, "", "", ""},
      {"a b c #", false, "", "", ""},
  };
  const ZELReadConfig reader(&subModule, "unused.config");
  for (const Case& c : cases) {
    SCOPED_TRACE("line '" + c.line + "'");
    std::string type;
    std::string name;
    std::string value;
    // The three output strings are compared only after a successful split. What they hold after a
    // refused line is not part of the tested contract.
    ASSERT_EQ(reader.ParseLine(c.line, type, name, value), c.ok);
    if (c.ok) {
      EXPECT_EQ(type, c.type);
      EXPECT_EQ(name, c.name);
      EXPECT_EQ(value, c.value);
    }
  }
}

// Tokens of every length up to three machine words, made of bytes next to white space in value
// (control characters, '!', bytes from 0x80) and cut by each kind of white space, split as a
// byte-by-byte reading of the line splits them.
TEST_F(ZELReadConfigTest, ParseLineFindsEveryKindOfWhiteSpaceAtEveryPosition) {
  // The control bytes sit right beside the white space: 0x08 is one below the tab, 0x0e one above
  // the carriage return, 0x1f one below the blank and '!' one above it. An off-by-one in a range
  // test would therefore cut a token. The literal is split before "Az09" because the escape \xff
  // would otherwise take the hexadecimal digit 'A' as part of itself.
  const std::string tokenBytes = "\x01\x08\x0e\x1f!~\x7f\x80\xa0\xff" "Az09"s + '\0';
  const std::string spaces = " \t\n\v\f\r";
  const ZELReadConfig reader(&subModule, "unused.config");
  // The fixed seed makes a failure repeatable with the same standard library. The distribution in
  // pick may map the same random numbers differently in another library, so the lines can differ
  // between platforms.
  std::mt19937 random(7);
  const auto pick = [&random](const std::string& from) {
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
  };
  for (std::size_t length = 1; length <= 24; ++length) {
    for (int round = 0; round < 20; ++round) {
      std::string tokens[3];
      // Round % 3 puts zero, one or two white-space characters before the first token, and round %
      // 2 below puts one or two after each token, the last included. Together they run through all
      // six combinations every six rounds. Each run repeats one picked character, but the runs of
      // a line are picked independently. This shifts the token boundaries against the start of the
      // line.
      std::string line(static_cast<std::size_t>(round % 3), pick(spaces));
      for (std::string& token : tokens) {
        for (std::size_t i = 0; i < length; ++i) {
          token += pick(tokenBytes);
        }
        line += token + std::string(1 + static_cast<std::size_t>(round % 2), pick(spaces));
      }
      // PrintToString escapes control bytes, so the line of a failing round can be read in the log
      // and copied into a test.
      SCOPED_TRACE(::testing::PrintToString(line));
      std::string type;
      std::string name;
      std::string value;
      ASSERT_TRUE(reader.ParseLine(line, type, name, value));
      EXPECT_EQ(type, tokens[0]);
      EXPECT_EQ(name, tokens[1]);
      EXPECT_EQ(value, tokens[2]);
    }
  }
}

// The comment and the empty line are skipped without a report, and blanks around the tokens do not
// count. The last line sets IntValue2, yet it comes second in the dump because Dump goes by
// declaration order.
TEST_F(ZELReadConfigTest, ValidFileFillsTheStoreSilently) {
  const Outcome outcome = ReadContent(
      "# values for the test run\n"
      "int IntValue1 42\n"
      "double DoubleValue1 2.5e1\n"
      "\n"
      "string StringValue1 alpha\n"
      "   int    IntValue2   -7   \n");
  EXPECT_EQ(outcome.code, 0);
  EXPECT_EQ(outcome.output, "");
  EXPECT_EQ(Dump(store),
            "IntValue1:int=42 IntValue2:int=-7 DoubleValue1:double=25 StringValue1:string=alpha");
}

// The first line is accepted, since "12abc" starts with the number 12. The second uses the keyword
// double for a name declared as an integer, which gives code 7. The third is valid, but
// StringValue1 is missing from the dump because the read has already stopped.
TEST_F(ZELReadConfigTest, FirstBadLineEndsTheRead) {
  const Outcome outcome = ReadContent(
      "int IntValue1 12abc\n"
      "double IntValue2 1.5\n"
      "string StringValue1 never-read\n");
  EXPECT_EQ(outcome.code, 7);
  EXPECT_EQ(outcome.output,
            "ERROR: ZELModuleConfigReader Wrong type: File project.config. Parameter name "
            "`IntValue2` must be not double.\n");
  EXPECT_EQ(Dump(store), "IntValue1:int=12");
}

// Each failure makes exactly one report, printed by the root, and returns its code.
TEST_F(ZELReadConfigTest, EveryFailureCaseReportsOneLine) {
  struct Case {
    const char* content;  // null: no file of that name
    int code;
    std::string output;
    std::string values;
  };
  const Case cases[] = {
      {"int IntValue1\n", 1,
       "ERROR: ZELModuleConfigReader Parse error: File project.config. String: int IntValue1\n",
       ""},
      {"int IntValue1 5 # five\n", 1,
       "ERROR: ZELModuleConfigReader Parse error: File project.config. String: int IntValue1 5 "
       "# five\n",
       ""},
      {"float DoubleValue1 2.5\n", 2,
       "ERROR: ZELModuleConfigReader Wrong parameter type: File project.config. Parameter type "
       "`float`\n",
       ""},
      {"int Speed 5\n", 3,
       "ERROR: ZELModuleConfigReader Parameter not found: File project.config. Parameter name "
       "`Speed`\n",
       ""},
      {"int IntValue1 5\nint IntValue1 6\n", 4,
       "ERROR: ZELModuleConfigReader Parameter exists: File project.config. Parameter name "
       "`IntValue1`\n",
       "IntValue1:int=5"},
      {"int IntValue3 three\n", 5,
       "ERROR: ZELModuleConfigReader Wrong parameter value: File project.config. Parameter name "
       "`IntValue3` Value `three` is not integer.\n",
       ""},
      {"double DoubleValue3 x2\n", 5,
       "ERROR: ZELModuleConfigReader Wrong parameter value: File project.config. Parameter name "
       "`DoubleValue3` Value `x2` is not double.\n",
       ""},
      {"string IntValue1 abc\n", 7,
       "ERROR: ZELModuleConfigReader Wrong type: File project.config. Parameter name "
       "`IntValue1` must be not string.\n",
       ""},
      {"int DoubleValue1 2\n", 7,
       "ERROR: ZELModuleConfigReader Wrong type: File project.config. Parameter name "
       "`DoubleValue1` must be not integer.\n",
       ""},
      {nullptr, 6, "ERROR: ZELModuleConfigReader  File project.config not found\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content != nullptr ? c.content : "no file");
    // Removes the file of the previous case first. Otherwise the case with null content would read
    // that file instead of meeting a missing one. Removing a file that does not exist is no error,
    // so the first round passes as well.
    std::filesystem::remove(kPath);
    if (c.content != nullptr) {
      dir.Write(kPath, c.content);
    }
    // Every case needs a store without values; a value kept from an earlier case would change the
    // outcome to code 4.
    NineParameterConfig fresh;
    const Outcome outcome = ReadInto(fresh, kPath);
    EXPECT_EQ(outcome.code, c.code);
    EXPECT_EQ(outcome.output, c.output);
    EXPECT_EQ(Dump(fresh), c.values);
  }
  // This holds because the case without a file is the last in the table. A case with content added
  // after it would leave a file behind and make this check fail, so new cases belong before it.
  EXPECT_FALSE(std::filesystem::exists(kPath)) << "reading a missing file created it";
}

// The shape of the line is tested first, then the declaration, an existing value, the keyword,
// the declared type and last the value.
TEST_F(ZELReadConfigTest, LineFormsAndTheOrderOfTheTests) {
  const std::string prefix = "ERROR: ZELModuleConfigReader ";
  struct Case {
    const char* description;
    // A std::string rather than a char pointer, as some contents hold a NUL in the middle. Those
    // rows, and their expected texts, need the s suffix to keep their full length.
    std::string content;
    int code;
    std::string output;
    std::string values;
  };
  // A line is a comment only if '#' is its very first character. "  # note" is split like any
  // other line and has two tokens, code 1; "  # two words" has three, with '#' as the type and
  // "two" as the name, so the undeclared name gives code 3. In the same way only a line of length
  // zero counts as empty: one that holds just a carriage return is a parse error, so a file with
  // CR LF line ends cannot contain blank lines.
  const Case cases[] = {
      {"empty file", "", 0, "", ""},
      {"comments and empty lines only", "# a\n\n#\n#int IntValue1 5\n\n", 0, "", ""},
      {"comment with carriage return", "#\r\n# x\r\n", 0, "", ""},
      {"'#' later in the line is no comment", "int IntValue2 6 #\n", 1,
       prefix + "Parse error: File project.config. String: int IntValue2 6 #\n", ""},
      {"blanks before '#' with two tokens", "  # note\n", 1,
       prefix + "Parse error: File project.config. String:   # note\n", ""},
      {"blanks before '#' with three tokens", "  # two words\n", 3,
       prefix + "Parameter not found: File project.config. Parameter name `two`\n", ""},
      {"line of blanks only", "int IntValue1 1\n   \n", 1,
       prefix + "Parse error: File project.config. String:    \n", "IntValue1:int=1"},
      {"line of a carriage return only", "\r\n", 1,
       prefix + "Parse error: File project.config. String: \r\n", ""},
      {"line of a tab only", "\t", 1, prefix + "Parse error: File project.config. String: \t\n",
       ""},
      {"carriage return and line feed line ends",
       "int IntValue1 5\r\ndouble DoubleValue1 0.5\r\nstring StringValue1 abc\r\n", 0, "",
       "IntValue1:int=5 DoubleValue1:double=0.5 StringValue1:string=abc"},
      {"carriage return stays in the reported line", "int IntValue1\r\n", 1,
       prefix + "Parse error: File project.config. String: int IntValue1\r\n", ""},
      {"tabs and runs of white space", "\t int \t\tIntValue1\v\f 5 \t\r\n", 0, "",
       "IntValue1:int=5"},
      {"last line without line feed", "int IntValue1 1\nstring StringValue2 two", 0, "",
       "IntValue1:int=1 StringValue2:string=two"},
      {"keyword is case-sensitive", "INT IntValue1 5\n", 2,
       prefix + "Wrong parameter type: File project.config. Parameter type `INT`\n", ""},
      {"name is case-sensitive", "int intvalue1 5\n", 3,
       prefix + "Parameter not found: File project.config. Parameter name `intvalue1`\n", ""},
      {"undeclared name before unknown keyword", "float Speed 1\n", 3,
       prefix + "Parameter not found: File project.config. Parameter name `Speed`\n", ""},
      {"shape before existing value", "int IntValue1 5\nint IntValue1\n", 1,
       prefix + "Parse error: File project.config. String: int IntValue1\n", "IntValue1:int=5"},
      {"existing value before unknown keyword", "int IntValue1 5\nfloat IntValue1 x\n", 4,
       prefix + "Parameter exists: File project.config. Parameter name `IntValue1`\n",
       "IntValue1:int=5"},
      {"existing value before wrong type", "int IntValue1 5\nstring IntValue1 x\n", 4,
       prefix + "Parameter exists: File project.config. Parameter name `IntValue1`\n",
       "IntValue1:int=5"},
      {"existing value before bad value", "string StringValue1 a\nint StringValue1 zz\n", 4,
       prefix + "Parameter exists: File project.config. Parameter name `StringValue1`\n",
       "StringValue1:string=a"},
      {"wrong type before bad value", "double IntValue1 x\n", 7,
       prefix + "Wrong type: File project.config. Parameter name `IntValue1` must be not "
                "double.\n",
       ""},
      {"int keyword on a string parameter", "int StringValue3 1\n", 7,
       prefix + "Wrong type: File project.config. Parameter name `StringValue3` must be not "
                "integer.\n",
       ""},
      {"string keyword on a double parameter", "string DoubleValue2 1\n", 7,
       prefix + "Wrong type: File project.config. Parameter name `DoubleValue2` must be not "
                "string.\n",
       ""},
      {"quote characters are part of a string", "string StringValue1 \"hello\"\n"
                                                "string StringValue2 'x'\n"
                                                "string StringValue3 a#b`c\n",
       0, "", "StringValue1:string=\"hello\" StringValue2:string='x' StringValue3:string=a#b`c"},
      {"NUL inside a value", "string StringValue1 a\0b\n"s, 0, "", "StringValue1:string=a\0b"s},
      {"NUL after a name", "int IntValue1\0 5\n"s, 3,
       prefix + "Parameter not found: File project.config. Parameter name `IntValue1\0`\n"s,
       ""},
      {"NUL after a keyword", "int\0 IntValue1 5\n"s, 2,
       prefix + "Wrong parameter type: File project.config. Parameter type `int\0`\n"s, ""},
      {"NUL first in the line", "\0int IntValue1 5\n"s, 2,
       prefix + "Wrong parameter type: File project.config. Parameter type `\0int`\n"s, ""},
      {"bytes above 127 are no white space", "string StringValue1 \xa0\xff\n", 0, "",
       "StringValue1:string=\xa0\xff"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    dir.Write(kPath, c.content);
    NineParameterConfig fresh;
    const Outcome outcome = ReadInto(fresh, kPath);
    EXPECT_EQ(outcome.code, c.code);
    EXPECT_EQ(outcome.output, c.output);
    EXPECT_EQ(Dump(fresh), c.values);
  }
}

// A value converts as one formatted extraction in the classic locale: the number at the start
// of the token counts and the rest is ignored; no number, or one out of range, is code 5.
TEST_F(ZELReadConfigTest, NumberConversion) {
  struct Case {
    const char* keyword;
    const char* token;
    std::string value;  // the stored value; empty: the value is refused with code 5
  };
  // The third column is what Dump prints, not the token again. An exponent sign without digits
  // refuses the whole token: "1e" fails although it starts with 1, whereas "1e5x" gives 1e+05. The
  // range is treated differently at its two ends: "1e309" is too large and refused, while "1e-400"
  // is too small and stored as 0. Leading zeros do not count towards overflow, so the long token
  // ending in 12 is stored as 12.
  const Case cases[] = {
      {"int", "42", "42"},
      {"int", "12abc", "12"},
      {"int", "3.9", "3"},
      {"int", "0x1A", "0"},
      {"int", "+5", "5"},
      {"int", "-0", "0"},
      {"int", "007", "7"},
      {"int", "1e5", "1"},
      {"int", "2147483647", "2147483647"},
      {"int", "-2147483648", "-2147483648"},
      {"int", "00000000000000000000000000012", "12"},
      {"int", "2147483648", ""},
      {"int", "-2147483649", ""},
      {"int", "99999999999999999999", ""},
      {"int", "abc", ""},
      {"int", "-", ""},
      {"int", "+", ""},
      {"int", "--1", ""},
      {"int", "+-1", ""},
      {"int", ".5", ""},
      {"double", "2.5", "2.5"},
      {"double", "1.5x", "1.5"},
      {"double", "-.5", "-0.5"},
      {"double", "2.5e1", "25"},
      {"double", "1E2", "100"},
      {"double", "+.5e-1", "0.05"},
      {"double", "5.", "5"},
      {"double", "0x1A", "0"},
      {"double", "1e5x", "1e+05"},
      {"double", "1.5.5", "1.5"},
      {"double", "-0", "-0"},
      {"double", "1.7976931348623157e308", "1.7976931348623157e+308"},
      {"double", "-1.7976931348623157e308", "-1.7976931348623157e+308"},
      {"double", "4.9e-324", "5e-324"},
      {"double", "1e-400", "0"},
      {"double", "1e309", ""},
      {"double", "1e999", ""},
      {"double", "-1e309", ""},
      {"double", "1.8e308", ""},
      {"double", "x2", ""},
      {"double", ".", ""},
      {"double", "-", ""},
      {"double", "e5", ""},
      {"double", "1e", ""},
      {"double", "1e+", ""},
      {"double", "inf", ""},
      {"double", "nan", ""},
  };
  for (const Case& c : cases) {
    const std::string keyword = c.keyword;
    const bool isInt = keyword == "int";
    // The name must be declared with the type of the keyword. With the other name the read would
    // end with code 7 before the value is looked at.
    const std::string name = isInt ? "IntValue2" : "DoubleValue2";
    SCOPED_TRACE(keyword + " " + c.token);
    dir.Write(kPath, keyword + " " + name + " " + c.token + "\n");
    NineParameterConfig fresh;
    const Outcome outcome = ReadInto(fresh, kPath);
    if (c.value.empty()) {
      EXPECT_EQ(outcome.code, 5);
      EXPECT_EQ(outcome.output,
                "ERROR: ZELModuleConfigReader Wrong parameter value: File project.config. "
                "Parameter name `" +
                    name + "` Value `" + c.token + "` is not " + (isInt ? "integer" : "double") +
                    ".\n");
      // A refused value leaves its name without any value, not with a zero or a limit of the type.
      EXPECT_EQ(Dump(fresh), "");
    } else {
      EXPECT_EQ(outcome.code, 0);
      EXPECT_EQ(outcome.output, "");
      EXPECT_EQ(Dump(fresh), name + (isInt ? ":int=" : ":double=") + c.value);
    }
  }
}

// The reader looks a name up where the previous line's name was found first; names in any
// order, and a name met twice, are found (or refused) as in the declaration order.
TEST_F(ZELReadConfigTest, NamesInAnyOrderAreFound) {
  constexpr int kCount = 3000;
  const auto nameOf = [](int i) { return "N" + std::to_string(i); };
  // Each order is a permutation of all 3000 indices, so every name appears exactly once before the
  // repeated one at the end. A name met twice earlier would stop the read too soon.
  std::vector<std::vector<int>> orders(4);
  for (int i = 0; i < kCount; ++i) {
    orders[0].push_back(i);                          // as declared
    orders[1].push_back(kCount - 1 - i);             // reversed
    // A stride of 7 reaches every index once because 7 and 3000 share no factor. With a stride of
    // 6 the sequence would return to 0 after 500 steps and repeat names.
    orders[2].push_back((i * 7) % kCount);           // strided
    // Gives 0, 2999, 1, 2998 and so on: even positions count up from the start, odd ones count
    // down from the end, and the two meet at 1499 and 1500. Each lookup is thus far from the one
    // before it until the end.
    orders[3].push_back(i % 2 == 0 ? i / 2 : kCount - 1 - i / 2);  // from both ends
  }
  for (const std::vector<int>& order : orders) {
    ZELConfig declared;
    for (int i = 0; i < kCount; ++i) {
      ASSERT_EQ(declared.AddParameter(nameOf(i), PARAM_INTEGER), 0);
    }
    std::string content;
    for (const int i : order) {
      content += "int " + nameOf(i) + " " + std::to_string(i * 3) + "\n";
    }
    // The extra line repeats the second name of the order with the value 1. Code 4 with exactly
    // this name shows that all 3000 lines before it were accepted. The loop below then finds three
    // times the index under that name, so the refused line did not replace the value.
    dir.Write(kPath, content + "int " + nameOf(order[1]) + " 1\n");
    const Outcome outcome = ReadInto(declared, kPath);
    EXPECT_EQ(outcome.code, 4);
    EXPECT_EQ(outcome.output, "ERROR: ZELModuleConfigReader Parameter exists: File project.config. "
                              "Parameter name `" + nameOf(order[1]) + "`\n");
    for (int i = 0; i < kCount; ++i) {
      // No stored value is negative, so -1 cannot pass for a result.
      int value = -1;
      ASSERT_EQ(declared.GetIntegerValue(nameOf(i), value), 0) << nameOf(i);
      EXPECT_EQ(value, i * 3);
    }
  }
}

// The standard library opens a directory, and only the first read fails. That failure is no
// end of file: the read is reported as a file that cannot be read, and the store keeps what it
// held.
TEST_F(ZELReadConfigTest, DirectoryIsReportedAsNotFound) {
  std::filesystem::create_directory("conf.d");
  dir.Write(kPath, "int IntValue1 1\nstring StringValue1 kept\n");
  // The store gets two values first, so that the dump after each failed read can show that nothing
  // was lost or changed.
  ASSERT_EQ(ReadInto(store, kPath).code, 0);
  for (const std::string& path : {"conf.d"s, "conf.d/"s, "."s}) {
    SCOPED_TRACE(path);
    const Outcome outcome = ReadInto(store, path);
    EXPECT_EQ(outcome.code, 6);
    EXPECT_EQ(outcome.output, "ERROR: ZELModuleConfigReader  File " + path + " not found\n");
    EXPECT_EQ(Dump(store), "IntValue1:int=1 StringValue1:string=kept");
  }
}

// A root whose PutMessage throws: the exception leaves the read, the file is closed anyway,
// and the same reader reads normally once the root prints again.
TEST_F(ZELReadConfigTest, ThrowingPutMessageLeavesNoFileOpenAndTheReaderReadsAgain) {
  // Reports of the reader are printed through the root's PutMessage, so a root that throws there
  // interrupts a read in the middle of its error handling.
  class ThrowingRoot : public RootModule {
   public:
    void PutMessage(const std::string& line) const override {
      if (throwing) {
        throw std::runtime_error("no output");
      }
      RootModule::PutMessage(line);
    }
    mutable bool throwing = true;
  };
  ThrowingRoot throwingRoot;
  ZELSubModule throwingSub(&throwingRoot);
  dir.Write(kPath, "int IntValue1 1\nint Speed 5\n");
  const std::size_t descriptors = OpenDescriptorCount();
  ZELReadConfig reader(&throwingSub, kPath);
  // The first line of the file is valid and has been stored before the report for Speed throws.
  // The exception therefore leaves a store that already holds IntValue1.
  EXPECT_THROW(reader.Read(&store), std::runtime_error);
  // The reader is still alive at this point, so an equal count means that Read itself gave up the
  // file while the exception passed, not the reader's destructor.
  EXPECT_EQ(OpenDescriptorCount(), descriptors);
  throwingRoot.throwing = false;
  // The second read needs another store. In the first one IntValue1 already has a value, and the
  // read would end there with code 4 instead of reaching Speed and code 3.
  NineParameterConfig fresh;
  StdoutCapture capture;
  EXPECT_EQ(reader.Read(&fresh), 3);
  EXPECT_EQ(capture.Text(),
            "ERROR: ZELModuleConfigReader Parameter not found: File project.config. Parameter "
            "name `Speed`\n");
  EXPECT_EQ(Dump(fresh), "IntValue1:int=1");
}

// The reports quote the path exactly as the reader was given it.
TEST_F(ZELReadConfigTest, ReportsQuoteThePathUnchanged) {
  std::filesystem::create_directory("sub dir");
  dir.Write("sub dir/a.config", "int IntValue1\n");
  // Three spellings of one file: a leading "./", a doubled slash and an absolute path. Each must
  // come back in the report as given, so the reader may not normalize the path before it prints
  // it.
  for (const std::string& path : {"./sub dir/a.config"s, "sub dir//a.config"s,
                                 (dir.Path() / "sub dir" / "a.config").string()}) {
    NineParameterConfig fresh;
    EXPECT_EQ(ReadInto(fresh, path).output,
              "ERROR: ZELModuleConfigReader Parse error: File " + path + ". String: int IntValue1\n");
  }
  NineParameterConfig fresh;
  EXPECT_EQ(ReadInto(fresh, "").output, "ERROR: ZELModuleConfigReader  File  not found\n");
}

// A failed read is not rolled back. The fourth line has no number and gives code 5; the three
// values before it stay, and the valid fifth line is not read. A caller that gets a code other
// than 0 must expect a partly filled store.
TEST_F(ZELReadConfigTest, FailedReadKeepsTheValuesOfEarlierLines) {
  const Outcome outcome = ReadContent(
      "int IntValue1 5\n"
      "double DoubleValue1 2.5\n"
      "string StringValue1 s\n"
      "int IntValue2 bad\n"
      "int IntValue3 9\n");
  EXPECT_EQ(outcome.code, 5);
  EXPECT_EQ(Dump(store), "IntValue1:int=5 DoubleValue1:double=2.5 StringValue1:string=s");
}

// Values stored before the read count as existing values and are never changed.
TEST_F(ZELReadConfigTest, ValuesFromBeforeTheReadAreKept) {
  // These calls store values under names that are already declared, with the matching type. The
  // first line of the file sets another name and is accepted; the second meets IntValue1 and ends
  // with code 4, so the dump shows 1 and not 2.
  store.AddIntegerParameter("IntValue1", 1);
  store.AddStringParameter("StringValue3", "before");
  const Outcome outcome = ReadContent("double DoubleValue1 0.5\nint IntValue1 2\n");
  EXPECT_EQ(outcome.code, 4);
  EXPECT_EQ(outcome.output,
            "ERROR: ZELModuleConfigReader Parameter exists: File project.config. Parameter name "
            "`IntValue1`\n");
  EXPECT_EQ(Dump(store), "IntValue1:int=1 DoubleValue1:double=0.5 StringValue3:string=before");
}

// One name in two stores is no conflict: each store takes one value per name.
TEST_F(ZELReadConfigTest, EachStoreTakesOneValuePerName) {
  dir.Write("test.config", "int IntValue1 5\nstring StringValue1 hello\n");
  dir.Write("proj.cfg", "double DoubleValue2 2.5\nint IntValue1 7\n");
  NineParameterConfig mainStore;
  NineParameterConfig projectStore;
  EXPECT_EQ(ReadInto(mainStore, "test.config").code, 0);
  EXPECT_EQ(ReadInto(projectStore, "proj.cfg").code, 0);
  EXPECT_EQ(Dump(mainStore), "IntValue1:int=5 StringValue1:string=hello");
  EXPECT_EQ(Dump(projectStore), "IntValue1:int=7 DoubleValue2:double=2.5");
}

// A second reader for the same file into the same store finds every name already set.
TEST_F(ZELReadConfigTest, ReadingAgainWithANewReaderFindsTheValuesSet) {
  dir.Write(kPath, "# again\nstring StringValue2 x\nint IntValue3 3\n");
  EXPECT_EQ(ReadInto(store, kPath).code, 0);
  const Outcome again = ReadInto(store, kPath);
  EXPECT_EQ(again.code, 4);
  EXPECT_EQ(again.output,
            "ERROR: ZELModuleConfigReader Parameter exists: File project.config. Parameter name "
            "`StringValue2`\n");
  // A new store filled from the same file is compared with the one that was read into twice. Equal
  // dumps show that the refused second read changed nothing.
  NineParameterConfig fresh;
  EXPECT_EQ(ReadInto(fresh, kPath).code, 0);
  EXPECT_EQ(Dump(fresh), Dump(store));
}

// A reader closes its file after each read, so the same reader reads the file from its start
// again, into any store.
TEST_F(ZELReadConfigTest, SameReaderReadsTheFileAgain) {
  // The last line has no line feed, so the first read runs into the end of the file while it takes
  // that line. The second read must still begin at the first line.
  dir.Write(kPath, "int IntValue1 1\ndouble DoubleValue1 1.5");
  ZELReadConfig reader(&subModule, kPath);
  NineParameterConfig first;
  NineParameterConfig second;
  // One capture spans all three reads. Its text is a single report, so the two successful reads
  // printed nothing and only the return to the first store did.
  StdoutCapture capture;
  EXPECT_EQ(reader.Read(&first), 0);
  EXPECT_EQ(reader.Read(&second), 0);
  EXPECT_EQ(reader.Read(&first), 4);
  EXPECT_EQ(capture.Text(),
            "ERROR: ZELModuleConfigReader Parameter exists: File project.config. Parameter name "
            "`IntValue1`\n");
  EXPECT_EQ(Dump(first), "IntValue1:int=1 DoubleValue1:double=1.5");
  EXPECT_EQ(Dump(second), "IntValue1:int=1 DoubleValue1:double=1.5");
}

// The constructor neither opens nor creates the file and reports nothing when it is missing; that
// happens in Read. The ParseLine tests depend on this when they build readers for a file that does
// not exist.
TEST_F(ZELReadConfigTest, BuildingAndDestroyingAReaderDoesNothing) {
  StdoutCapture capture;
  { ZELReadConfig reader(&subModule, "missing.config"); }
  EXPECT_EQ(capture.Text(), "");
  EXPECT_FALSE(std::filesystem::exists("missing.config"));
}

// The bytes 0 to 255 in order: the first line runs from NUL to the tab, one token ending at the
// tab, so the read stops there with a parse error that quotes the line.
TEST_F(ZELReadConfigTest, BinaryFileGivesAParseError) {
  std::string bytes;
  for (int byte = 0; byte < 256; ++byte) {
    bytes += static_cast<char>(byte);
  }
  // Byte 10 is the line feed, so the first line consists of the ten bytes 0 to 9, which is the
  // substring expected below. The report must carry the leading NUL and the tab through to the
  // output unchanged.
  const Outcome outcome = ReadContent(bytes);
  EXPECT_EQ(outcome.code, 1);
  EXPECT_EQ(outcome.output, "ERROR: ZELModuleConfigReader Parse error: File project.config. "
                            "String: " +
                                bytes.substr(0, 10) + "\n");
  EXPECT_EQ(Dump(store), "");
}

// Files stitched together from pieces of valid and invalid lines: whatever the bytes, a read
// ends with a code, one report line that matches it (none for 0), and only values of the
// declared types.
TEST_F(ZELReadConfigTest, ArbitraryBytesGiveOneWellFormedReport) {
  // The line feed is listed twice and the blank three times, which makes it likelier that random
  // sequences fall into lines and tokens that get past the first test of a line. The backquote is
  // included because the reports use it to enclose names and values.
  const std::vector<std::string> pieces = {
      "int",  "double", "string", "IntValue1", "DoubleValue2", "StringValue3", "Speed", " ",
      "\t",   "\n",     "\r",     "#",         "\0"s,          "5",            "-",     "1e999",
      "2.5x", "\xff",   "`",      "x",         "\n",           " ",            " "};
  std::mt19937 random(20060101);
  std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
  std::uniform_int_distribution<int> length(0, 60);
  // Used only to look up the message text that belongs to a code. It prints nothing here, so it is
  // given no module.
  const ZELModuleConfigReader texts(nullptr);
  for (int round = 0; round < 120; ++round) {
    std::string content;
    for (int count = length(random); count > 0; --count) {
      content += pieces[pick(random)];
    }
    SCOPED_TRACE("content '" + content + "'");
    dir.Write(kPath, content);
    NineParameterConfig fresh;
    const Outcome outcome = ReadInto(fresh, kPath);
    ASSERT_GE(outcome.code, 0);
    ASSERT_LE(outcome.code, 7);
    // The file has just been written, so a code for a missing file would be wrong whatever the
    // content is.
    ASSERT_NE(outcome.code, 6);
    if (outcome.code == 0) {
      EXPECT_EQ(outcome.output, "");
    } else {
      const std::string start = "ERROR: ZELModuleConfigReader " +
                                texts.GetMessageText(outcome.code) + " File project.config";
      EXPECT_EQ(outcome.output.compare(0, start.size(), start), 0);
      // The first line feed must also be the last character, which makes the report exactly one
      // line. Quoted content cannot break this, since the reader cuts its lines at line feeds;
      // carriage returns and NULs may still appear in the quote.
      EXPECT_EQ(outcome.output.find('\n'), outcome.output.size() - 1);
    }
    // The getters return 1 for a name that has no value in their list. These three loops ask for
    // the two foreign types of every name, so a value stored under the wrong type fails the round
    // even if the code and the report look right.
    for (const char* name : kIntNames) {
      double d = 0;
      std::string s;
      EXPECT_EQ(fresh.GetDoubleValue(name, d), 1);
      EXPECT_EQ(fresh.GetStringValue(name, s), 1);
    }
    for (const char* name : kDoubleNames) {
      int i = 0;
      std::string s;
      EXPECT_EQ(fresh.GetIntegerValue(name, i), 1);
      EXPECT_EQ(fresh.GetStringValue(name, s), 1);
    }
    for (const char* name : kStringNames) {
      int i = 0;
      double d = 0;
      EXPECT_EQ(fresh.GetIntegerValue(name, i), 1);
      EXPECT_EQ(fresh.GetDoubleValue(name, d), 1);
    }
  }
}

TEST_F(ZELReadConfigTest, VeryLongValueIsStoredWhole) {
  const std::string value(4 * 1024 * 1024, 'v');
  const Outcome outcome = ReadContent("string StringValue1 " + value + "\nint IntValue1 1\n");
  EXPECT_EQ(outcome.code, 0);
  EXPECT_EQ(outcome.output, "");
  std::string stored;
  ASSERT_EQ(store.GetStringValue("StringValue1", stored), 0);
  EXPECT_EQ(stored.size(), value.size());
  // Compared inside EXPECT_TRUE because EXPECT_EQ would print both strings of four million
  // characters on a failure. The size check before it gives the useful hint instead. The integer
  // on the next line shows that the reader goes on normally after the long one.
  EXPECT_TRUE(stored == value);
  int i = 0;
  EXPECT_EQ(store.GetIntegerValue("IntValue1", i), 0);
  EXPECT_EQ(i, 1);
}

TEST_F(ZELReadConfigTest, VeryLongSingleTokenLineIsAParseErrorQuotedWhole) {
  const std::string line(4 * 1024 * 1024, 'x');
  const Outcome outcome = ReadContent(line + "\n");
  EXPECT_EQ(outcome.code, 1);
  const std::string expected =
      "ERROR: ZELModuleConfigReader Parse error: File project.config. String: " + line + "\n";
  EXPECT_EQ(outcome.output.size(), expected.size());
  // As with the long value, the texts are compared without printing them. The report has to quote
  // the line in full, with no limit on its length.
  EXPECT_TRUE(outcome.output == expected);
}

TEST_F(ZELReadConfigTest, MillionCommentLinesAreSkipped) {
  std::string content;
  // A million lines of four bytes and a last one of 16 take 4,000,016 bytes, so the text never has
  // to be moved while it grows.
  content.reserve(5'000'000);
  for (int line = 0; line < 1'000'000; ++line) {
    content += "# c\n";
  }
  content += "int IntValue1 1\n";
  const Outcome outcome = ReadContent(content);
  EXPECT_EQ(outcome.code, 0);
  EXPECT_EQ(outcome.output, "");
  EXPECT_EQ(Dump(store), "IntValue1:int=1");
}

TEST_F(ZELReadConfigTest, GlobalLocaleDoesNotChangeConversion) {
  // The locale has to be in place before anything is read, and it stays global until this object
  // goes out of scope at the end of the test.
  const GlobalLocale comma(CommaDecimalLocale());
  // The global locale does reach a newly made stream: it would read "2,5" as 2.5.
  double check = 0;
  std::istringstream("2,5") >> check;
  // An ASSERT, because the rest of the test would prove nothing if the comma locale did not reach
  // new streams.
  ASSERT_EQ(check, 2.5);

  // In the fixed grammar a comma ends a number, so "1,5" is stored as 1 under this locale too,
  // with the rest ignored. For an integer the point ends it as well, and "1.234" gives 1.
  const Outcome outcome = ReadContent(
      "double DoubleValue1 2.5\n"
      "double DoubleValue2 1,5\n"
      "int IntValue1 1.234\n"
      "int IntValue2 1234\n");
  EXPECT_EQ(outcome.code, 0);
  EXPECT_EQ(outcome.output, "");
  EXPECT_EQ(Dump(store),
            "IntValue1:int=1 IntValue2:int=1234 DoubleValue1:double=2.5 DoubleValue2:double=1");
}

// The conversions hold to one fixed grammar on every standard library: the number at the start
// of the token counts, the rest is ignored; overflow fails, underflow gives 0 or a subnormal.
TEST(NumberConversionTest, FixedTableOfTokens) {
  struct IntCase {
    const char* token;
    bool converts;
    int value;
  };
  // The value column matters only in rows that convert. The smallest int is written as -2147483647
  // - 1 since the literal 2147483648 does not fit an int. Leading white space is skipped by the
  // conversion itself, as " \t42" shows, although tokens from ParseLine do not contain any.
  const IntCase intCases[] = {
      {"12abc", true, 12},        {"3.9", true, 3},
      {"0x1A", true, 0},          {"+5", true, 5},
      {"-5", true, -5},           {"-0", true, 0},
      {"007", true, 7},           {"1e5", true, 1},
      {" \t42", true, 42},        {"2147483647", true, 2147483647},
      {"-2147483648", true, -2147483647 - 1},
      {"000000000000000000000000000000012", true, 12},
      {"2147483648", false, 0},   {"-2147483649", false, 0},
      {"99999999999999999999", false, 0},
      {"abc", false, 0},          {"-", false, 0},
      {"+", false, 0},            {"", false, 0},
      {"--1", false, 0},          {"+-1", false, 0},
      {".5", false, 0},           {"inf", false, 0},
      {"nan", false, 0},
  };
  for (const IntCase& c : intCases) {
    SCOPED_TRACE(std::string("int [") + c.token + "]");
    // A failed conversion must leave the caller's variable alone. The value -77 appears in no row,
    // so a zero or a limit written on failure would be noticed.
    int number = -77;
    EXPECT_EQ(ConvertInteger(c.token, number), c.converts);
    EXPECT_EQ(number, c.converts ? c.value : -77);
  }

  struct DoubleCase {
    const char* token;
    bool converts;
    double value;
  };
  const double kMax = std::numeric_limits<double>::max();
  const double kSmallestSubnormal = std::numeric_limits<double>::denorm_min();
  // The rows near 2.47e-324 lie on either side of half the smallest subnormal: the one ending in
  // 28 is just above and rounds up to it, the one ending in 27 is just below and gives 0. The
  // token 9007199254740993 is 2^53 + 1, halfway between two doubles, and rounds to the even one.
  // An exponent too long for any integer type is still judged by its effect: the negative one
  // gives 0, the positive one fails.
  const DoubleCase doubleCases[] = {
      {"2.5e1", true, 25.0},
      {"-.5", true, -0.5},
      {"12abc", true, 12.0},
      {"1.5x", true, 1.5},
      {"+5", true, 5.0},
      {"+.5e-1", true, 0.05},
      {".5", true, 0.5},
      {"5.", true, 5.0},
      {"007.250", true, 7.25},
      {"0x1A", true, 0.0},
      {"0X1p3", true, 0.0},
      {"1E2", true, 100.0},
      {"1e5x", true, 1e5},
      {"1.5.5", true, 1.5},
      {"1e5e3", true, 1e5},
      {"1,5", true, 1.0},
      {"1e0000000000000000000000000000001", true, 10.0},
      {"1.7976931348623157e308", true, kMax},
      {"-1.7976931348623157e308", true, -kMax},
      {"2.2250738585072011e-308", true, 2.2250738585072011e-308},
      {"4.9e-324", true, kSmallestSubnormal},
      {"4.9406564584124654e-324", true, kSmallestSubnormal},
      {"2.4703282292062328e-324", true, kSmallestSubnormal},
      {"2.4703282292062327e-324", true, 0.0},
      {"1e-400", true, 0.0},
      {"1e-99999999999999999999", true, 0.0},
      {"9007199254740993", true, 9007199254740992.0},
      {"1e309", false, 0},
      {"-1e309", false, 0},
      {"1.8e308", false, 0},
      {"1e999", false, 0},
      {"1e99999999999999999999", false, 0},
      {"inf", false, 0},
      {"-inf", false, 0},
      {"infinity", false, 0},
      {"nan", false, 0},
      {"1e", false, 0},
      {"1e+", false, 0},
      {"1e-", false, 0},
      {"e5", false, 0},
      {".e5", false, 0},
      {".", false, 0},
      {"-", false, 0},
      {"", false, 0},
      {"x2", false, 0},
  };
  for (const DoubleCase& c : doubleCases) {
    SCOPED_TRACE(std::string("double [") + c.token + "]");
    double number = -77.0;
    EXPECT_EQ(ConvertDouble(c.token, number), c.converts);
    // Exact equality is intended: the conversion must give the nearest double, not one close to
    // it.
    EXPECT_EQ(number, c.converts ? c.value : -77.0);
  }
  // The table cannot check this case, because -0.0 and 0.0 compare equal. Only the sign bit tells
  // them apart.
  double negativeZero = 1.0;
  ASSERT_TRUE(ConvertDouble("-0", negativeZero));
  EXPECT_EQ(negativeZero, 0.0);
  EXPECT_TRUE(std::signbit(negativeZero));
}

// The fast conversions must give what formatted extraction from a string stream in the classic
// locale gives, result and value bit for bit: for tricky tokens and for many short tokens made
// of the characters that matter to a number.
void ExpectSameAsStream(const std::string& token) {
  SCOPED_TRACE("token [" + token + "]");
  // Both variables start with the same value, so for a refused token the comparison also requires
  // that neither side has written to its variable.
  int fastInt = -77;
  int streamInt = -77;
  EXPECT_EQ(ConvertInteger(token, fastInt), zel::fuzz::ExtractClassic(token, streamInt));
  EXPECT_EQ(fastInt, streamInt);
  double fastDouble = -77.0;
  double streamDouble = -77.0;
  EXPECT_EQ(ConvertDouble(token, fastDouble), zel::fuzz::ExtractClassic(token, streamDouble));
  // The bytes are compared because == treats -0.0 and 0.0 as equal, and the sign of a zero has to
  // agree as well.
  EXPECT_EQ(std::memcmp(&fastDouble, &streamDouble, sizeof(double)), 0);
}

// The grammar is that of libstdc++'s formatted extraction; other standard libraries' streams
// read some tokens differently (hexadecimal, inf, trailing letters), so they are no reference.
TEST(NumberConversionTest, AgreesWithStreamExtraction) {
#if !defined(__GLIBCXX__)
  // GTEST_SKIP returns from the test, so the loops below do not run on other libraries although
  // they are still compiled.
  GTEST_SKIP() << "stream extraction is the reference only on libstdc++";
#endif
  // The tokens around 1.797e308 mark the upper limit: the one ending in 58 still rounds down to
  // the largest double, the one ending in 59 lies beyond the halfway point and overflows.
  const char* const tricky[] = {
      "", " 7", "\t-3", "\v+4", "+", "-", "0", "-0", "+0", "007", "0x1A", "0X1a", "1e5",
      "2147483647", "2147483648", "-2147483648", "-2147483649", "99999999999999999999",
      "000000000000000000000000000000012", "1.", ".5", "-.5", "+.5e-1", ".", "-.", ".e5", "e5",
      "1e", "1e+", "1e-", "1.e5", "1E5", "1e5e3", "1.2.3", "1e5.3", "1,5", "inf", "-inf", "nan",
      "infinity", "0x1p3", "1.7976931348623157e308", "1.7976931348623158e308",
      "1.7976931348623159e308", "1e309", "-1e309", "4.9406564584124654e-324",
      "2.4703282292062328e-324", "2.4703282292062327e-324", "1e-400", "-1e-400",
      "1e0000000000000000000000000000001", "1e-99999999999999999999",
      "0.000000000000000000000000000000000000000000000000001e50",
      "123456789012345678901234567890", "9007199254740993", "2.2250738585072011e-308",
  };
  for (const char* token : tricky) {
    ExpectSameAsStream(token);
  }

  std::mt19937 random(20261217);
  const std::string alphabet = "0123456789+-.eE x";
  for (int i = 0; i < 100000; ++i) {
    std::string token;
    // Lengths run from 0 to 9, so the empty token is covered. Nine digits make at most 999999999,
    // which fits an int; integer overflow is therefore covered by the list above and not by this
    // loop. Doubles can overflow here, as with "1e999".
    for (std::size_t length = random() % 10; length > 0; --length) {
      token += alphabet[random() % alphabet.size()];
    }
    ExpectSameAsStream(token);
  }
}

}  // namespace
}  // namespace zel::zellib
