// SPDX-License-Identifier: MIT
#include "jsonwriter.h"

#include <gtest/gtest.h>

#include <string>

namespace zel::zelcheck {
namespace {

struct StringCase {
  const char* name;
  std::string text;
  std::string json;
};

// Whatever bytes a string holds, the result is valid JSON text: well-formed UTF-8 passes as
// it is, every other byte becomes U+FFFD, control bytes and DEL become \u00XX.
TEST(JsonWriterTest, StringsAreEscapedIntoValidJson) {
  const StringCase cases[] = {
      {"plain", "abc 1.5", "\"abc 1.5\""},
      {"empty", "", "\"\""},
      {"quote and backslash", "a\"b\\c", "\"a\\\"b\\\\c\""},
      {"control bytes", std::string("\x00\t\n\x1b\x1f\x7f", 6),
       "\"\\u0000\\u0009\\u000A\\u001B\\u001F\\u007F\""},
      {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
       "\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\""},
      {"lowest and highest sequences", "\xC2\x80\xF4\x8F\xBF\xBF", "\"\xC2\x80\xF4\x8F\xBF\xBF\""},
      {"lone continuation byte", "a\x80z", "\"a\\ufffdz\""},
      {"overlong two bytes", "\xC0\xAF", "\"\\ufffd\\ufffd\""},
      {"overlong three bytes", "\xE0\x80\xAF", "\"\\ufffd\\ufffd\\ufffd\""},
      {"surrogate", "\xED\xA0\x80", "\"\\ufffd\\ufffd\\ufffd\""},
      {"past U+10FFFF", "\xF4\x90\x80\x80", "\"\\ufffd\\ufffd\\ufffd\\ufffd\""},
      {"lead byte F5", "\xF5", "\"\\ufffd\""},
      {"cut off at the end", "x\xE2\x82", "\"x\\ufffd\\ufffd\""},
      {"cut off by an ASCII byte", "\xE2\x82z", "\"\\ufffd\\ufffdz\""},
  };
  for (const StringCase& c : cases) {
    EXPECT_EQ(JsonString(c.text), c.json) << c.name;
  }
}

TEST(JsonWriterTest, EmptyArray) {
  JsonWriter writer;
  writer.EndArray();
  EXPECT_EQ(writer.Take(), "[]\n");
  EXPECT_EQ(writer.Take(), "");
}

// The text is handed out as it is written: each Take gives what came since the last, and the
// pieces make the whole array.
TEST(JsonWriterTest, ArrayHoldsOneObjectALineWithKeysInOrder) {
  JsonWriter writer;
  writer.BeginObject();
  writer.AddString("file", "a \"b\"");
  writer.AddNumber("line", 12);
  EXPECT_EQ(writer.Take(), "[\n  {\"file\": \"a \\\"b\\\"\", \"line\": 12");
  writer.BeginObject();
  writer.AddNumber("line", 0);
  writer.AddString("message", "");
  EXPECT_EQ(writer.Take(), "},\n  {\"line\": 0, \"message\": \"\"");
  writer.EndArray();
  EXPECT_EQ(writer.Take(), "}\n]\n");
}

}  // namespace
}  // namespace zel::zelcheck
