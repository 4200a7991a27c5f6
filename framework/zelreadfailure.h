// SPDX-License-Identifier: MIT
// ZELReadFailure tells a program what the last Read of a configuration file reader failed on,
// so that it can report the fault in its own words without parsing the printed line. A plain
// value, owned by the reader that filled it and replaced by its next Read.
#pragma once

#include <cstddef>
#include <string>

namespace zel::zellib {

struct ZELReadFailure {
  int code = 0;                   // the READ_RESULT of the last Read; READ_OK when it succeeded
  std::size_t lineNumber = 0;     // 1-based; 0 when the file could not be opened or read
  std::string line;               // the whole bad line as read, without its line feed
  std::string type, name, value;  // the line's tokens where it had them, empty otherwise
};

}  // namespace zel::zellib
