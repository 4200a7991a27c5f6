// SPDX-License-Identifier: MIT
#include "zelmainmodule.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "stdout_capture.h"

namespace zel::zellib {
namespace {

using zel::testing::StdoutCapture;

// The smallest program main module: an identity and a Run with nothing to do.
class IdentityModule : public ZELMainModule {
 public:
  IdentityModule(const std::string& name, int major, int minor, int revision, int firstYear,
                 int lastYear, ZEL_PROGRAM_VERSION_TYPE versionType)
      : ZELMainModule(name, major, minor, revision, firstYear, lastYear, versionType) {}

  // Run has to return a value but prints nothing, so any output captured from an IdentityModule
  // comes from the calls the test makes itself.
  int Run() override { return 0; }
};

// Keeps every line handed to PutMessage instead of printing it.
class RecordingMainModule : public IdentityModule {
 public:
  RecordingMainModule()
      : IdentityModule("TestApplication", 1, 0, 0, 2004, 2006, VERSION_BETA) {}

  // The base version is not called, so a line stored here does not reach standard output as well.
  void PutMessage(const std::string& line) const override { lines.push_back(line); }

  // Mutable because PutMessage is const and still has to append; the test that uses it even
  // declares the module const.
  mutable std::vector<std::string> lines;
};

// Runs like the start of the test program: the banner, then the start line.
class StartingModule : public IdentityModule {
 public:
  StartingModule() : IdentityModule("TestApplication", 1, 0, 0, 2004, 2006, VERSION_BETA) {}

  // Only code 3 gets a text of its own; every other code falls through to the base class. The text
  // brings its own two leading spaces and its line feed.
  std::string GetMessageText(int code) const override {
    return code == 3 ? "  Test program started.\n" : ZELMainModule::GetMessageText(code);
  }

