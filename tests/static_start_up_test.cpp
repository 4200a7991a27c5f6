// SPDX-License-Identifier: MIT
// A module tree is usable during static initialisation: a tree built at namespace scope in
// another translation unit sees the sub-module name whichever initialises first, and so does a
// constructor that runs ahead of all of them. Built twice, with the library's objects linked
// after the tree and before it.

#include <gtest/gtest.h>

#include "static_tree.h"

namespace zel::testing {
namespace {

TEST(StaticStartUpTest, TreeAtNamespaceScopeSeesUnknownName) {
  EXPECT_EQ(NameSeenAtStartUp(), "Unknown");
  EXPECT_STREQ(NameSeenAheadOfEveryInitialiser(), "Unknown");
  EXPECT_EQ(LineRaisedAtStartUp(), "INFO: Unknown Unknown message at start-up");
}

}  // namespace
}  // namespace zel::testing
