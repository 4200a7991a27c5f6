// SPDX-License-Identifier: MIT
// ZELLineReader reads the lines of an input (an open file, a stream, a text) in large blocks
// and hands each out as a view into its own buffer: the lines ZELIStrFile::GetStr gives, one by
// one, without a copy or an allocation per line. Internal to the library. The input must stay
// open, and be read by nothing else, while the line reader is used.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "zelblockinput.h"

namespace zel::zellib::internal {

class ZELLineReader {
 public:
  // The capacity up to which the buffer doubles after each read that fills it.
  static constexpr std::size_t kBlockCapacity = std::size_t{16} << 10;
  static constexpr std::size_t kInitialCapacity = std::size_t{1} << 10;
  static constexpr std::size_t kNoLimit = static_cast<std::size_t>(-1);

  // The buffer starts at initialCapacity bytes. It doubles for a line longer than it and, up
  // to kBlockCapacity, after each read that filled it: a small file takes a small buffer, and
  // a large one is soon read in large blocks. Lines longer than maxLength bytes are not
  // delivered, and the buffer grows for a line to maxLength + 1 bytes at most.
  explicit ZELLineReader(ZELBlockInput& input, std::size_t initialCapacity = kInitialCapacity,
                         std::size_t maxLength = kNoLimit);

  ZELLineReader(const ZELLineReader&) = delete;
  ZELLineReader& operator=(const ZELLineReader&) = delete;

  // The next line without its line feed (a carriage return before it stays), valid until the
  // next call. A last line without line feed is still delivered, but not one that a read error
  // cut off. False at the end of the input and on a read error; the input's IfEndOfFile tells
  // which. False also at the first line longer than maxLength, once maxLength + 1 of its bytes
  // are read: IfLineTooLong then tells so, line views those bytes, and every later call
  // returns false.
  bool Next(std::string_view& line);
  bool IfLineTooLong() const { return lineTooLong; }

 private:
  // Moves the unread bytes to the front of the buffer, growing it when they fill it or the
  // last read filled it, and reads more behind them. Marks the input exhausted when the input
  // gave fewer bytes than asked.
  void Refill();
  // Stops at a line longer than maxLength, of which bytes from begin are read, and views its
  // first maxLength + 1 bytes in line. Returns false, as Next then does.
  bool StopTooLong(std::string_view& line);

  ZELBlockInput& input;
  // Bytes are only ever read from where a read put them, so the buffer is not cleared first:
  // an array of its own size, which neither std::array nor std::vector gives uncleared.
  std::unique_ptr<char[]> buffer;  // NOLINT(modernize-avoid-c-arrays)
  std::size_t capacity;
  std::size_t maxLength;
  std::size_t begin = 0;     // the first unread byte
  std::size_t searched = 0;  // the bytes from begin known to hold no line feed
  std::size_t end = 0;       // behind the last byte read
  bool exhausted = false;    // the input has nothing more to give
  bool lineTooLong = false;  // reading stopped at a line longer than maxLength
};

}  // namespace zel::zellib::internal
