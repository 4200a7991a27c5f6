// SPDX-License-Identifier: MIT
// The reader's options: each one's accepted and refused lines against the classic reader's
// answer for the same file, and the exact lines printed.
#include "zelreadoptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "reader_fixture.h"
#include "zelreadcfg.h"

namespace zel::zellib {
namespace {

using namespace std::string_literals;
using zel::testing::NineParameterConfig;
using zel::testing::ReaderFixture;
using zel::testing::ReadOutcome;

// Feeds short configuration texts to the reader under chosen option sets and compares the returned
// code, the printed text and the values stored. Most tests are tables whose rows pair an input
// with its expected result, several of them read once with the classic options and once with an
// option switched on. The fixture's Read takes a content and the options and returns a
// ReadOutcome; after it, the fixture's reader still answers GetFailure and GetLinesRead for that
// read. The expected messages are spelled out from kPrefix on, so a change of wording, spacing or
// punctuation in the reader's output fails here.
const std::string kPrefix = "ERROR: ZELModuleConfigReader ";

// The classic options with the one option given switched on.
ZELReadOptions With(bool ZELReadOptions::*option) {
  ZELReadOptions options;
  // The member pointer picks the flag to set, so this serves the bool options only; the line limit
  // is a number and has its own helper, MaxLineLength, further down.
  options.*option = true;
  return options;
}
ZELReadOptions Strict() { return With(&ZELReadOptions::strictNumbers); }
ZELReadOptions LineNumbers() { return With(&ZELReadOptions::lineNumbers); }
ZELReadOptions Quoted() { return With(&ZELReadOptions::quotedStrings); }
ZELReadOptions ByteOrderMark() { return With(&ZELReadOptions::skipByteOrderMark); }

using ReadOptionsTest = ReaderFixture;

// The options and the failure data live behind the module pointer: a reader is still its
// virtual table pointer and two owned pointers, as programs built against 1.1 lay it out.
static_assert(sizeof(ZELReadConfig) == 3 * sizeof(void*));

// The helpers and tests here set only the fields they are about and count on the rest being off,
// so a changed default would alter what many of them check.
TEST(ReadOptionsDefaultsTest, EveryOptionIsOff) {
  const ZELReadOptions options;
  EXPECT_FALSE(options.strictNumbers);
  EXPECT_FALSE(options.lineNumbers);
  EXPECT_FALSE(options.quotedStrings);
  EXPECT_FALSE(options.skipByteOrderMark);
  EXPECT_EQ(options.maxLineLength, 0U);
}

// A reader keeps the options it was made with; one made without them has them all off.
TEST(ReadOptionsDefaultsTest, ReaderKeepsItsOptions) {
  // Two flags are set and two left off, so a flag stored in the wrong field shows up as well as a
  // lost one. No Read follows, so a null module and a name for which no file is written are
  // enough.
  ZELReadOptions options;
  options.quotedStrings = true;
  options.skipByteOrderMark = true;
  options.maxLineLength = 4096;
  const ZELReadConfig withOptions(nullptr, "x.config", options);
  EXPECT_TRUE(withOptions.GetOptions().quotedStrings);
  EXPECT_TRUE(withOptions.GetOptions().skipByteOrderMark);
  EXPECT_FALSE(withOptions.GetOptions().strictNumbers);
  EXPECT_FALSE(withOptions.GetOptions().lineNumbers);
  EXPECT_EQ(withOptions.GetOptions().maxLineLength, 4096U);
  const ZELReadConfig classic(nullptr, "x.config");
  EXPECT_FALSE(classic.GetOptions().strictNumbers || classic.GetOptions().lineNumbers ||
               classic.GetOptions().quotedStrings || classic.GetOptions().skipByteOrderMark);
  EXPECT_EQ(classic.GetOptions().maxLineLength, 0U);
}

// Each value token read by the classic reader and by a strict one: strict numbers take only a
// token that is a number and nothing else, and still refuse what the classic reader refuses.
TEST_F(ReadOptionsTest, StrictNumbersTakeOnlyWholeNumbers) {
  struct Case {
    // The classic and strict fields hold the value as the store prints it, not as the token spells
    // it: `2E+2` is expected as `200`, and the 100000 that the classic reader takes from `1e5x` as
    // `1e+05`.
    const char* keyword;
    const char* token;
    const char* classic;  // the stored value; null: refused with code 5
    const char* strict;
  };
  // The classic reader takes the longest number at the start of the token and drops the rest:
  // `0x1A` gives 0 because it stops at the x, and `1e3` gives 1 as an int but 1000 as a double.
  // Strict refuses whatever has such a rest. Range is the same for both: 2147483648 is one above
  // the largest int and refused, `1e999` is too large for a double and refused, while `1e-400` is
  // too small and becomes 0.
  const Case cases[] = {
      {"int", "42", "42", "42"},
      {"int", "12abc", "12", nullptr},
      {"int", "3.9", "3", nullptr},
      {"int", "0x1A", "0", nullptr},
      {"int", "1,5", "1", nullptr},
      {"int", "1e3", "1", nullptr},
      {"int", "5-", "5", nullptr},
      {"int", "1.0", "1", nullptr},
      {"int", "+5", "5", "5"},
      {"int", "-0", "0", "0"},
      {"int", "007", "7", "7"},
      {"int", "-2147483648", "-2147483648", "-2147483648"},
      {"int", "2147483647", "2147483647", "2147483647"},
      {"int", "2147483648", nullptr, nullptr},
      {"int", "abc", nullptr, nullptr},
      {"int", "-", nullptr, nullptr},
      {"int", "+", nullptr, nullptr},
      {"int", "+-1", nullptr, nullptr},
      {"double", "2.5", "2.5", "2.5"},
      {"double", "2.5e1", "25", "25"},
      {"double", "-.5", "-0.5", "-0.5"},
      {"double", "+5", "5", "5"},
      {"double", "5.", "5", "5"},
      {"double", "1e3", "1000", "1000"},
      {"double", "2E+2", "200", "200"},
      {"double", "+.5e-1", "0.05", "0.05"},
      {"double", "1e-400", "0", "0"},
      {"double", "12abc", "12", nullptr},
      {"double", "1.5x", "1.5", nullptr},
      {"double", "0x1A", "0", nullptr},
      {"double", "1,5", "1", nullptr},
      {"double", "1.5.5", "1.5", nullptr},
      {"double", "1e5x", "1e+05", nullptr},
      {"double", "1e999", nullptr, nullptr},
      {"double", "x2", nullptr, nullptr},
      {"double", ".", nullptr, nullptr},
      {"double", "-", nullptr, nullptr},
      {"double", "1e", nullptr, nullptr},
      {"double", "1e+", nullptr, nullptr},
      {"double", "inf", nullptr, nullptr},
      {"double", "nan", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    const std::string keyword = c.keyword;
    const bool isInt = keyword == "int";
    const std::string name = isInt ? "IntValue2" : "DoubleValue2";
    // The token stands on the second line, after a good one, so each refusal also shows that the
    // values of earlier lines stay in the store.
    const std::string content = "int IntValue1 1\n" + keyword + " " + name + " " + c.token + "\n";
    // The message quotes the whole token, also where the classic reader would have used its start:
    // for `12abc` it shows `12abc`, not 12.
    const std::string refused = kPrefix + "Wrong parameter value: File project.config. " +
                                "Parameter name `" + name + "` Value `" + c.token + "` is not " +
                                (isInt ? "integer" : "double") + ".\n";
    for (const bool strict : {false, true}) {
      SCOPED_TRACE(keyword + " " + c.token + (strict ? ", strict" : ", classic"));
      // A null here means that this reader must refuse the token; the same row can therefore
      // expect a value from the classic reader and code 5 from the strict one.
      const char* const expected = strict ? c.strict : c.classic;
      const ReadOutcome outcome = Read(content, strict ? Strict() : ZELReadOptions());
      if (expected == nullptr) {
        EXPECT_EQ(outcome.code, READ_BAD_VALUE);
        EXPECT_EQ(outcome.output, refused);
        EXPECT_EQ(outcome.values, "IntValue1=1");
      } else {
        EXPECT_EQ(outcome.code, READ_OK);
        EXPECT_EQ(outcome.output, "");
        EXPECT_EQ(outcome.values, "IntValue1=1 " + name + "=" + expected);
      }
    }
  }
}

// Strict numbers change only the value test: the earlier tests keep their order and codes, and
// string values are taken as written.
TEST_F(ReadOptionsTest, StrictNumbersLeaveTheOtherTestsAlone) {
  // `12abc` would fail the strict value test if it were reached as a number. These lines expect
  // other codes, which shows that the declared type and the name are tested before the value.
  EXPECT_EQ(Read("string IntValue1 12abc\n", Strict()).code, READ_TYPE_MISMATCH);
  EXPECT_EQ(Read("double IntValue1 12abc\n", Strict()).code, READ_TYPE_MISMATCH);
  EXPECT_EQ(Read("int Speed 12abc\n", Strict()).code, READ_UNDECLARED_NAME);
  // A declared string has no number to test, so the token is stored whole although strict numbers
  // are on.
  const ReadOutcome strings = Read("string StringValue1 12abc\n", Strict());
  EXPECT_EQ(strings.code, READ_OK);
  EXPECT_EQ(strings.values, "StringValue1=12abc");
}

// With line numbers every line-related error names the line, counted from 1 with comments and
// empty lines; a file that cannot be opened is reported as without the option.
TEST_F(ReadOptionsTest, LineNumbersNameTheBadLine) {
  const std::string head = "# fixture\n\nint IntValue1 1\n";
  const std::string where = "File project.config, line 4. ";
  struct Case {
    const char* line;
    std::string output;
  };
  const Case cases[] = {
      {"int IntValue2\n", kPrefix + "Parse error: " + where + "String: int IntValue2\n"},
      {"float DoubleValue1 2.5\n",
       kPrefix + "Wrong parameter type: " + where + "Parameter type `float`\n"},
      {"int Speed 5\n", kPrefix + "Parameter not found: " + where + "Parameter name `Speed`\n"},
      {"int IntValue1 2\n", kPrefix + "Parameter exists: " + where + "Parameter name `IntValue1`\n"},
      {"int IntValue3 three\n", kPrefix + "Wrong parameter value: " + where +
                                    "Parameter name `IntValue3` Value `three` is not integer.\n"},
      {"double DoubleValue3 x2\n", kPrefix + "Wrong parameter value: " + where +
                                       "Parameter name `DoubleValue3` Value `x2` is not double.\n"},
      {"string IntValue2 abc\n",
       kPrefix + "Wrong type: " + where + "Parameter name `IntValue2` must be not string.\n"},
      {"int DoubleValue1 2\r\n",
       kPrefix + "Wrong type: " + where + "Parameter name `DoubleValue1` must be not integer.\n"},
      {"double IntValue2 2\n",
       kPrefix + "Wrong type: " + where + "Parameter name `IntValue2` must be not double.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // A good line follows the bad one. IntValue3 must stay out of the store, because the read ends
    // at the first error. For the row that repeats IntValue1, the first value, 1, also has to
    // survive.
    const ReadOutcome outcome = Read(head + c.line + "int IntValue3 3\n", LineNumbers());
    EXPECT_EQ(outcome.output, c.output);
    EXPECT_EQ(outcome.values, "IntValue1=1");
  }
  // kPrefix ends in a space and the text added here begins with one, so the message has two spaces
  // before `File`; this is the exact output, not a slip in the test.
  EXPECT_EQ(ReadMissingFile(LineNumbers()).output,
            kPrefix + " File project.config not found\n");
  EXPECT_EQ(Read(head, LineNumbers()).output, "");
}

// The line number is that of the file: the 10,000th line is named as such.
TEST_F(ReadOptionsTest, LineNumbersCountEveryLine) {
  std::string content;
  // Writes 9,999 lines, comments on odd numbers and empty lines on even ones, so a count that
  // skipped either kind would be far off.
  for (int i = 1; i < 10000; ++i) {
    content += i % 2 == 0 ? "\n" : "# comment\n";
  }
  content += "int IntValue1";
  EXPECT_EQ(Read(content, LineNumbers()).output,
            kPrefix + "Parse error: File project.config, line 10000. String: int IntValue1\n");
}

// Each line read by the classic reader and by one with quoted strings.
TEST_F(ReadOptionsTest, QuotedStrings) {
  const std::string parseError = kPrefix + "Parse error: File project.config. String: ";
  // The codes are plain numbers here: 0 read, 1 parse error, 3 parameter not found, 5 wrong value,
  // 7 wrong type.
  struct Case {
    std::string line;
    int classicCode;
    std::string classicValues;
    int quotedCode;
    std::string quotedValues;  // on success; the printed line on failure
  };
  // A quote opens a quoted value only as the value's first character, so `ab"c` is kept as it is.
  // Inside, `\"` and `\\` stand for a quote and a backslash, and `\n` is refused. After the
  // closing quote only blanks or a carriage return may follow, so `"a" # note` fails. Only string
  // lines are unquoted: `int IntValue1 "5"` still fails on the quotes. `string IntValue1 "a b"`
  // moves from code 1 to 7, since the line now splits into three parts and gets as far as the type
  // test.
  const Case cases[] = {
      {R"(string StringValue1 "hello world")", 1, "", 0, "StringValue1=hello world"},
      {"string StringValue1 \"\ttab # no comment\"", 1, "", 0,
       "StringValue1=\ttab # no comment"},
      {R"(string StringValue1 "say \"hi\" and \\ back")", 1, "", 0,
       R"(StringValue1=say "hi" and \ back)"},
      {R"(string StringValue1 "C:\\dir\\")", 0, R"(StringValue1="C:\\dir\\")", 0,
       R"(StringValue1=C:\dir\)"},
      {R"(string StringValue1 "")", 0, R"(StringValue1="")", 0, "StringValue1="},
      {R"(string StringValue1 "one")", 0, R"(StringValue1="one")", 0, "StringValue1=one"},
      {"  string\tStringValue1   \"a b\" \t\r", 1, "", 0, "StringValue1=a b"},
      {R"(string StringValue1 ab"c)", 0, R"(StringValue1=ab"c)", 0, R"(StringValue1=ab"c)"},
      {R"(string StringValue1 ab"c d")", 1, "", 1,
       parseError + R"(string StringValue1 ab"c d")" + "\n"},
      {R"(string StringValue1 "unterminated)", 0, R"(StringValue1="unterminated)", 1,
       parseError + R"(string StringValue1 "unterminated)" + "\n"},
      {R"(string StringValue1 "two words)", 1, "", 1,
       parseError + R"(string StringValue1 "two words)" + "\n"},
      {R"(string StringValue1 "a\")", 0, R"(StringValue1="a\")", 1,
       parseError + R"(string StringValue1 "a\")" + "\n"},
      {R"(string StringValue1 "a\n")", 0, R"(StringValue1="a\n")", 1,
       parseError + R"(string StringValue1 "a\n")" + "\n"},
      {R"(string StringValue1 "a\)", 0, R"(StringValue1="a\)", 1,
       parseError + R"(string StringValue1 "a\)" + "\n"},
      {R"(string StringValue1 "a"b)", 0, R"(StringValue1="a"b)", 1,
       parseError + R"(string StringValue1 "a"b)" + "\n"},
      {R"(string StringValue1 "a" b)", 1, "", 1,
       parseError + R"(string StringValue1 "a" b)" + "\n"},
      {R"(string StringValue1 "a" # note)", 1, "", 1,
       parseError + R"(string StringValue1 "a" # note)" + "\n"},
      {R"(string "StringValue1" x)", 3, "", 3,
       kPrefix + "Parameter not found: File project.config. Parameter name `\"StringValue1\"`\n"},
      {R"(int IntValue1 "5")", 5, "", 5,
       kPrefix + "Wrong parameter value: File project.config. Parameter name `IntValue1` Value "
                 "`\"5\"` is not integer.\n"},
      {R"(int IntValue1 "5 6")", 1, "", 1, parseError + R"(int IntValue1 "5 6")" + "\n"},
      {R"(string IntValue1 "a b")", 1, "", 7,
       kPrefix + "Wrong type: File project.config. Parameter name `IntValue1` must be not "
                 "string.\n"},
      {R"(string Speed "a b")", 1, "", 3,
       kPrefix + "Parameter not found: File project.config. Parameter name `Speed`\n"},
      {"string StringValue1 \"a\0b\"\n"s, 0, "StringValue1=\"a\0b\""s, 0, "StringValue1=a\0b"s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const ReadOutcome classic = Read(c.line, ZELReadOptions());
    EXPECT_EQ(classic.code, c.classicCode);
    EXPECT_EQ(classic.values, c.classicValues);
    const ReadOutcome quoted = Read(c.line, Quoted());
    EXPECT_EQ(quoted.code, c.quotedCode);
    // One field serves both results: the stored values where the row expects code 0, the printed
    // message otherwise.
    EXPECT_EQ(c.quotedCode == 0 ? quoted.values : quoted.output, c.quotedValues);
  }
}

// A name takes one value, quoted or not.
TEST_F(ReadOptionsTest, QuotedValueCountsAsTheNamesValue) {
  // Both values contain a blank, so both lines split only with quoted strings on; the second is
  // then refused for its name and the first value stays.
  const ReadOutcome outcome =
      Read("string StringValue1 \"a b\"\nstring StringValue1 \"c d\"\n", Quoted());
  EXPECT_EQ(outcome.code, READ_VALUE_EXISTS);
  EXPECT_EQ(outcome.values, "StringValue1=a b");
}

// ParseLine splits as the reader's options say.
TEST(ReadOptionsParseLineTest, ParseLineFollowsQuotedStrings) {
  const ZELReadConfig classic(nullptr, "x.config");
  const ZELReadConfig quoted(nullptr, "x.config", Quoted());
  std::string type;
  std::string name;
  std::string value;
  // Split at blanks this line has four parts, `string`, `s`, `"a` and `\"b\""`, one too many for
  // the classic reader.
  const std::string line = R"(string s "a \"b\"")";
  EXPECT_FALSE(classic.ParseLine(line, type, name, value));
  // Asserted rather than expected, because the checks after it read the strings that a successful
  // call fills in.
  ASSERT_TRUE(quoted.ParseLine(line, type, name, value));
  EXPECT_EQ(type, "string");
  EXPECT_EQ(name, "s");
  EXPECT_EQ(value, R"(a "b")");
  // The type on the line decides: for int the quotes remain part of the value, and it is left to
  // the number test to refuse them.
  ASSERT_TRUE(quoted.ParseLine(R"(int i "5")", type, name, value));
  EXPECT_EQ(value, R"("5")");
  // The line has three parts when split at blanks, yet the missing closing quote makes it fail.
  EXPECT_FALSE(quoted.ParseLine(R"(string s "a)", type, name, value));
}

// The byte-order mark is skipped only once and only at the very start of the file.
TEST_F(ReadOptionsTest, ByteOrderMark) {
  const std::string bom = "\xEF\xBB\xBF";
  struct Case {
    std::string content;
    int classicCode;
    int skippingCode;
    std::string skipping;  // the values on success, the printed line on failure
  };
  // With the mark skipped, a first line holding nothing else counts as empty, but one with a
  // carriage return left over does not and is a parse error. The mark must be whole and come
  // first: after a leading space, on a later line, a second time in a row or with only two of its
  // three bytes, it stays part of the type name and gives code 2.
  const Case cases[] = {
      {bom + "int IntValue1 5\n", 2, 0, "IntValue1=5"},
      {bom + "# comment\nint IntValue1 5\n", 1, 0, "IntValue1=5"},
      {bom, 1, 0, ""},
      {bom + "\n", 1, 0, ""},
      {bom + "\r\n", 1, 1, kPrefix + "Parse error: File project.config. String: \r\n"},
      {bom + "int IntValue1\n", 1, 1,
       kPrefix + "Parse error: File project.config. String: int IntValue1\n"},
      {"int IntValue1 5\n" + bom + "int IntValue2 6\n", 2, 2,
       kPrefix + "Wrong parameter type: File project.config. Parameter type `" + bom + "int`\n"},
      {bom + bom + "int IntValue1 5\n", 2, 2,
       kPrefix + "Wrong parameter type: File project.config. Parameter type `" + bom + "int`\n"},
      {"\xEF\xBBint IntValue1 5\n", 2, 2,
       kPrefix + "Wrong parameter type: File project.config. Parameter type `\xEF\xBBint`\n"},
      {" " + bom + "int IntValue1 5\n", 2, 2,
       kPrefix + "Wrong parameter type: File project.config. Parameter type `" + bom + "int`\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    EXPECT_EQ(Read(c.content, ZELReadOptions()).code, c.classicCode);
    const ReadOutcome skipping = Read(c.content, ByteOrderMark());
    EXPECT_EQ(skipping.code, c.skippingCode);
    EXPECT_EQ(c.skippingCode == 0 ? skipping.values : skipping.output, c.skipping);
  }
}

// The limit is in bytes, and 0 sets none, as the last row of the table below shows.
ZELReadOptions MaxLineLength(std::size_t length) {
  ZELReadOptions options;
  options.maxLineLength = length;
  return options;
}

// A line up to the limit reads as without it; a longer one, its line feed not counted, ends
// the read as a parse error that names the line and the limit, not the line's text. The
// failure data hold the line's number and its first bytes, one more than the limit.
TEST_F(ReadOptionsTest, MaxLineLengthRefusesLongerLines) {
  // `string StringValue1 ` is 20 bytes and the value 20 more, so a limit of 40 just lets the line
  // through and 39 refuses it.
  const std::string value20 = "string StringValue1 " + std::string(20, 'v');  // 40 bytes
  struct Case {
    std::string content;
    std::size_t maxLength;
    ReadOutcome outcome;
    std::size_t lineNumber;  // of the line too long
  };
  // A carriage return counts towards the length: `int IntValue1 5` is 15 bytes, 16 with it, so a
  // limit of 15 refuses the line. The limit also holds for comments, which are otherwise skipped.
  // The message names the line although the lineNumbers option is off.
  const Case cases[] = {
      {"int IntValue1 5\n" + value20 + "\n", 40, {0, "", "IntValue1=5 StringValue1=" +
                                                           std::string(20, 'v')}, 0},
      {"int IntValue1 5\n" + value20, 40, {0, "", "IntValue1=5 StringValue1=" +
                                                     std::string(20, 'v')}, 0},
      {"int IntValue1 5\n# comment\n" + value20 + "\nint IntValue2 6\n", 39,
       {1, kPrefix + "Parse error: File project.config, line 3. Line longer than 39 bytes\n",
        "IntValue1=5"}, 3},
      {"int IntValue1 5\n" + value20, 39,
       {1, kPrefix + "Parse error: File project.config, line 2. Line longer than 39 bytes\n",
        "IntValue1=5"}, 2},
      {"int IntValue1 5\r\n", 15,
       {1, kPrefix + "Parse error: File project.config, line 1. Line longer than 15 bytes\n",
        ""}, 1},
      {"# " + std::string(1 << 20, '\x1b') + "\n", 4096,
       {1, kPrefix + "Parse error: File project.config, line 1. Line longer than 4096 bytes\n",
        ""}, 1},
      {"int IntValue1 " + std::string(30, '9') + "\n", 0,
       {5, kPrefix + "Wrong parameter value: File project.config. Parameter name `IntValue1` "
                     "Value `" + std::string(30, '9') + "` is not integer.\n", ""}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content.substr(0, 50) + ", limit " + std::to_string(c.maxLength));
    const ReadOutcome outcome = Read(c.content, MaxLineLength(c.maxLength));
    EXPECT_EQ(outcome.code, c.outcome.code);
    EXPECT_EQ(outcome.output, c.outcome.output);
    EXPECT_EQ(outcome.values, c.outcome.values);
    // Zero marks the rows where no line is too long, so the failure data are not looked at for
    // them.
    if (c.lineNumber != 0) {
      const ZELReadFailure& failure = reader->GetFailure();
      EXPECT_EQ(failure.code, READ_PARSE_ERROR);
      EXPECT_EQ(failure.lineNumber, c.lineNumber);
      // The refused line is itself counted as read.
      EXPECT_EQ(reader->GetLinesRead(), c.lineNumber);
      std::size_t begin = 0;
      for (std::size_t n = 1; n < c.lineNumber; ++n) {
        begin = c.content.find('\n', begin) + 1;
      }
      // With a limit of 39 the reader keeps 40 bytes, enough to show that the line is too long
      // without holding all of it.
      EXPECT_TRUE(failure.line == c.content.substr(begin, c.maxLength + 1));
      // The joined text is empty only if all three are: the line was refused before it was split.
      EXPECT_EQ(failure.type + failure.name + failure.value, "");
    }
  }
}

// A device that never ends a line is refused after the limit, not read until memory runs out.
TEST_F(ReadOptionsTest, MaxLineLengthEndsAnEndlessLine) {
  ASSERT_TRUE(std::filesystem::exists("/dev/zero"));
  // Built directly instead of through the fixture's Read, since the input is a device and not a
  // content to be written to a file.
  ZELReadConfig zeros(&subModule, "/dev/zero", MaxLineLength(1 << 20));
  NineParameterConfig store;
  zel::testing::StdoutCapture capture;
  EXPECT_EQ(zeros.Read(&store), READ_PARSE_ERROR);
  EXPECT_EQ(capture.Text(),
            kPrefix + "Parse error: File /dev/zero, line 1. Line longer than 1048576 bytes\n");
  EXPECT_EQ(zeros.GetFailure().lineNumber, 1U);
  EXPECT_EQ(zeros.GetFailure().line.size(), (1U << 20) + 1);
  // No byte other than zero is found; the size check before it makes sure that this is not merely
  // an empty string.
  EXPECT_EQ(zeros.GetFailure().line.find_first_not_of('\0'), std::string::npos);
}

// All four together: a file that needs each of them reads.
TEST_F(ReadOptionsTest, AllOptionsTogether) {
  ZELReadOptions all;
  all.strictNumbers = true;
  all.lineNumbers = true;
  all.quotedStrings = true;
  all.skipByteOrderMark = true;
  // The mark needs skipByteOrderMark and `"two words"` needs quotedStrings. `-2.5e-1` is a whole
  // number in the strict sense and is stored as -0.25.
  const std::string good =
      "\xEF\xBB\xBF# settings\nint IntValue1 42\ndouble DoubleValue1 -2.5e-1\n"
      "string StringValue1 \"two words\"\n";
  const ReadOutcome outcome = Read(good, all);
  EXPECT_EQ(outcome.code, READ_OK);
  EXPECT_EQ(outcome.values, "IntValue1=42 DoubleValue1=-0.25 StringValue1=two words");
  EXPECT_EQ(Read(good + "int IntValue2 12abc\n", all).output,
            kPrefix + "Wrong parameter value: File project.config, line 5. Parameter name "
                      "`IntValue2` Value `12abc` is not integer.\n");
}

}  // namespace
}  // namespace zel::zellib
