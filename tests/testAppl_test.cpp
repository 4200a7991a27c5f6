// SPDX-License-Identifier: MIT
#include "testAppl.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "scoped_state.h"
#include "stdout_capture.h"
#include "temp_dir.h"

namespace zel::testappl {
namespace {

// Checks the usage line built from a program name, then runs whole TestAppl objects against
// configuration files written to a temporary directory. The fixture makes that directory current,
// so the relative names test.config and proj.cfg resolve inside it. Each run test writes its files
// first, builds the object, and starts capturing just before Run, so the compared text is the
// output of Run alone. A failed read still ends with the finish line but turns the result from 0
// into 2.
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


// Runs the application object in a fresh temporary working directory.
class TestApplTest : public ::testing::Test {
 protected:
  static constexpr char kBanner[] = "  TestApplication 1.0.0 BETA 2004 - 2006\n";
  static constexpr char kStarted[] = "INFO: TestApplication   Test program started.\n";
  static constexpr char kFinished[] = "INFO: TestApplication   Test program finished.\n";

  zel::testing::TempDir dir;
  // Must stay declared after dir: members are initialised in declaration order, and this one takes
  // its path from dir.
  zel::testing::WorkingDirectory cwd{dir.Path()};
};

TEST_F(TestApplTest, SuccessfulRunPrintsTheSevenLinesAndReturnsZero) {
  dir.Write("test.config", "# main configuration\nint IntValue1 5\nstring StringValue1 hello\n");
  dir.Write("proj.cfg", "double DoubleValue2 2.5\nint IntValue1 7\n");
  TestAppl appl("proj.cfg");

  zel::testing::StdoutCapture capture;
  EXPECT_EQ(appl.Run(), 0);
  // IntValue1 is 5 in test.config and 7 in proj.cfg, and only the project value is reported.
  EXPECT_EQ(capture.Text(),
            std::string(kBanner) + kStarted +
                "INFO: TestApplication  Parameter IntValue1 from file proj.cfg: 7\n"
                "INFO: TestApplication  Parameter StringValue1 from file test.config: hello\n"
                "INFO: TestApplication  Parameter DoubleValue2 from file proj.cfg: 2.5\n"
                "INFO: TestImplementation Hello world.\n" +
                kFinished);
}

TEST_F(TestApplTest, FailedConfigurationReadSkipsTheImplementationStepAndReturnsTwo) {
  const struct {
    const char* description;
    const char* mainConfig;  // null: no such file
    const char* projectConfig;
    std::string errorLine;
  } cases[] = {
      {"main file missing", nullptr, "int IntValue1 7\n",
       "ERROR: ZELModuleConfigReader  File test.config not found\n"},
      {"project file missing", "int IntValue1 5\n", nullptr,
       "ERROR: ZELModuleConfigReader  File proj.cfg not found\n"},
      {"project file malformed", "int IntValue1 5\n", "int IntValue3 three\n",
       "ERROR: ZELModuleConfigReader Wrong parameter value: File proj.cfg. Parameter name "
       "`IntValue3` Value `three` is not integer.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    // All rows share one directory, so both files go first; otherwise a row that expects an absent
    // file would find the previous row's copy. Removing a file that does not exist is no error
    // here.
    std::filesystem::remove(dir.File("test.config"));
    std::filesystem::remove(dir.File("proj.cfg"));
    if (c.mainConfig != nullptr) {
      dir.Write("test.config", c.mainConfig);
    }
    if (c.projectConfig != nullptr) {
      dir.Write("proj.cfg", c.projectConfig);
    }
    TestAppl appl("proj.cfg");

    zel::testing::StdoutCapture capture;
    // An absent file and a malformed one give the same result 2; only the error line tells the
    // rows apart.
    EXPECT_EQ(appl.Run(), 2);
    EXPECT_EQ(capture.Text(), std::string(kBanner) + kStarted + c.errorLine + kFinished);
  }
}

}  // namespace
}  // namespace zel::testappl
