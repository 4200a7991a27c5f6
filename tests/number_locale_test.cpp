// SPDX-License-Identifier: MIT
// The "C" locale that the double conversion hands to the C library: a failed attempt to make it
// is tried again at the next conversion, and it stays valid while a program's static
// destructors convert numbers. This program replaces newlocale to make it fail on demand; the
// first test must be the first conversion that needs the locale in the process.

#include <dlfcn.h>
#include <locale.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "zelreadcfg.h"

namespace {

bool failNewlocale = false;

}  // namespace

// Every caller of newlocale in the process comes here; it fails while failNewlocale is set.
extern "C" locale_t newlocale(int categoryMask, const char* locale, locale_t base) {
  using Newlocale = locale_t (*)(int, const char*, locale_t);
  static const auto next = reinterpret_cast<Newlocale>(::dlsym(RTLD_NEXT, "newlocale"));
  if (failNewlocale) {
    return static_cast<locale_t>(nullptr);
  }
  return next(categoryMask, locale, base);
}

namespace zel::zellib {
namespace {

// An underflow is converted by the C library in the "C" locale with either standard library.
TEST(NumberLocaleTest, LocaleThatCouldNotBeMadeIsTriedAgain) {
  double number = 1;
  failNewlocale = true;
  EXPECT_FALSE(ConvertDouble("1e-400", number));
  failNewlocale = false;
  EXPECT_EQ(number, 1);
  EXPECT_TRUE(ConvertDouble("1e-400", number));
  EXPECT_EQ(number, 0);
  EXPECT_TRUE(ConvertDouble("4.9e-324", number));
  EXPECT_GT(number, 0);
}

// The helper program converts in a static destructor that runs after every static object the
// library made during main.
TEST(NumberLocaleTest, StaticDestructorConvertsAfterTheLibrarysStaticsAreGone) {
  std::FILE* program = ::popen(CONVERT_AT_EXIT_PATH, "r");
  ASSERT_NE(program, nullptr);
  std::string out;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, program) != nullptr) {
    out += buffer;
  }
  const int status = ::pclose(program);
  EXPECT_EQ(out,
            "2.5 converts to 2.5\n"
            "-1.25e2 converts to -125\n"
            "1e-400 converts to 0\n"
            "4.9e-324 converts to 4.9406564584124654e-324\n");
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace zel::zellib
