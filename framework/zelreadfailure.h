// SPDX-License-Identifier: MIT
// ZELReadFailure tells a program what the last Read of a configuration file reader failed on,
// so that it can report the fault in its own words without parsing the printed line. A plain
// value, owned by the reader that filled it and replaced by its next Read. Fields are only ever
// added at its end: a program built against an earlier release reads the ones it knows.
#pragma once

#include <cstddef>
#include <string>

namespace zel::zellib {

struct ZELReadFailure {
  int code = 0;                   // the READ_RESULT of the last Read; READ_OK when it succeeded
  std::size_t lineNumber = 0;     // 1-based; 0 when the file could not be opened or read
  std::string line;               // the whole bad line as read, without its line feed; of a line
                                  // longer than maxLineLength, its first maxLineLength + 1 bytes
  std::string type, name, value;  // the line's tokens where it had them, empty otherwise
  // The system's error number (errno) of the open or read that failed when the file could not
  // be opened or read to its end: ENOENT when it does not exist, EISDIR for a directory, EIO
  // for a device error, never 0. 0 for every other result.
  int systemError = 0;
};

}  // namespace zel::zellib
