// SPDX-License-Identifier: MIT
#include "zelblockinput.h"

#include <algorithm>
#include <cstring>

#include "zelreaderrorwatch.h"

namespace zel::zellib::internal {

// The watch may set the bad flag after the read, which must not throw from its destructor: a
// stream that throws on its flags is read without it, and a read error then shows as the
// stream's own flags tell it.
std::streamsize ZELStreamBlocks::GetBlock(char* buffer, std::streamsize size) {
  if (stream.exceptions() != std::ios_base::goodbit) {
    stream.read(buffer, size);
    return stream.gcount();
  }
  {
    const ZELReadErrorWatch watch(stream);
    stream.read(buffer, size);
  }
  return stream.gcount();
}

std::streamsize ZELTextBlocks::GetBlock(char* buffer, std::streamsize size) {
  const std::size_t count = std::min(static_cast<std::size_t>(size), text.size() - read);
  std::memcpy(buffer, text.data() + read, count);
  read += count;
  return static_cast<std::streamsize>(count);
}

}  // namespace zel::zellib::internal
