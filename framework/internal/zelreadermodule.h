// SPDX-License-Identifier: MIT
// ZELReaderModule is the message module that a configuration file reader owns, carrying also
// the reader's source and options and what its last Read found: a reader keeps them here,
// behind the one pointer it has always owned, so that its own layout stays as it was. Internal
// to the library; owned and used only by its reader, on the reader's thread.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "zelmodulecfgreader.h"
#include "zelnamesuggester.h"
#include "zelreadfailure.h"
#include "zelreadoptions.h"
#include "zelreadsource.h"

namespace zel::zellib::internal {

class ZELReaderModule : public ZELModuleConfigReader {
 public:
  ZELReaderModule(ZELSubModule* subModule, ZELReadSource source, const ZELReadOptions& options)
      : ZELModuleConfigReader(subModule), source(std::move(source)), options(options) {}

  const ZELReadSource source;
  const ZELReadOptions options;
  ZELReadFailure failure;      // of the last Read
  // With allFaults, every fault of the last Read in line order, the first a copy of failure;
  // empty without, and with a faultHandler.
  std::vector<ZELReadFailure> faults;
  // By the name's position in the store: the number of the line of the last Read that set it,
  // 0 for none; empty when the read set nothing.
  std::vector<std::size_t> valueLines;
  std::size_t linesRead = 0;   // by the last Read; while it runs, the number of the current line
  // While a Read runs, the suggester of the store's declared names, made at the first
  // undeclared name of the read; null otherwise.
  std::unique_ptr<ZELNameSuggester> suggester;
};

}  // namespace zel::zellib::internal
