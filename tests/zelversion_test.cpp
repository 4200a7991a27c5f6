// SPDX-License-Identifier: MIT
#include "zelversion.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The string and the three numbers come from one project version; a generated header that
// mixed them up would show here.
TEST(VersionTest, StringJoinsTheThreeNumbers) {
  const std::string joined = std::to_string(ZELLIB_VERSION_MAJOR) + "." +
                             std::to_string(ZELLIB_VERSION_MINOR) + "." +
                             std::to_string(ZELLIB_VERSION_PATCH);
  EXPECT_EQ(ZELLIB_VERSION_STRING, joined);
}

// The numbers are usable in the preprocessor, as a program testing for a feature needs them.
#if ZELLIB_VERSION_MAJOR < 1 || (ZELLIB_VERSION_MAJOR == 1 && ZELLIB_VERSION_MINOR < 1)
#error "zelversion.h names a release older than the one that introduced it"
#endif

// This tree has the typed lookups, the listing and the layered stores of 1.2.
#if ZELLIB_VERSION_MAJOR == 1 && ZELLIB_VERSION_MINOR < 2
#error "zelversion.h names a release older than the one whose headers this tree has"
#endif

}  // namespace
