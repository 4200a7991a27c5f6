// SPDX-License-Identifier: MIT
// The text of a time stamp's time at the ends of the years of four digits, for times beyond
// what the system clock holds on every platform: the nearest time the text can show, in UTC
// and in zones east and west of it.
#include "zeltimestamptext.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "scoped_state.h"

namespace zel::zellib::internal {
namespace {

// 0000-01-01T00:00:00Z and 9999-12-31T23:59:59Z in seconds since 1970.
constexpr long long kFirstSecond = -62167219200LL;
constexpr long long kLastSecond = 253402300799LL;

TEST(StampTimeTextTest, TimesBeyondTheYearsOfFourDigitsAreHeldAtTheirEnds) {
  struct Case {
    const char* zoneSetting;  // TZ
    ZEL_TIME_ZONE zone;
    StampTime time;
    const char* expected;
  };
  const Case cases[] = {
      {"UTC0", TIME_ZONE_UTC, {kFirstSecond, 0}, "0000-01-01T00:00:00.000Z"},
      {"UTC0", TIME_ZONE_UTC, {kFirstSecond - 1, 999}, "0000-01-01T00:00:00.000Z"},
      {"UTC0", TIME_ZONE_UTC, {LLONG_MIN, 0}, "0000-01-01T00:00:00.000Z"},
      {"UTC0", TIME_ZONE_UTC, {kLastSecond, 999}, "9999-12-31T23:59:59.999Z"},
      {"UTC0", TIME_ZONE_UTC, {kLastSecond + 1, 0}, "9999-12-31T23:59:59.999Z"},
      {"UTC0", TIME_ZONE_UTC, {LLONG_MAX, 0}, "9999-12-31T23:59:59.999Z"},
      // The years are those of the zone shown: an hour east of UTC, the first second of year
      // 0000 is in it and the last of 9999 is not; an hour west, the other way round.
      {"<+01>-1", TIME_ZONE_LOCAL, {kFirstSecond, 0}, "0000-01-01T01:00:00.000+01:00"},
      {"<+01>-1", TIME_ZONE_LOCAL, {kLastSecond - 3600, 5}, "9999-12-31T23:59:59.005+01:00"},
      {"<+01>-1", TIME_ZONE_LOCAL, {kLastSecond - 3599, 5}, "9999-12-31T23:59:59.999+01:00"},
      {"<-01>1", TIME_ZONE_LOCAL, {kFirstSecond + 3599, 5}, "0000-01-01T00:00:00.000-01:00"},
      {"<-01>1", TIME_ZONE_LOCAL, {kFirstSecond + 3600, 5}, "0000-01-01T00:00:00.005-01:00"},
      {"<-01>1", TIME_ZONE_LOCAL, {kLastSecond, 999}, "9999-12-31T22:59:59.999-01:00"},
      {"<-004430>0:44:30", TIME_ZONE_LOCAL, {LLONG_MIN, 0}, "0000-01-01T00:00:00.000-00:44:30"},
      {"<-004430>0:44:30", TIME_ZONE_LOCAL, {LLONG_MAX, 0}, "9999-12-31T23:59:59.999-00:44:30"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(::testing::Message() << test.zoneSetting << " " << test.time.seconds);
    const zel::testing::TimeZone zone(test.zoneSetting);
    std::string out = "|";
    AppendStampTime(out, test.time, test.zone);
    EXPECT_EQ(out, std::string("|") + test.expected);
  }
}

}  // namespace
}  // namespace zel::zellib::internal
