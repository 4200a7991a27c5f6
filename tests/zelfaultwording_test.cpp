// SPDX-License-Identifier: MIT
#include "zelfaultwording.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <string>
#include <vector>

#include "zelreadcfg.h"

namespace {

using zel::zellib::internal::WordFault;
using zel::zellib::internal::WordFaultLine;
using zel::zellib::internal::WordFaultLocation;
using zel::zellib::internal::WordFaultMessage;
using namespace zel::zellib;

// A fault of a line, with its tokens as the reader fills them.
struct Line {
  // Counted from 1. With 0 the location is the source name alone, as in "app.cfg: ".
  std::size_t number;
  std::string text;
  // A byte position counted from 1, not a screen column; 0 leaves out both the column and the
  // caret line. It may be one past the text, as 9 is for "int Jobs".
  std::size_t column;
  // The type is empty for an untyped line such as "Zzz 4", which has a name and a value but no
  // keyword.
  std::string type, name, value;
};

// Copies the line's parts into a failure. The suggestion, first line number, declared type and
// system error keep their defaults, and the With helpers below add them for the reasons that use
// them.
ZELReadFailure FaultOf(int code, READ_REASON reason, const Line& line) {
  ZELReadFailure fault;
  fault.code = code;
  fault.reason = reason;
  fault.lineNumber = line.number;
  fault.line = line.text;
  fault.column = line.column;
  fault.type = line.type;
  fault.name = line.name;
  fault.value = line.value;
  return fault;
}

struct WordingCase {
  // Printed when a check fails, since all rows run through the same few checks.
  const char* what;
  ZELReadFailure fault;
  // Ends in a line feed, so the shown line can follow it directly.
  std::string brief;     // without the line
  // Equal to brief when the fault has no line text, as for an unreadable file.
  std::string withLine;  // with the line shown
};

// Takes the fault by value and hands back the changed copy, as the three helpers after it do, so
// that a call can wrap FaultOf inside the table. Without a suggestion the "did you mean" part is
// dropped.
ZELReadFailure WithSuggestion(ZELReadFailure fault, const std::string& suggestion) {
  fault.suggestion = suggestion;
  return fault;
}
// Without this number the wording stops at "Jobs is set twice", as it must when the earlier value
// did not come from a line of this file.
ZELReadFailure WithFirstLine(ZELReadFailure fault, std::size_t first) {
  fault.firstLineNumber = first;
  return fault;
}
// Needed where the line's own keyword is missing or disagrees with the declaration. "Ratio
// 1.5e3,5" has no keyword, so "double" given here leads to "takes a number"; for "double Jobs 4"
// the "int" given here supplies "declared int".
ZELReadFailure WithDeclared(ZELReadFailure fault, const std::string& declared) {
  fault.declaredType = declared;
  return fault;
}
// The error is an errno value, and its text follows the message: ENOENT gives "No such file or
// directory". The table expects such texts letter for letter, so it depends on the C library's
// wording.
ZELReadFailure WithSystemError(ZELReadFailure fault, int error) {
  fault.systemError = error;
  return fault;
}

// The caret follows the two-space indent and column - 1 further columns: column 9 of "int Jobs"
// gives ten spaces. The too-long row names a limit of 10, one less than the 11 bytes of its line.
// Text after a value is quoted from the column on without its trailing blanks, so column 12 of
// "int Jobs 4 5 6  " gives "5 6", while the shown line keeps them. In the last five rows the
// reason is REASON_NONE and the code picks the words; 42 has none and is given as a number.
std::vector<WordingCase> Cases() {
  return {
      {"file unreadable",
       WithSystemError(FaultOf(READ_FILE_NOT_FOUND, REASON_FILE_UNREADABLE, {}), ENOENT),
       "app.cfg: cannot read the file: No such file or directory\n",
       "app.cfg: cannot read the file: No such file or directory\n"},
      {"line too long",
       FaultOf(READ_PARSE_ERROR, REASON_LINE_TOO_LONG, {4, "int Jobs 12", 0, "", "", ""}),
       "app.cfg:4: the line is longer than the limit of 10 bytes\n",
       "app.cfg:4: the line is longer than the limit of 10 bytes\n"
       "  int Jobs 12\n"},
      {"missing value",
       FaultOf(READ_PARSE_ERROR, REASON_MISSING_VALUE, {2, "int Jobs", 9, "int", "Jobs", ""}),
       "app.cfg:2:9: Jobs has no value\n",
       "app.cfg:2:9: Jobs has no value\n"
       "  int Jobs\n"
       "          ^\n"},
      {"missing name and value",
       FaultOf(READ_PARSE_ERROR, REASON_MISSING_VALUE, {2, "int", 4, "int", "", ""}),
       "app.cfg:2:4: the line needs a name and a value\n",
       "app.cfg:2:4: the line needs a name and a value\n"
       "  int\n"
       "     ^\n"},
      {"text after value",
       FaultOf(READ_PARSE_ERROR, REASON_TEXT_AFTER_VALUE,
               {5, "int Jobs 4 5 6  ", 12, "int", "Jobs", "4"}),
       "app.cfg:5:12: unexpected text after the value of Jobs: \"5 6\"\n",
       "app.cfg:5:12: unexpected text after the value of Jobs: \"5 6\"\n"
       "  int Jobs 4 5 6  \n"
       "             ^\n"},
      {"unterminated quote",
       FaultOf(READ_PARSE_ERROR, REASON_UNTERMINATED_QUOTE,
               {1, "string Title \"Big", 14, "string", "Title", ""}),
       "app.cfg:1:14: unterminated string for Title: no closing quote\n",
       "app.cfg:1:14: unterminated string for Title: no closing quote\n"
       "  string Title \"Big\n"
       "               ^\n"},
      {"bad escape",
       FaultOf(READ_PARSE_ERROR, REASON_BAD_ESCAPE,
               {3, R"(string Title "a\qb")", 16, "string", "Title", ""}),
       "app.cfg:3:16: bad escape \"\\q\" in the value of Title: a backslash escapes only a "
       "quote or a backslash\n",
       "app.cfg:3:16: bad escape \"\\q\" in the value of Title: a backslash escapes only a "
       "quote or a backslash\n"
       "  string Title \"a\\qb\"\n"
       "                 ^\n"},
      {"not a number",
       FaultOf(READ_BAD_VALUE, REASON_NOT_A_NUMBER,
               {7, "int Jobs many", 10, "int", "Jobs", "many"}),
       "app.cfg:7:10: Jobs takes an integer, not \"many\"\n",
       "app.cfg:7:10: Jobs takes an integer, not \"many\"\n"
       "  int Jobs many\n"
       "           ^\n"},
      {"trailing characters of an int",
       FaultOf(READ_BAD_VALUE, REASON_TRAILING_CHARACTERS,
               {7, "int Jobs 4x", 11, "int", "Jobs", "4x"}),
       "app.cfg:7:11: Jobs takes an integer, not \"4x\": unexpected 'x' after the number\n",
       "app.cfg:7:11: Jobs takes an integer, not \"4x\": unexpected 'x' after the number\n"
       "  int Jobs 4x\n"
       "            ^\n"},
      {"trailing characters of a double on an untyped line",
       WithDeclared(FaultOf(READ_BAD_VALUE, REASON_TRAILING_CHARACTERS,
                            {8, "Ratio 1.5e3,5", 12, "", "Ratio", "1.5e3,5"}),
                    "double"),
       "app.cfg:8:12: Ratio takes a number, not \"1.5e3,5\": unexpected ',' after the number\n",
       "app.cfg:8:12: Ratio takes a number, not \"1.5e3,5\": unexpected ',' after the number\n"
       "  Ratio 1.5e3,5\n"
       "             ^\n"},
      {"out of range",
       FaultOf(READ_BAD_VALUE, REASON_OUT_OF_RANGE,
               {9, "double Ratio 1e999", 14, "double", "Ratio", "1e999"}),
       "app.cfg:9:14: the value \"1e999\" of Ratio is out of range for a double\n",
       "app.cfg:9:14: the value \"1e999\" of Ratio is out of range for a double\n"
       "  double Ratio 1e999\n"
       "               ^\n"},
      {"not a bool",
       FaultOf(READ_BAD_VALUE, REASON_NOT_A_BOOL,
               {2, "bool Mirror maybe", 13, "bool", "Mirror", "maybe"}),
       "app.cfg:2:13: Mirror takes true or false (or yes/no, on/off, 1/0), not \"maybe\"\n",
       "app.cfg:2:13: Mirror takes true or false (or yes/no, on/off, 1/0), not \"maybe\"\n"
       "  bool Mirror maybe\n"
       "              ^\n"},
      {"unknown keyword",
       FaultOf(READ_UNKNOWN_TYPE, REASON_UNKNOWN_KEYWORD,
               {1, "integer Jobs 4", 1, "integer", "Jobs", "4"}),
       "app.cfg:1:1: unknown type \"integer\": expected int, double, string or bool\n",
       "app.cfg:1:1: unknown type \"integer\": expected int, double, string or bool\n"
       "  integer Jobs 4\n"
       "  ^\n"},
      {"undeclared name with a suggestion",
       WithSuggestion(FaultOf(READ_UNDECLARED_NAME, REASON_UNDECLARED_NAME,
                              {6, "int Jbos 4", 5, "int", "Jbos", "4"}),
                      "Jobs"),
       "app.cfg:6:5: unknown setting \"Jbos\"; did you mean \"Jobs\"?\n",
       "app.cfg:6:5: unknown setting \"Jbos\"; did you mean \"Jobs\"?\n"
       "  int Jbos 4\n"
       "      ^\n"},
      {"undeclared name without a suggestion",
       FaultOf(READ_UNDECLARED_NAME, REASON_UNDECLARED_NAME, {6, "Zzz 4", 1, "", "Zzz", "4"}),
       "app.cfg:6:1: unknown setting \"Zzz\"\n",
       "app.cfg:6:1: unknown setting \"Zzz\"\n"
       "  Zzz 4\n"
       "  ^\n"},
      {"set twice in this file",
       WithFirstLine(
           FaultOf(READ_VALUE_EXISTS, REASON_SET_TWICE, {8, "int Jobs 5", 5, "int", "Jobs", "5"}),
           3),
       "app.cfg:8:5: Jobs is set twice; first set on line 3\n",
       "app.cfg:8:5: Jobs is set twice; first set on line 3\n"
       "  int Jobs 5\n"
       "      ^\n"},
      {"set before by another source",
       FaultOf(READ_VALUE_EXISTS, REASON_SET_TWICE, {8, "int Jobs 5", 5, "int", "Jobs", "5"}),
       "app.cfg:8:5: Jobs is set twice\n",
       "app.cfg:8:5: Jobs is set twice\n"
       "  int Jobs 5\n"
       "      ^\n"},
      {"wrong type",
       WithDeclared(FaultOf(READ_TYPE_MISMATCH, REASON_WRONG_TYPE,
                            {4, "double Jobs 4", 1, "double", "Jobs", "4"}),
                    "int"),
       "app.cfg:4:1: Jobs is declared int, not double\n",
       "app.cfg:4:1: Jobs is declared int, not double\n"
       "  double Jobs 4\n"
       "  ^\n"},
      {"older failure: parse error without a reason",
       FaultOf(READ_PARSE_ERROR, REASON_NONE, {3, "int Jobs", 0, "int", "Jobs", ""}),
       "app.cfg:3: the line is not a type, a name and a value\n",
       "app.cfg:3: the line is not a type, a name and a value\n"
       "  int Jobs\n"},
      {"older failure: bad value without a reason",
       FaultOf(READ_BAD_VALUE, REASON_NONE, {3, "int Jobs x", 0, "int", "Jobs", "x"}),
       "app.cfg:3: Jobs cannot take \"x\"\n",
       "app.cfg:3: Jobs cannot take \"x\"\n"
       "  int Jobs x\n"},
      {"older failure: undeclared name without a reason",
       FaultOf(READ_UNDECLARED_NAME, REASON_NONE, {3, "int Jbos 1", 0, "int", "Jbos", "1"}),
       "app.cfg:3: unknown setting \"Jbos\"\n",
       "app.cfg:3: unknown setting \"Jbos\"\n"
       "  int Jbos 1\n"},
      {"older failure: file not found without a reason",
       WithSystemError(FaultOf(READ_FILE_NOT_FOUND, REASON_NONE, {}), EISDIR),
       "app.cfg: cannot read the file: Is a directory\n",
       "app.cfg: cannot read the file: Is a directory\n"},
      {"a code no reason stands for", FaultOf(42, REASON_NONE, {}),
       "app.cfg: the read failed with code 42\n", "app.cfg: the read failed with code 42\n"},
  };
}

TEST(FaultWordingTest, EveryReasonIsWordedWithAndWithoutTheLine) {
  // The loop may run over the returned temporary because a range-based for keeps its range alive
  // until the loop ends.
  for (const WordingCase& c : Cases()) {
    EXPECT_EQ(WordFault("app.cfg", c.fault, false), c.brief) << c.what;
    EXPECT_EQ(WordFault("app.cfg", c.fault, true), c.withLine) << c.what;
  }
}

// The parts a renderer lays out on its own make the whole words, and the message holds
// neither the location nor a line feed, whatever the source is named.
TEST(FaultWordingTest, LocationMessageAndLineMakeTheWords) {
  for (const WordingCase& c : Cases()) {
    const std::string message = WordFaultMessage(c.fault);
    // The location brings its own closing colon and space, while the message has no line feed, so
    // one is added here. WordFaultLine ends its lines itself and is empty when there is no text to
    // show.
    EXPECT_EQ(WordFaultLocation("app.cfg", c.fault) + message + "\n", c.brief) << c.what;
    EXPECT_EQ(WordFaultLocation("app.cfg", c.fault) + message + "\n" + WordFaultLine(c.fault),
              c.withLine)
        << c.what;
  }
  const ZELReadFailure fault =
      FaultOf(READ_BAD_VALUE, REASON_NOT_A_NUMBER, {1, "int port x", 10, "int", "port", "x"});
  // This source name looks like a location itself, and its colons are kept, so the joined words
  // cannot be split reliably at a colon; a renderer has to take the parts from the separate
  // functions. The three bytes of U+202E are escaped one by one.
  EXPECT_EQ(WordFaultLocation("x:1:10: a\xE2\x80\xAE", fault), "x:1:10: a\\xE2\\x80\\xAE:1:10: ");
  EXPECT_EQ(WordFaultMessage(fault), "port takes an integer, not \"x\"");
  EXPECT_EQ(WordFaultLine(fault), "  int port x\n           ^\n");
}

TEST(FaultWordingTest, ASuccessIsNotWorded) {
  // Even with the line asked for, a default failure gives no location and no line feed, so the
  // result can be tested for being empty.
  EXPECT_EQ(WordFault("app.cfg", ZELReadFailure{}, true), "");
  EXPECT_EQ(WordFaultMessage(ZELReadFailure{}), "");
  EXPECT_EQ(WordFaultLine(ZELReadFailure{}), "");
}

// A missing token must not leave empty quotes or a gap behind: without a name the words are
// "unknown setting", not "unknown setting" followed by a pair of quotes with nothing in them.
TEST(FaultWordingTest, FieldsThatAreMissingLeaveTheirPartOut) {
  const struct {
    READ_REASON reason;
    std::string expected;
  } cases[] = {
      {REASON_FILE_UNREADABLE, "f: cannot read the file\n"},
      {REASON_LINE_TOO_LONG, "f: the line is too long\n"},
      {REASON_TEXT_AFTER_VALUE, "f: unexpected text after the value\n"},
      {REASON_UNTERMINATED_QUOTE, "f: unterminated string: no closing quote\n"},
      {REASON_BAD_ESCAPE, "f: bad escape: a backslash escapes only a quote or a backslash\n"},
      {REASON_NOT_A_NUMBER, "f: the value is not a number\n"},
      {REASON_TRAILING_CHARACTERS, "f: unexpected characters after the number\n"},
      {REASON_OUT_OF_RANGE, "f: the value is out of range\n"},
      {REASON_NOT_A_BOOL, "f: the value is not true or false (or yes/no, on/off, 1/0)\n"},
      {REASON_UNKNOWN_KEYWORD, "f: unknown type: expected int, double, string or bool\n"},
      {REASON_UNDECLARED_NAME, "f: unknown setting\n"},
      {REASON_SET_TWICE, "f: the setting is set twice\n"},
      {REASON_WRONG_TYPE, "f: the type is not the declared one\n"},
  };
  for (const auto& c : cases) {
    // The code is READ_PARSE_ERROR for each row, yet the words differ: a reason that is set picks
    // the wording, whatever the code. Asking for the line adds nothing here, as its text is empty.
    EXPECT_EQ(WordFault("f", FaultOf(READ_PARSE_ERROR, c.reason, {}), true), c.expected)
        << c.reason;
  }
}

// A line of the file with one character of interest at column 11, after "int Name ".
std::string WordedValue(const std::string& value) {
  // "int Name " is 9 bytes, so the value starts at byte 10 and 10 + value.size() is the '!' after
  // it. The caret under that mark shows how many columns the value took on screen.
  return WordFault(
      "f",
      FaultOf(READ_BAD_VALUE, REASON_NOT_A_NUMBER,
              {1, "int Name " + value + "!", 10 + value.size(), "int", "Name", value + "!"}),
      true);
}

TEST(FaultWordingTest, ControlBytesAreShownEscaped) {
  // The run starts at 0 to cover the zero byte too; 0x7F lies outside it and has its own check
  // below.
  for (int byte = 0; byte < 0x20; ++byte) {
    // Three bytes have short escapes, and the others get two upper-case hex digits: 0x1B splits
    // into 1 and 0xB and gives \x1B. The std::string around the prefix makes + join text; on a
    // bare literal it would add the digit to a pointer.
    const std::string shown = byte == '\t'   ? "\\t"
                              : byte == '\r' ? "\\r"
                              : byte == '\n' ? "\\n"
                                             : std::string("\\x") + "0123456789ABCDEF"[byte >> 4] +
                                                   "0123456789ABCDEF"[byte & 0xF];
    // The 9 columns of "int Name " and the width of the escape stand before the '!': a tab shown
    // as \t gives 11 spaces, an escape such as \x1B gives 13. The two-space indent is added
    // separately.
    const std::string caret(9 + shown.size(), ' ');
    // Building the string from a count and a character keeps the zero byte, which a conversion
    // from a C string would lose.
    EXPECT_EQ(WordedValue(std::string(1, static_cast<char>(byte))),
              "f:1:11: Name takes an integer, not \"" + shown + "!\"\n  int Name " + shown +
                  "!\n  " + caret + "^\n")
        << byte;
  }
  EXPECT_EQ(WordedValue("\x7F"),
            "f:1:11: Name takes an integer, not \"\\x7F!\"\n"
            "  int Name \\x7F!\n"
            "               ^\n");
}

TEST(FaultWordingTest, C1ControlsAndInvalidUtf8AreShownByteByByteAndValidUtf8AsItIs) {
  // Where the two texts are equal the character is printed unchanged; in the other rows each byte
  // becomes a four-column escape, even if the bytes are valid UTF-8, as for U+202E. The '!' that
  // WordedValue appends is no continuation byte, so the cut-short sequences stay incomplete.
  const struct {
    std::string value, shown;
  } cases[] = {
      {"\xC2\x80", "\\xC2\\x80"},                   // U+0080, the first C1 control
      {"\xC2\x9B", "\\xC2\\x9B"},                   // U+009B, the control sequence introducer
      {"\xC2\x9F", "\\xC2\\x9F"},                   // U+009F, the last
      {"\xC2\xA0", "\xC2\xA0"},                     // U+00A0, the first after them, shown
      {"\xC3\xA9", "\xC3\xA9"},                     // é
      {"\xE2\x82\xAC", "\xE2\x82\xAC"},             // €
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},     // a character of four bytes
      {"\x80", "\\x80"},                            // a continuation byte alone
      {"\xC3", "\\xC3"},                            // a lead byte without its continuation
      {"\xC0\xAF", "\\xC0\\xAF"},                   // an overlong form of '/'
      {"\xE0\x80\xAF", R"(\xE0\x80\xAF)"},          // another overlong form
      {"\xED\xA0\x80", R"(\xED\xA0\x80)"},          // a surrogate
      {"\xF4\x90\x80\x80", R"(\xF4\x90\x80\x80)"},  // past U+10FFFF
      {"\xFF", "\\xFF"},
      {"\xE2\x82", "\\xE2\\x82"},  // cut short
      // The bidirectional controls, which would reorder what a reader sees, and their
      // neighbours, which are shown.
      {"\xE2\x80\xA9", "\xE2\x80\xA9"},        // U+2029, shown
      {"\xE2\x80\xAA", R"(\xE2\x80\xAA)"},     // U+202A, left-to-right embedding
      {"\xE2\x80\xAE", R"(\xE2\x80\xAE)"},     // U+202E, right-to-left override
      {"\xE2\x80\xAF", "\xE2\x80\xAF"},        // U+202F, shown
      {"\xE2\x81\xA5", "\xE2\x81\xA5"},        // U+2065, shown
      {"\xE2\x81\xA6", R"(\xE2\x81\xA6)"},     // U+2066, left-to-right isolate
      {"\xE2\x81\xA9", R"(\xE2\x81\xA9)"},     // U+2069, pop directional isolate
      {"\xE2\x81\xAA", "\xE2\x81\xAA"},        // U+206A, shown
  };
  for (const auto& c : cases) {
    // A valid character takes one column, an escape as many as it shows.
    const std::size_t columns = c.shown == c.value ? 1 : c.shown.size();
    // The location counts bytes and the caret counts columns. The three bytes of the euro sign
    // give position 13 but put the caret after 9 + 1 columns; a lone 0x80 gives position 11 but
    // puts it after 9 + 4.
    EXPECT_EQ(WordedValue(c.value), "f:1:" + std::to_string(10 + c.value.size()) +
                                        ": Name takes an integer, not \"" + c.shown +
                                        "!\"\n  int Name " + c.shown + "!\n  " +
                                        std::string(9 + columns, ' ') + "^\n")
        << c.shown;
  }
}

