// SPDX-License-Identifier: MIT
// The time stamp sink: the pattern's fields, UTC and local time with their offsets, the
// milliseconds, and the message handed on with only its line changed, through a set clock.
#include "zeltimestampsink.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <ratio>
#include <regex>
#include <string>
#include <type_traits>
#include <vector>

#include "scoped_state.h"
#include "stdout_capture.h"
#include "table_modules.h"
#include "zelforwardsink.h"
#include "zelmessage.h"
#include "zelsubmodule.h"

namespace zel::zellib {
namespace {

using zel::testing::TableMainModule;
using zel::testing::TableModule;
using zel::testing::TimeZone;
using std::chrono::milliseconds;
using std::chrono::system_clock;

// 2026-12-18T03:40:12.345Z
const system_clock::time_point kWhen{milliseconds{1797565212345}};

struct Tree {
  TableMainModule root{"Root", {{1, "Root one.\n"}}};
  ZELSubModule sub{&root};
  TableModule leaf{"Leaf", &sub, {{1, "Leaf one.\n"}}};
};

// Collects the lines the time stamp sink hands on.
struct Lines {
  ZELForwardSink sink{[this](const ZELMessage& message) { lines.push_back(message.line); }};
  std::vector<std::string> lines;
};

TEST(ZELTimestampSinkTest, PatternFieldsMakeThePrefix) {
  struct Case {
    const char* pattern;
    std::string expected;  // the leaf's warning
  };
  const Case cases[] = {
      {"%t ", "2026-12-18T03:40:12.345Z WARNING: Leaf Leaf one.\n"},
      {"%t [%k] %o: ", "2026-12-18T03:40:12.345Z [WARNING] Leaf: WARNING: Leaf Leaf one.\n"},
      {"", "WARNING: Leaf Leaf one.\n"},
      // A percent sign before any other character, or at the end, stays as it is.
      {"%%t %x %", "%t %x %WARNING: Leaf Leaf one.\n"},
      {"%%%k|", "%WARNING|WARNING: Leaf Leaf one.\n"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.pattern);
    Tree tree;
    Lines received;
    ZELTimestampSink stamps(received.sink, TIME_ZONE_UTC, test.pattern, [] { return kWhen; });
    ASSERT_TRUE(tree.root.SetMessageSink(&stamps));
    EXPECT_EQ(tree.leaf.WarningMessage(1), 0);
    EXPECT_EQ(received.lines, std::vector<std::string>{test.expected});
  }
}

TEST(ZELTimestampSinkTest, EveryKindAndTheOriginatorAreNamed) {
  Tree tree;
  Lines received;
  ZELTimestampSink stamps(received.sink, TIME_ZONE_UTC, "%k %o|", [] { return kWhen; });
  ASSERT_TRUE(tree.root.SetMessageSink(&stamps));
  tree.root.ShowBanner();
  tree.leaf.DebugMessage(1);
  tree.leaf.InfoMessage(1);
  tree.leaf.StrMessage(1);
  tree.leaf.WarningMessage(1);
  EXPECT_EQ(tree.leaf.ErrorMessage(1, "", &tree.root), 1);
  const std::vector<std::string> expected = {
      "BANNER Root|  Root 1.0.0 BETA 2004 - 2006\n",
      "DEBUG Leaf|DEBUG: Leaf Leaf one.\n",
      "INFO Leaf|INFO: Leaf Leaf one.\n",
      "PLAIN Leaf|Leaf one.\n",
      "WARNING Leaf|WARNING: Leaf Leaf one.\n",
      "ERROR Root|ERROR: Root Root one.\n",
  };
  EXPECT_EQ(received.lines, expected);
}

// Everything but the line reaches the receiver unchanged; the prefix goes once in front of a
// message that holds several line feeds.
TEST(ZELTimestampSinkTest, OnlyTheLineChanges) {
  Tree tree;
  bool called = false;
  ZELForwardSink check([&](const ZELMessage& message) {
    called = true;
    EXPECT_EQ(message.kind, MESSAGE_INFO);
    EXPECT_EQ(message.code, 1);
    EXPECT_EQ(message.moduleName, "Leaf");
    EXPECT_EQ(message.codeText, "Leaf one.\n");
    EXPECT_EQ(message.text, "more\n");
    EXPECT_EQ(message.line, "2026-12-18T03:40:12.345Z INFO: Leaf Leaf one.\n more\n");
    EXPECT_EQ(&message.root, &tree.root);
    EXPECT_EQ(&message.originator, &tree.leaf);
  });
  ZELTimestampSink stamps(check, TIME_ZONE_UTC, "%t ", [] { return kWhen; });
  ASSERT_TRUE(tree.root.SetMessageSink(&stamps));
  tree.leaf.InfoMessage(1, "more\n");
  EXPECT_TRUE(called);
}

TEST(ZELTimestampSinkTest, UtcAndLocalTimesWithMillisecondsAndOffsets) {
  struct Case {
    const char* zoneSetting;  // TZ
    ZEL_TIME_ZONE zone;
    system_clock::time_point when;
    const char* expected;
  };
  const Case cases[] = {
      {"<+01>-1", TIME_ZONE_UTC, kWhen, "2026-12-18T03:40:12.345Z"},
      {"UTC0", TIME_ZONE_UTC, system_clock::time_point{milliseconds{5}},
       "1970-01-01T00:00:00.005Z"},
      // Before 1970 the milliseconds still count forwards within their second.
      {"UTC0", TIME_ZONE_UTC, system_clock::time_point{milliseconds{-1}},
       "1969-12-31T23:59:59.999Z"},
      {"<+01>-1", TIME_ZONE_LOCAL, kWhen, "2026-12-18T04:40:12.345+01:00"},
      {"<-0330>3:30", TIME_ZONE_LOCAL, kWhen, "2026-12-18T00:10:12.345-03:30"},
      {"<+0545>-5:45", TIME_ZONE_LOCAL, kWhen, "2026-12-18T09:25:12.345+05:45"},
      {"UTC0", TIME_ZONE_LOCAL, kWhen, "2026-12-18T03:40:12.345+00:00"},
      // An offset with seconds is written with them: the stamp names the same instant.
      {"<-004430>0:44:30", TIME_ZONE_LOCAL, kWhen, "2026-12-18T02:55:42.345-00:44:30"},
      {"<+001530>-0:15:30", TIME_ZONE_LOCAL, kWhen, "2026-12-18T03:55:42.345+00:15:30"},
      // A zone outside the enumeration counts as UTC.
      {"<+01>-1", static_cast<ZEL_TIME_ZONE>(7), kWhen, "2026-12-18T03:40:12.345Z"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.expected);
    const TimeZone zone(test.zoneSetting);
    Tree tree;
    Lines received;
    const system_clock::time_point when = test.when;
    ZELTimestampSink stamps(received.sink, test.zone, "%t|", [when] { return when; });
    ASSERT_TRUE(tree.root.SetMessageSink(&stamps));
    tree.leaf.StrMessage(1);
    EXPECT_EQ(received.lines, std::vector<std::string>{std::string(test.expected) + "|Leaf one.\n"});
  }
}

// Liberia kept UTC-0:44:30 until 1972, in the time zone database as Africa/Monrovia.
TEST(ZELTimestampSinkTest, OffsetWithSecondsFromTheTimeZoneDatabase) {
  const char* directory = std::getenv("TZDIR");
  const std::string zoneFile =
      std::string(directory != nullptr ? directory : "/usr/share/zoneinfo") + "/Africa/Monrovia";
  if (!std::ifstream(zoneFile)) {
    GTEST_SKIP() << zoneFile << " is missing: install the time zone database (tzdata)";
  }
  const TimeZone zone("Africa/Monrovia");
  Tree tree;
  Lines received;
  // 1960-01-01T00:00:00Z
  const system_clock::time_point when{std::chrono::seconds{-315619200}};
  ZELTimestampSink stamps(received.sink, TIME_ZONE_LOCAL, "%t|", [when] { return when; });
  ASSERT_TRUE(tree.root.SetMessageSink(&stamps));
  tree.leaf.StrMessage(1);
  EXPECT_EQ(received.lines,
            std::vector<std::string>{"1959-12-31T23:15:30.000-00:44:30|Leaf one.\n"});
}

// The first and last times the clock holds are stamped without overflow. They lie in the years
// 1677 and 2262 where the clock counts nanoseconds (libstdc++), and beyond the years of four
// digits where it counts microseconds (libc++), held there at the first and last of them.
TEST(ZELTimestampSinkTest, FirstAndLastTimesOfTheClock) {
  using Period = system_clock::duration::period;
  constexpr bool kNanoseconds = std::is_same_v<Period, std::nano>;
  if (!kNanoseconds && !std::is_same_v<Period, std::micro>) {
    GTEST_SKIP() << "the system clock counts neither nanoseconds nor microseconds";
  }
  struct Case {
    system_clock::time_point when;
    ZEL_TIME_ZONE zone;
    const char* nanoseconds;
    const char* microseconds;
  };
  const Case cases[] = {
      {system_clock::time_point::min(), TIME_ZONE_UTC, "1677-09-21T00:12:43.145Z",
       "0000-01-01T00:00:00.000Z"},
      {system_clock::time_point::max(), TIME_ZONE_UTC, "2262-04-11T23:47:16.854Z",
       "9999-12-31T23:59:59.999Z"},
      {system_clock::time_point::min(), TIME_ZONE_LOCAL, "1677-09-20T23:28:13.145-00:44:30",
       "0000-01-01T00:00:00.000-00:44:30"},
      {system_clock::time_point::max(), TIME_ZONE_LOCAL, "2262-04-11T23:02:46.854-00:44:30",
       "9999-12-31T23:59:59.999-00:44:30"},
  };
  const TimeZone zone("<-004430>0:44:30");
  for (const Case& test : cases) {
    const std::string expected = kNanoseconds ? test.nanoseconds : test.microseconds;
    SCOPED_TRACE(expected);
    Tree tree;
    Lines received;
    const system_clock::time_point when = test.when;
    ZELTimestampSink stamps(received.sink, test.zone, "%t|", [when] { return when; });
    ASSERT_TRUE(tree.root.SetMessageSink(&stamps));
    tree.leaf.StrMessage(1);
    EXPECT_EQ(received.lines, std::vector<std::string>{expected + "|Leaf one.\n"});
  }
}

// Without a clock of its own, and with an empty one, the sink asks the system clock.
TEST(ZELTimestampSinkTest, SystemClockByDefault) {
  Tree tree;
  Lines received;
  ZELTimestampSink plain(received.sink, TIME_ZONE_UTC, "%t ");
  ZELTimestampSink empty(received.sink, TIME_ZONE_UTC, "%t ", ZELTimestampSink::Clock());
  const auto before = system_clock::now();
  for (ZELTimestampSink* sink : {&plain, &empty}) {
    ASSERT_TRUE(tree.root.SetMessageSink(sink));
    tree.leaf.StrMessage(1);
  }
  const auto after = system_clock::now();
  ASSERT_EQ(received.lines.size(), 2u);
  for (const std::string& line : received.lines) {
    std::smatch parts;
    ASSERT_TRUE(std::regex_match(
        line, parts,
        std::regex(R"((\d{4})-(\d\d)-(\d\d)T(\d\d):(\d\d):(\d\d)\.(\d{3})Z Leaf one\.\n)")))
        << line;
    std::tm fields{};
    fields.tm_year = std::stoi(parts[1]) - 1900;
    fields.tm_mon = std::stoi(parts[2]) - 1;
    fields.tm_mday = std::stoi(parts[3]);
    fields.tm_hour = std::stoi(parts[4]);
    fields.tm_min = std::stoi(parts[5]);
    fields.tm_sec = std::stoi(parts[6]);
    const system_clock::time_point stamp =
        system_clock::from_time_t(::timegm(&fields)) + milliseconds{std::stoi(parts[7])};
    EXPECT_LE(std::chrono::floor<milliseconds>(before), stamp);
    EXPECT_LE(stamp, after);
  }
}

}  // namespace
}  // namespace zel::zellib
