// SPDX-License-Identifier: MIT
#include "zelvaluerules.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "forgiving_name.h"

namespace zel::zellib::internal {
namespace {

using zel::testing::ForgivingReaderSetsName;

// The rule is the reader's: a name the rule lets through is one the reader sets, and the
// other way round.
TEST(ValueRulesTest, NameRuleIsWhatTheForgivingReaderReadsAsAName) {
  const struct {
    // A std::string, not a char pointer, so that the case with a NUL inside keeps its 8 bytes (3 +
    // 1 + 4); a pointer would end it at "nul".
    std::string name;
    bool holds;
  } cases[] = {
      {"Jobs", true},
      {"a#b", true},
      {"a=b", true},
      {"\"quoted\"", true},
      {"'", true},
      {"na\xC3\xAFve", true},
      {std::string("nul\0byte", 8), true},
      {"\x01\x7F\xFF", true},
      {"", false},
      {"#x", false},
      {"a b", false},
      {"tab\there", false},
      {"line\nfeed", false},
      {"cr\r", false},
      {"\v", false},
      {"\f", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CanHoldName(c.name), c.holds);
    EXPECT_EQ(ForgivingReaderSetsName(c.name), c.holds);
  }
}

// Each finite double's text reads back to the very same bits, -0 included.
TEST(ValueRulesTest, DoubleTextIsTheFewestDigitsThatReadBack) {
  constexpr double kLeastSubnormal = std::numeric_limits<double>::denorm_min();
  // For a floating type min() is the smallest positive normal value, not the most negative one;
  // the table tests both sides of that border.
  constexpr double kLeastNormal = std::numeric_limits<double>::min();
  // Multiples of the least subnormal (about 4.94e-324) need few digits: 5e-324 already rounds to
  // one step, but three steps need 1.5e-323, as 1e-323 reads back as two and 2e-323 as four.
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {30.0, "30"},
      {100000.0, "100000"},
      {1e6, "1e+06"},
      {0.1, "0.1"},
      {1e-7, "1e-07"},
      {-0.0, "-0"},
      {kLeastSubnormal, "5e-324"},
      {-kLeastSubnormal, "-5e-324"},
      {3 * kLeastSubnormal, "1.5e-323"},
      {kLeastNormal - kLeastSubnormal, "2.225073858507201e-308"},
      {kLeastNormal, "2.2250738585072014e-308"},
      {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_TRUE(CanHoldDouble(c.value));
    const std::string text = DoubleText(c.value);
    EXPECT_EQ(text, c.text);
    double back = 1.0;
    std::size_t at = 99;
    ASSERT_EQ(ReadStrictDouble(text, back, at), REASON_NONE);
    // Compares bytes because == takes 0.0 and -0.0 for equal and would miss a lost sign.
    EXPECT_EQ(std::memcmp(&back, &c.value, sizeof back), 0);
  }
}

TEST(ValueRulesTest, DoubleThatIsNotFiniteIsNamedAndCannotBeHeld) {
  // The sign is kept for infinity and dropped for NaN, so both NaN cases expect "nan".
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
      {std::numeric_limits<double>::quiet_NaN(), "nan"},
      {-std::numeric_limits<double>::quiet_NaN(), "nan"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_FALSE(CanHoldDouble(c.value));
    EXPECT_EQ(DoubleText(c.value), c.text);
    double back = 1.0;
    std::size_t at = 0;
    // The strict reader must refuse the very words DoubleText writes for these values, and leave
    // the 1.0 in back.
    EXPECT_EQ(ReadStrictDouble(DoubleText(c.value), back, at), REASON_NOT_A_NUMBER);
    EXPECT_EQ(back, 1.0);
  }
}

// What a strict number token is refused for, and where the fault starts.
TEST(ValueRulesTest, StrictNumbersTellWhatIsWrong) {
  // One token can fare differently in the two readers: in 1e999 the integer reader stops at the e,
  // offset 1, while the double reader takes the whole token and finds it too large; 1e-999 is too
  // small for a double, yet is accepted.
  const struct {
    std::string_view token;
    READ_REASON integerReason;
    READ_REASON doubleReason;
    std::size_t at;  // of a trailing character, for both
  } cases[] = {
      {"-2147483648", REASON_NONE, REASON_NONE, 0},
      {"2147483648", REASON_OUT_OF_RANGE, REASON_NONE, 0},
      {"1e999", REASON_TRAILING_CHARACTERS, REASON_OUT_OF_RANGE, 1},
      {"1e-999", REASON_TRAILING_CHARACTERS, REASON_NONE, 1},
      {"4x", REASON_TRAILING_CHARACTERS, REASON_TRAILING_CHARACTERS, 1},
      {"+", REASON_NOT_A_NUMBER, REASON_NOT_A_NUMBER, 0},
      {" 4", REASON_NOT_A_NUMBER, REASON_NOT_A_NUMBER, 0},
      {"", REASON_NOT_A_NUMBER, REASON_NOT_A_NUMBER, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.token));
    int integer = 7;
    // 99 is an offset no token here reaches, so the check shows that at is set to 0 on success and
    // on faults other than trailing characters.
    std::size_t at = 99;
    EXPECT_EQ(ReadStrictInteger(c.token, integer, at), c.integerReason);
    EXPECT_EQ(at, c.integerReason == REASON_TRAILING_CHARACTERS ? c.at : 0);
    if (c.integerReason != REASON_NONE) {
      EXPECT_EQ(integer, 7);
    }
    double number = 7.0;
    // Set again, or the integer reader's offset could pass for the double reader's.
    at = 99;
    EXPECT_EQ(ReadStrictDouble(c.token, number, at), c.doubleReason);
    EXPECT_EQ(at, c.doubleReason == REASON_TRAILING_CHARACTERS ? c.at : 0);
    if (c.doubleReason != REASON_NONE) {
      EXPECT_EQ(number, 7.0);
    }
  }
  int least = 0;
  std::size_t at = 0;
  // The least int has no positive counterpart, so code that negated it to write its digits would
  // overflow.
  ASSERT_EQ(ReadStrictInteger(IntegerText(std::numeric_limits<int>::min()), least, at),
            REASON_NONE);
  EXPECT_EQ(least, std::numeric_limits<int>::min());
}

// Every one-byte string and a few longer ones: quoted where a bare token would not read back,
// and read back by the quoted-value reading unless it holds a line feed.
TEST(ValueRulesTest, StringTextReadsBackUnlessItHoldsALineFeed) {
  // Inside quotes, a quote and a backslash each gain a backslash, so the "say" case grows from 10
  // bytes to 15: three escapes and two enclosing quotes.
  const struct {
    std::string value;
    std::string text;
  } cases[] = {
      {"plain", "plain"},
      {"a=b'", "a=b'"},
      {"", "\"\""},
      {"my files", "\"my files\""},
      {"say \"hi\" \\", "\"say \\\"hi\\\" \\\\\""},
      {"#1", "\"#1\""},
      {"x\x7F", "\"x\x7F\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(StringText(c.value), c.text);
  }
  // An int counter, since an unsigned char would wrap to 0 after 255 and the loop would not end.
  for (int byte = 0; byte < 256; ++byte) {
    const std::string value(1, static_cast<char>(byte));
    SCOPED_TRACE(byte);
    const std::string text = StringText(value);
    EXPECT_EQ(CanHoldString(value), byte != '\n');
    if (text == value) {
      continue;  // a bare token, read back by the reader in the settings' round trip
    }
    std::string back;
    ASSERT_TRUE(UnquoteValue(text, back));
    EXPECT_EQ(back, value);
  }
}

}  // namespace
}  // namespace zel::zellib::internal
