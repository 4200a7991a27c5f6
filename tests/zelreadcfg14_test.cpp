// SPDX-License-Identifier: MIT
// The reader as a program built against zellib 1.4 makes it: its options (headers_1_4) end
// with allFaults, and the reader's inline constructor passes their size. The reader must take
// no option from the bytes behind them, and keep every fault as 1.4 did.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "zelconfig.h"
#include "zelreadcfg.h"
#include "zelreadfailure.h"
#include "zelreadoptions.h"
#include "zelreadsource.h"

namespace zel::zellib {
namespace {

void CountHanded(const ZELReadFailure& /*fault*/, void* context) {
  ++*static_cast<std::size_t*>(context);
}

// Options of 1.4, followed by what a reader that read past them would take for a fault
// handler and its context.
struct OptionsAndBeyond {
  ZELReadOptions options;
  void (*beyond)(const ZELReadFailure&, void*) = &CountHanded;
  void* beyondContext = nullptr;
};
static_assert(offsetof(OptionsAndBeyond, beyond) == sizeof(ZELReadOptions));

TEST(ReadConfig14Test, KeepsEveryFaultOfAProgramBuiltAgainst14) {
  std::size_t handed = 0;
  OptionsAndBeyond given;
  given.beyondContext = &handed;
  given.options.silent = true;
  given.options.allFaults = true;
  ZELReadConfig reader(nullptr, ZELReadSource::Text("old.config", "int Jobs x\nint Jbos 5\n"),
                       given.options);
  ZELConfig store;
  store.AddParameter("Jobs", PARAM_INTEGER);
  EXPECT_EQ(reader.Read(&store), READ_BAD_VALUE);
  EXPECT_EQ(handed, 0U);
  ASSERT_EQ(reader.GetFaultCount(), 2U);
  EXPECT_EQ(reader.DescribeFault(0, false), "old.config:1:10: Jobs takes an integer, not \"x\"\n");
  EXPECT_EQ(reader.DescribeFault(1, false),
            "old.config:2:5: unknown setting \"Jbos\"; did you mean \"Jobs\"?\n");
}

}  // namespace
}  // namespace zel::zellib
