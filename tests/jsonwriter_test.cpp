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

// Whatever bytes a string holds, the result is valid JSON text and printable: the library's
// escaper writes every unsafe byte as \xNN (a C1 or bidirectional control and invalid UTF-8
// never reach the text raw), and JSON escapes the quotes and backslashes, the escapes' own
// included.
TEST(JsonWriterTest, StringsAreEscapedIntoValidPrintableJson) {
  const StringCase cases[] = {
      {"plain", "abc 1.5", "\"abc 1.5\""},
      {"empty", "", "\"\""},
      {"quote and backslash", "a\"b\\c", "\"a\\\"b\\\\c\""},
      {"control bytes", std::string("\x00\t\n\x1b\x1f\x7f", 6),
       R"("\\x00\\t\\n\\x1B\\x1F\\x7F")"},
      {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
       "\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\""},
      {"C1 control and highest sequence", "\xC2\x9B\xF4\x8F\xBF\xBF",
       R"("\\xC2\\x9B)" "\xF4\x8F\xBF\xBF\""},
      {"right-to-left override and isolate", "a\xE2\x80\xAE" "b\xE2\x81\xA7",
       R"("a\\xE2\\x80\\xAEb\\xE2\\x81\\xA7")"},
      {"lone C1 byte", "a\x9Bz", R"("a\\x9Bz")"},
      {"overlong two bytes", "\xC0\xAF", R"("\\xC0\\xAF")"},
      {"surrogate", "\xED\xA0\x80", R"("\\xED\\xA0\\x80")"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", R"("\\xF4\\x90\\x80\\x80")"},
      {"cut off at the end", "x\xE2\x82", R"("x\\xE2\\x82")"},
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
