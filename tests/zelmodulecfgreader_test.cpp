// SPDX-License-Identifier: MIT
#include "zelmodulecfgreader.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "stdout_capture.h"
#include "table_modules.h"
#include "zelmainmodule.h"
#include "zelsubmodule.h"

namespace zel::zellib {
namespace {

using zel::testing::RootModule;
using zel::testing::StdoutCapture;

// Checks what a ZELModuleConfigReader prints and returns, both as a root of its own and under a
// sub-module of another root. Code texts are read straight from GetMessageText, which prints
// nothing, while the last test sends reports through the message operations and compares the
// captured standard output. Codes 0 to 7 have texts of their own, the one for 6 being empty, and
// the codes tried outside that range read as their decimal digits and a line feed.
TEST(ZELModuleConfigReaderTest, CodeTextsOfTheReaderAndTheFallThrough) {
  struct Case {
    int code;
    std::string text;
  };
  const Case cases[] = {
      {0, "No error\n"},
      {1, "Parse error:"},
      {2, "Wrong parameter type:"},
      {3, "Parameter not found:"},
      {4, "Parameter exists:"},
      {5, "Wrong parameter value:"},
      {6, ""},
      {7, "Wrong type:"},
      {8, "8\n"},
      {-1, "-1\n"},
      {100, "100\n"},
      {INT_MAX, "2147483647\n"},
      {INT_MIN, "-2147483648\n"},
  };
  const ZELModuleConfigReader module(nullptr);
  for (const Case& c : cases) {
    EXPECT_EQ(module.GetMessageText(c.code), c.text) << "code " << c.code;
  }
}

TEST(ZELModuleConfigReaderTest, NameIsFixedWhateverTheOwner) {
  RootModule root;
  ZELSubModule subModule(&root);
  const ZELModuleConfigReader owned(&subModule);
  const ZELModuleConfigReader alone(nullptr);
  EXPECT_EQ(owned.GetModuleName(), "ZELModuleConfigReader");
  EXPECT_EQ(alone.GetModuleName(), "ZELModuleConfigReader");
}

// Under a sub-module the root prints the report with this module as its originator; without
// one the module is a root itself and prints the same line.
TEST(ZELModuleConfigReaderTest, ReportsPrintWithItsNameAndCodeText) {
  RootModule root;
  ZELSubModule subModule(&root);
  const ZELModuleConfigReader owned(&subModule);
  const ZELModuleConfigReader alone(nullptr);
  // The texts of codes 1 and 7 have no line feed, so the report text follows on the same line
  // after one blank. Code 6 is empty, which leaves two blanks in a row: the one after the name and
  // the one before the text. The last line comes from StrMessage, which puts no kind or name in
  // front.
  const std::string expected =
      "ERROR: ZELModuleConfigReader Parse error: File a.config. String: x\n"
      "ERROR: ZELModuleConfigReader  File a.config not found\n"
      "INFO: ZELModuleConfigReader 8\n"
      "WARNING: ZELModuleConfigReader No error\n"
      "Wrong type: text\n";
  for (const ZELModuleConfigReader* module : {&owned, &alone}) {
    SCOPED_TRACE(module == &owned ? "under a sub-module" : "as a root");
    StdoutCapture capture;
    EXPECT_EQ(module->ErrorMessage(1, "File a.config. String: x\n", nullptr), 1);
    EXPECT_EQ(module->ErrorMessage(6, "File a.config not found\n", nullptr), 1);
    EXPECT_EQ(module->InfoMessage(8, "", nullptr), 0);
    EXPECT_EQ(module->WarningMessage(0, "", nullptr), 0);
    EXPECT_EQ(module->StrMessage(7, "text\n", nullptr), 0);
    EXPECT_EQ(capture.Text(), expected);
  }
}

}  // namespace
}  // namespace zel::zellib