TEST(FaultWordingTest, ABackslashStaysABackslashAndTheSourceIsEscaped) {
  // The doubled backslash is one character in the line, so the name is five plain characters: a, a
  // backslash, x, 1 and B. They must come out unchanged, without the backslash being doubled.
  ZELReadFailure fault = FaultOf(READ_UNDECLARED_NAME, REASON_UNDECLARED_NAME,
                                 {2, "int a\\x1B 1", 5, "int", "a\\x1B", "1"});
  // The source name holds a real escape byte, which with "[2J" would clear many terminals, and
  // U+0085, a C1 control in valid UTF-8. Both are escaped, while the backslash before the f stays
  // single.
  EXPECT_EQ(WordFault("dir\x1B[2J\\f\xC2\x85.cfg", fault, true),
            "dir\\x1B[2J\\f\\xC2\\x85.cfg:2:5: unknown setting \"a\\x1B\"\n"
            "  int a\\x1B 1\n"
            "      ^\n");
}

TEST(FaultWordingTest, CaretCountsAMultiByteCharacterAsOneColumn) {
  // "Größe" is 7 bytes and 5 columns; the value starts at byte 13.
  const ZELReadFailure fault = FaultOf(READ_BAD_VALUE, REASON_NOT_A_NUMBER,
                                       {1,
                                        "int Gr\xC3\xB6\xC3\x9F"
                                        "e x",
                                        13, "int",
                                        "Gr\xC3\xB6\xC3\x9F"
                                        "e",
                                        "x"});
  // Ten columns precede the x, as the two letters of two bytes count once each, so with the indent
  // the caret follows 12 spaces; the location still says byte 13. The literals are split before
  // the e because it is a hex digit and would be read into the \x9F escape.
  EXPECT_EQ(WordFault("f", fault, true),
            "f:1:13: Gr\xC3\xB6\xC3\x9F"
            "e takes an integer, not \"x\"\n"
            "  int Gr\xC3\xB6\xC3\x9F"
            "e x\n"
            "            ^\n");
}

