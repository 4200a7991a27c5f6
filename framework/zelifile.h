// SPDX-License-Identifier: MIT
// ZELIFile is a file read through its stream: it adds the read position, and reading bytes in
// blocks, to ZELFile.
#pragma once

#include <string>

#include "zelfile.h"
#include "zellib_export.h"

namespace zel::zellib {

class ZELLIB_EXPORT ZELIFile : public ZELFile {
 public:
  ZELIFile(const std::string& fileName, std::ios_base::openmode openMode);

  // The read position. The invalid position (-1) when the file is not open, and also on an
  // open file once a read has stopped at its end or on an error, as the standard stream
  // reports it, until Seek clears that state.
  std::streampos Pos() override;
  // Moves the read position relative to direction. False when the file is not open or the
  // move failed. Flags left by earlier reads (such as the end of the file) are cleared first,
  // so a file read to its end can be rewound.
  bool Seek(long offset, std::ios_base::seekdir direction) override;

  // Reads up to size bytes into buffer and returns how many it read: fewer than size only at
  // the end of the file or on a read error, which IfEndOfFile then tells apart; 0 when the file
  // is not open.
  std::streamsize GetBlock(char* buffer, std::streamsize size);
};

}  // namespace zel::zellib
