// SPDX-License-Identifier: MIT
#include "zellinereader.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace zel::zellib::internal {

ZELLineReader::ZELLineReader(ZELBlockInput& input, std::size_t initialCapacity,
                             std::size_t maxLength)
    : input(input),
      buffer(new char[initialCapacity > 0 ? initialCapacity : 1]),
      capacity(initialCapacity > 0 ? initialCapacity : 1),
      maxLength(maxLength) {}

bool ZELLineReader::Next(std::string_view& line) {
  for (;;) {
    const char* const start = buffer.get() + begin;
    const void* const lineFeed = std::memchr(start + searched, '\n', end - begin - searched);
    if (lineFeed != nullptr) {
      const auto length = static_cast<std::size_t>(static_cast<const char*>(lineFeed) - start);
      if (length > maxLength) {
        return StopTooLong(line);
      }
      line = std::string_view(start, length);
      begin += length + 1;
      searched = 0;
      return true;
    }
    searched = end - begin;
    if (searched > maxLength) {
      return StopTooLong(line);
    }
    if (exhausted) {
      const bool lastLine = begin < end && input.IfEndOfFile();
      line = std::string_view(start, end - begin);
      begin = end;
      searched = 0;
      return lastLine;
    }
    Refill();
  }
}

bool ZELLineReader::StopTooLong(std::string_view& line) {
  lineTooLong = true;
  line = std::string_view(buffer.get() + begin, maxLength + 1);
  // Nothing more is read: later calls find the input exhausted and no byte left.
  exhausted = true;
  begin = end;
  searched = 0;
  return false;
}

void ZELLineReader::Refill() {
  const std::size_t unread = end - begin;
  // Unread bytes that fill the buffer are a line longer than it; a buffer filled to its end by
  // the last read is reading a file larger than it. For a line, the buffer need not hold more
  // than the longest line accepted and one byte, which tells a longer line (Next stopped at a
  // line that fills more, so that one byte is room to grow); for blocks, no more than
  // kBlockCapacity. So the buffer stays within the larger of the two.
  const bool lineFillsBuffer = unread == capacity;
  if (lineFillsBuffer || (end == capacity && capacity < kBlockCapacity)) {
    std::size_t grownCapacity = 2 * capacity;
    if (!lineFillsBuffer) {
      grownCapacity = std::min(grownCapacity, kBlockCapacity);
    } else if (maxLength < grownCapacity - 1) {
      grownCapacity = maxLength + 1;
    }
    std::unique_ptr<char[]> grown(new char[grownCapacity]);  // NOLINT(modernize-avoid-c-arrays)
    std::memcpy(grown.get(), buffer.get() + begin, unread);
    buffer = std::move(grown);
    capacity = grownCapacity;
  } else if (begin > 0) {
    std::memmove(buffer.get(), buffer.get() + begin, unread);
  }
  begin = 0;
  end = unread;
  const auto wanted = static_cast<std::streamsize>(capacity - end);
  const std::streamsize got = input.GetBlock(buffer.get() + end, wanted);
  end += static_cast<std::size_t>(got);
  exhausted = got < wanted;
}

}  // namespace zel::zellib::internal