TEST(FaultWordingTest, CaretAfterTheLastCharacterPointsPastTheLine) {
  const ZELReadFailure fault =
      FaultOf(READ_PARSE_ERROR, REASON_MISSING_VALUE, {1, "int \tJobs", 10, "int", "Jobs", ""});
  EXPECT_EQ(WordFault("f", fault, true),
            "f:1:10: Jobs has no value\n"
            "  int \\tJobs\n"
            "            ^\n");
}

TEST(FaultWordingTest, LongTokensAreShortenedToFortyColumns) {
  // One column over the limit. The three dots count toward the 40, so 37 letters remain in front
  // of them.
  const std::string name(41, 'n');
  ZELReadFailure fault =
      FaultOf(READ_UNDECLARED_NAME, REASON_UNDECLARED_NAME, {0, "", 0, "int", name, "1"});
  EXPECT_EQ(WordFault("f", fault, false),
            "f: unknown setting \"" + std::string(37, 'n') + "...\"\n");
  fault.name = std::string(40, 'n');
  // Exactly 40 columns fit and nothing is cut; shortening at 40 instead of above it would fail
  // here.
  EXPECT_EQ(WordFault("f", fault, false), "f: unknown setting \"" + fault.name + "\"\n");
  // Escapes count as the columns they show, and are never cut in two.
  fault.name = std::string(34, 'n') + "\x01\x02";
  // The name takes 34 + 4 + 4 = 42 columns. Beside the dots there is room for 37, and the first
  // escape would end at 38, so it is dropped whole and the result is 37 columns wide, not 40.
  EXPECT_EQ(WordFault("f", fault, false),
            "f: unknown setting \"" + std::string(34, 'n') + "...\"\n");
  // This name is 46 bytes but 41 columns. The first é fills column 37 and keeps both its bytes; a
  // cut after 37 bytes would have split it and left invalid UTF-8.
  fault.name = std::string(36, 'n') + "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9";
  EXPECT_EQ(WordFault("f", fault, false),
            "f: unknown setting \"" + std::string(36, 'n') + "\xC3\xA9...\"\n");
}

