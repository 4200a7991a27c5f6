// SPDX-License-Identifier: MIT
#include "zelifile.h"

namespace zel::zellib {

ZELIFile::ZELIFile(const std::string& fileName, std::ios_base::openmode openMode)
    : ZELFile(fileName, openMode) {}

std::streampos ZELIFile::Pos() { return Stream().tellg(); }

bool ZELIFile::Seek(long offset, std::ios_base::seekdir direction) {
  if (!IfOpened()) {
    return false;
  }
  Stream().clear();
  Stream().seekg(offset, direction);
  return IfStreamGood();
}

}  // namespace zel::zellib
