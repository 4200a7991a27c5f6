// SPDX-License-Identifier: MIT
// ZELIFile is a file read through its stream: it adds the read position to ZELFile.
#pragma once

#include <string>

#include "zelfile.h"

namespace zel::zellib {

class ZELIFile : public ZELFile {
 public:
  ZELIFile(const std::string& fileName, std::ios_base::openmode openMode);

  // The read position; the invalid position (-1) when the file is not open.
  std::streampos Pos() override;
  // Moves the read position relative to direction. False when the file is not open or the
  // move failed. Flags left by earlier reads (such as the end of the file) are cleared first,
  // so a file read to its end can be rewound.
  bool Seek(long offset, std::ios_base::seekdir direction) override;
};

}  // namespace zel::zellib
