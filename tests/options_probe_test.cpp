// SPDX-License-Identifier: MIT
// A plugin built against these headers (options_probe.cpp) makes a reader with options. It is
// loaded after the zellib shared library, which the dynamic linker therefore asks first for
// the plugin's symbols, and which also defines a constructor with the options' signature, the
// one programs built against 1.2 call: the plugin's reader must still get every option.
#include <dlfcn.h>

#include <gtest/gtest.h>

#include "zelreadoptions.h"

namespace zel::testing {
namespace {

using Probe = void (*)(const zellib::ZELReadOptions*, zellib::ZELReadOptions*);

TEST(OptionsProbeTest, PluginPassesEveryOption) {
  void* const plugin = ::dlopen(OPTIONS_PROBE_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(plugin, nullptr) << ::dlerror();
  const auto probe = reinterpret_cast<Probe>(::dlsym(plugin, "ZelProbeOptions"));
  ASSERT_NE(probe, nullptr) << ::dlerror();
  zellib::ZELReadOptions options;
  options.lineNumbers = true;
  options.maxLineLength = 4096;
  zellib::ZELReadOptions taken;
  probe(&options, &taken);
  EXPECT_TRUE(taken.lineNumbers);
  EXPECT_FALSE(taken.strictNumbers);
  EXPECT_EQ(taken.maxLineLength, 4096U);
  ::dlclose(plugin);
}

}  // namespace
}  // namespace zel::testing
