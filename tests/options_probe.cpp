// SPDX-License-Identifier: MIT
// A plugin built against these headers: a shared library that makes a reader with options and
// hands back the options the reader took. Built without optimisation, so that the reader's
// inline constructor with options is called here, not inlined: the call must reach this
// library's own copy of it, which passes the whole struct, not the constructor of the same
// signature that the zellib shared library keeps for programs built against 1.2, which reads
// four bools.
#include "zelreadcfg.h"
#include "zelreadoptions.h"

extern "C" void ZelProbeOptions(const zel::zellib::ZELReadOptions* given,
                                zel::zellib::ZELReadOptions* taken) {
  const zel::zellib::ZELReadConfig reader(nullptr, "x.config", *given);
  *taken = reader.GetOptions();
}