// A line of width columns of 'a', with the fault at column.
std::string WordedLongLine(std::size_t width, std::size_t column) {
  // With type, name and value empty the message stays in its short form and quotes nothing from
  // the long line, so the expected texts differ just in position, window and caret.
  return WordFault("f",
                   FaultOf(READ_PARSE_ERROR, REASON_TEXT_AFTER_VALUE,
                           {1, std::string(width, 'a'), column, "", "", ""}),
                   true);
}

// The 120 columns include the dots: 117 + 3 with one cut, 3 + 114 + 3 with two. For column 500 the
// window starts 57 columns earlier, at 443, so the caret follows the three dots and 57 letters.
// Column 1001 has no letter of its own, and its caret comes after all 120 shown columns.
TEST(FaultWordingTest, LongLinesAreShownAsAWindowAroundTheColumn) {
  // 120 columns are shown whole.
  EXPECT_EQ(WordedLongLine(120, 120), "f:1:120: unexpected text after the value\n  " +
                                          std::string(120, 'a') + "\n  " + std::string(119, ' ') +
                                          "^\n");
  // Cut at the end only, near the start.
  EXPECT_EQ(WordedLongLine(1000, 5), "f:1:5: unexpected text after the value\n  " +
                                         std::string(117, 'a') + "...\n  " + std::string(4, ' ') +
                                         "^\n");
  // Cut at both ends, the caret in the middle.
  EXPECT_EQ(WordedLongLine(1000, 500), "f:1:500: unexpected text after the value\n  ..." +
                                           std::string(114, 'a') + "...\n  " +
                                           std::string(3 + 57, ' ') + "^\n");
  // Cut at the start only, near the end; the caret may stand just past the line.
  EXPECT_EQ(WordedLongLine(1000, 1001), "f:1:1001: unexpected text after the value\n  ..." +
                                            std::string(117, 'a') + "\n  " + std::string(120, ' ') +
                                            "^\n");
}

