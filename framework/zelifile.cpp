// SPDX-License-Identifier: MIT
#include "zelifile.h"

#include "zelreaderrorwatch.h"

namespace zel::zellib {

ZELIFile::ZELIFile(const std::string& fileName, std::ios_base::openmode openMode)
    : ZELFile(fileName, openMode) {}

std::streampos ZELIFile::Pos() { return Stream().tellg(); }

bool ZELIFile::Seek(long offset, std::ios_base::seekdir direction) {
  if (!IfOpened()) {
    return false;
  }
  // A fail flag left by an earlier read would make seekg fail, and the result must tell of this
  // seek alone.
  Stream().clear();
  Stream().seekg(offset, direction);
  return IfStreamGood();
}

std::streamsize ZELIFile::GetBlock(char* buffer, std::streamsize size) {
  if (!IfOpened()) {
    return 0;
  }
  {
    const internal::ZELReadErrorWatch watch(Stream());
    Stream().read(buffer, size);
  }
  // A read cut short still counts: asking for 100 bytes with 30 left returns 30.
  return Stream().gcount();
}

}  // namespace zel::zellib
