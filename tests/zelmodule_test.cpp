#include "zelmodule.h"

#include <gtest/gtest.h>

#include "stdout_capture.h"
#include "zelsubmodule.h"

namespace zel::zellib {
namespace {

using zel::testing::StdoutCapture;

TEST(ZELModuleTest, RootPrintsPrefixNameAndDefaultCodeText) {
  ZELModule root("M", nullptr);
  StdoutCapture capture;
  EXPECT_EQ(root.ErrorMessage(0, "", nullptr), 1);
  EXPECT_EQ(capture.Text(), "ERROR: M 0\n");
}

}  // namespace
}  // namespace zel::zellib
