// SPDX-License-Identifier: MIT
// The library's globals are usable during static initialisation: a tree built at namespace scope
// in another translation unit sees the sub-module name whichever initialises first. Built twice,
// with the library's objects linked after the tree and before it.

#include <gtest/gtest.h>

#include "static_tree.h"

namespace zel::testing {
namespace {

TEST(StaticStartUpTest, TreeAtNamespaceScopeSeesUnknownName) {
  EXPECT_EQ(NameSeenAtStartUp(), "Unknown");
  EXPECT_EQ(UnknownNameCopiedAtStartUp(), "Unknown");
  EXPECT_EQ(LineRaisedAtStartUp(), "INFO: Unknown Unknown message at start-up");
}

}  // namespace
}  // namespace zel::testing
