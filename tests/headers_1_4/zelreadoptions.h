// SPDX-License-Identifier: MIT
// The reader options as zellib 1.4 laid them out, for a test program that makes readers as
// programs built against 1.4 do. Placed before framework/ on that program's include path only.
#pragma once

#include <cstddef>

namespace zel::zellib {

struct ZELReadOptions {
  bool strictNumbers = false;
  bool lineNumbers = false;
  bool quotedStrings = false;
  bool skipByteOrderMark = false;
  std::size_t maxLineLength = 0;
  bool skipBlankLines = false;
  bool comments = false;
  bool boolValues = false;
  bool untypedLines = false;
  bool silent = false;
  bool allFaults = false;
};

}  // namespace zel::zellib
