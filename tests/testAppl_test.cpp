#include "testAppl.h"

#include <gtest/gtest.h>

#include <string>

namespace zel::testappl {
namespace {

TEST(UsageLineTest, ShowsTheProgramNameExactlyAsGiven) {
  struct Case {
    const char* programName;
    std::string expected;
  };
  const Case cases[] = {
      {"testappl", "Usage: testappl <project.config>\n"},
      {"./build/testappl", "Usage: ./build/testappl <project.config>\n"},
      {"/usr/local/bin/testappl", "Usage: /usr/local/bin/testappl <project.config>\n"},
      {"my testappl", "Usage: my testappl <project.config>\n"},
      {"", "Usage:  <project.config>\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.programName);
    EXPECT_EQ(UsageLine(c.programName), c.expected);
  }
}

TEST(UsageLineTest, NullProgramNameIsShownAsTestappl) {
  EXPECT_EQ(UsageLine(nullptr), "Usage: testappl <project.config>\n");
}

}  // namespace
}  // namespace zel::testappl
