// SPDX-License-Identifier: MIT
#include "zelistrfile.h"

#include "zelreaderrorwatch.h"

namespace zel::zellib {

// Reads a text file one line at a time, each read under an error watch, with the stream's state
// afterwards deciding the result.
ZELIStrFile::ZELIStrFile(const std::string& fileName) : ZELIFile(fileName, std::ios_base::in) {}

bool ZELIStrFile::GetStr(std::string& line) {
  if (!IfOpened()) {
    return false;
  }
  {
    const internal::ZELReadErrorWatch watch(Stream());
    std::getline(Stream(), line, Stream().widen('\n'));
  }
  return IfStreamGood();
}

}  // namespace zel::zellib