TEST(FaultWordingTest, AWindowCountsEscapesAndNeverCutsOne) {
  // 300 tabs take 600 columns; the fault is at the 100th tab, at column 198. A window of 114
  // columns from column 141 holds the 56 tabs from column 142 on, whole.
  const std::string line(300, '\t');
  // Counting columns from 0, the window spans 141 to 254 and each tab starts at an even column.
  // The tab at 140 would lose its first half and the one at 254 its second, so both are left out;
  // columns 142 to 253 remain, which is 112 columns or 56 tabs.
  std::string tabs;
  for (int i = 0; i < 56; ++i) {
    tabs += "\\t";
  }
  // The 100 is a byte position, and a tab is one byte, so it names the 100th tab. The 99 tabs
  // before it take two columns each, which gives column 198 counted from 0.
  const std::string worded = WordFault(
      "f", FaultOf(READ_PARSE_ERROR, REASON_TEXT_AFTER_VALUE, {1, line, 100, "", "", ""}), true);
  // The caret is measured from the first tab shown, not from the window's start: 198 - 142 = 56
  // columns, plus three for the dots. Measuring from 141 would put it one column too far right, on
  // the second half of the escape.
  EXPECT_EQ(worded, "f:1:100: unexpected text after the value\n  ..." + tabs + "...\n  " +
                        std::string(3 + 56, ' ') + "^\n");
}

}  // namespace
