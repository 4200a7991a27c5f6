// SPDX-License-Identifier: MIT
// ZELIStrFile is a text file opened for reading only and read line by line.
#pragma once

#include <string>

#include "zelifile.h"
#include "zellib_export.h"

namespace zel::zellib {

class ZELLIB_EXPORT ZELIStrFile : public ZELIFile {
 public:
  explicit ZELIStrFile(const std::string& fileName);

  // Reads the next line into line, without its line feed (a carriage return before it stays).
  // A last line without line feed is still delivered. False when the file is not open (line
  // untouched), at the end of the file or on a read error (line then holds nothing meaningful).
  bool GetStr(std::string& line);
};

}  // namespace zel::zellib
