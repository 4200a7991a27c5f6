// SPDX-License-Identifier: MIT
#include "zelblockinput.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "zelreaderrorwatch.h"

namespace zel::zellib::internal {

namespace {

// Standard input, read through the C library's stdin as std::cin does while it is synchronised
// with it, takes a read error of the system for its end on every standard library; the error
// stays marked on stdin. There the stream is given the bad flag, while the system's error
// number of the read is still set for the watch to keep.
void MarkStandardInputError(std::istream& stream) {
  if (&stream == &std::cin && stream.eof() && !stream.bad() && std::ferror(stdin) != 0) {
    stream.setstate(std::ios_base::badbit);
  }
}

}  // namespace

// The watch, and the marking of a read error of standard input, may set the bad flag after the
// read, which must not throw, least of all from the watch's destructor: a stream that throws
// on its flags is read without them, and a read error then shows as its own flags tell it.
std::streamsize ZELStreamBlocks::GetBlock(char* buffer, std::streamsize size) {
  if (stream.exceptions() != std::ios_base::goodbit) {
    stream.read(buffer, size);
    return stream.gcount();
  }
  {
    const ZELReadErrorWatch watch(stream);
    stream.read(buffer, size);
    MarkStandardInputError(stream);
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