  int Run() override {
    ShowBanner();
    // The extra text is empty, so the line ends with the line feed of the code text.
    InfoMessage(3, "", nullptr);
    return 0;
  }
};

// One row of the table: the fields from name to versionType are the constructor arguments in their
// order, and the last two are the exact texts expected for them.
struct IdentityCase {
  const char* description;
  std::string name;
  int major;
  int minor;
  int revision;
  int firstYear;
  int lastYear;
  ZEL_PROGRAM_VERSION_TYPE versionType;
  std::string banner;          // kind 0
  std::string identification;  // kind 1
};

// The parts are joined by single spaces, and a release drops the stage word together with its
// space. An empty name keeps the space after it, so that banner starts with three spaces: two of
// indent and one separator. The identification has neither indent, years nor line feed.
const IdentityCase kIdentityCases[] = {
    {"beta", "TestApplication", 1, 0, 0, 2004, 2006, VERSION_BETA,
     "  TestApplication 1.0.0 BETA 2004 - 2006\n", "TestApplication 1.0.0 BETA"},
    {"alpha", "TestApplication", 1, 0, 0, 2004, 2006, VERSION_ALPHA,
     "  TestApplication 1.0.0 ALPHA 2004 - 2006\n", "TestApplication 1.0.0 ALPHA"},
    {"release", "TestApplication", 1, 0, 0, 2004, 2006, VERSION_RELEASE,
     "  TestApplication 1.0.0 2004 - 2006\n", "TestApplication 1.0.0"},
    {"stage 3 renders as a release", "TestApplication", 1, 0, 0, 2004, 2006,
     static_cast<ZEL_PROGRAM_VERSION_TYPE>(3), "  TestApplication 1.0.0 2004 - 2006\n",
     "TestApplication 1.0.0"},
    {"stage -1 renders as a release", "TestApplication", 1, 0, 0, 2004, 2006,
     static_cast<ZEL_PROGRAM_VERSION_TYPE>(-1), "  TestApplication 1.0.0 2004 - 2006\n",
     "TestApplication 1.0.0"},
    {"equal years are both printed", "TestApplication", 1, 0, 0, 2006, 2006, VERSION_BETA,
     "  TestApplication 1.0.0 BETA 2006 - 2006\n", "TestApplication 1.0.0 BETA"},
    {"negative version part", "TestApplication", -1, 0, 0, 2004, 2006, VERSION_RELEASE,
     "  TestApplication -1.0.0 2004 - 2006\n", "TestApplication -1.0.0"},
    {"empty name", "", 1, 0, 0, 2004, 2006, VERSION_BETA, "   1.0.0 BETA 2004 - 2006\n",
     " 1.0.0 BETA"},
    {"every field distinct and multi-digit", "App", 12, 345, 6789, 1999, 2023, VERSION_ALPHA,
     "  App 12.345.6789 ALPHA 1999 - 2023\n", "App 12.345.6789 ALPHA"},
    {"negative years", "My App", 0, 0, 0, -5, -1, VERSION_RELEASE, "  My App 0.0.0 -5 - -1\n",
     "My App 0.0.0"},
};

// Kinds 0 and 1 replace whatever info held; the banner printed is kind 0 byte for byte.
TEST(ZELMainModuleTest, BannerAndIdentificationForEveryStage) {
  for (const IdentityCase& c : kIdentityCases) {
    SCOPED_TRACE(c.description);
    const IdentityModule module(c.name, c.major, c.minor, c.revision, c.firstYear, c.lastYear,
                                c.versionType);
    // Starting from a non-empty string shows that the call replaces the text; an append or an
    // untouched string would fail the comparison.
    std::string info = "previous contents";
    module.GetModuleInfo(info, 0);
    EXPECT_EQ(info, c.banner);
    // Filled again so that kind 1 is checked on its own and not against what kind 0 left behind.
    info = "previous contents";
    module.GetModuleInfo(info, 1);
    EXPECT_EQ(info, c.identification);

    // Created inside the loop, so each case compares only its own banner.
    StdoutCapture capture;
    module.ShowBanner();
    EXPECT_EQ(capture.Text(), c.banner);
  }
}

TEST(ZELMainModuleTest, OtherKindsEmptyTheInfo) {
  const IdentityModule module("TestApplication", 1, 0, 0, 2004, 2006, VERSION_BETA);
  // The values lie on both sides of the two valid kinds and at both ends of int.
  for (const int kind : {2, 3, -1, 100, INT_MAX, INT_MIN}) {
    std::string info = "previous contents";
    module.GetModuleInfo(info, kind);
    EXPECT_EQ(info, "") << "kind " << kind;
  }
  // The banner still comes out whole after these requests: an unknown kind leaves no trace in the
  // module.
  StdoutCapture capture;
  module.ShowBanner();
  EXPECT_EQ(capture.Text(), "  TestApplication 1.0.0 BETA 2004 - 2006\n");
}

// The banner is one PutMessage call with the banner text alone: no prefix, no extra name.
TEST(ZELMainModuleTest, ShowBannerGoesThroughPutMessageOnce) {
  const RecordingMainModule module;
  StdoutCapture capture;
  module.ShowBanner();
  // Nothing on standard output means the banner went to the override alone.
  EXPECT_EQ(capture.Text(), "");
  // Comparing the whole vector checks the number of calls and the text together.
  EXPECT_EQ(module.lines,
            (std::vector<std::string>{"  TestApplication 1.0.0 BETA 2004 - 2006\n"}));
}

TEST(ZELMainModuleTest, RunPrintsBannerThenStartLine) {
  StartingModule module;
  StdoutCapture capture;
  EXPECT_EQ(module.Run(), 0);
  // Three spaces follow the name: one separates it from the code text, and two belong to the text
  // of code 3.
  EXPECT_EQ(capture.Text(),
            "  TestApplication 1.0.0 BETA 2004 - 2006\n"
            "INFO: TestApplication   Test program started.\n");
}

// Without a table of its own a main module answers codes like a plain module, and as the
// root it prints its messages itself.
TEST(ZELMainModuleTest, MainModuleIsARootWithTheDefaultCodeTexts) {
  const IdentityModule module("Main", 2, 1, 0, 2020, 2021, VERSION_RELEASE);
  StdoutCapture capture;
  // The code text defaults to the number and a line feed, so code 4 gives "4\n", and the extra
  // text follows after a space as " why\n". With an empty extra text that space is left out, as
  // the -3 line shows. An error returns 1, an info message 0.
  EXPECT_EQ(module.ErrorMessage(4, "why\n", nullptr), 1);
  EXPECT_EQ(module.InfoMessage(-3, "", nullptr), 0);
  EXPECT_EQ(capture.Text(), "ERROR: Main 4\n why\nINFO: Main -3\n");
}

}  // namespace
}  // namespace zel::zellib
