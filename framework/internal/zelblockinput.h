// SPDX-License-Identifier: MIT
// ZELBlockInput is where a line reader takes its bytes from, block by block: an open file, a
// standard input stream, or a text in memory. Internal to the library. An input refers to what
// it reads, which must outlive it; it belongs to the one thread that reads.
#pragma once

#include <cstddef>
#include <ios>
#include <istream>
#include <string_view>

#include "zelifile.h"

namespace zel::zellib::internal {

class ZELBlockInput {
 public:
  // Reads up to size bytes into buffer and returns how many it read: fewer than size only at
  // the end of the input or on a read error, which IfEndOfFile then tells apart.
  virtual std::streamsize GetBlock(char* buffer, std::streamsize size) = 0;
  // True when the end of the input stopped the last read, false when an error stopped it or
  // it has not stopped.
  virtual bool IfEndOfFile() const = 0;

 protected:
  ZELBlockInput() = default;
  ~ZELBlockInput() = default;
  ZELBlockInput(const ZELBlockInput&) = default;
  ZELBlockInput& operator=(const ZELBlockInput&) = default;
};

// The blocks of an open file, as its GetBlock reads them.
class ZELFileBlocks final : public ZELBlockInput {
 public:
  explicit ZELFileBlocks(ZELIFile& file) : file(file) {}
  std::streamsize GetBlock(char* buffer, std::streamsize size) override {
    return file.GetBlock(buffer, size);
  }
  bool IfEndOfFile() const override { return file.IfEndOfFile(); }

 private:
  ZELIFile& file;
};

// The blocks of a standard input stream, read from where it stands. A read error of the system
// is kept as ZELReadErrorWatch keeps one of a file.
class ZELStreamBlocks final : public ZELBlockInput {
 public:
  explicit ZELStreamBlocks(std::istream& stream) : stream(stream) {}
  std::streamsize GetBlock(char* buffer, std::streamsize size) override;
  bool IfEndOfFile() const override { return stream.eof() && !stream.bad(); }

 private:
  std::istream& stream;
};

// The blocks of a text in memory, which never fails.
class ZELTextBlocks final : public ZELBlockInput {
 public:
  explicit ZELTextBlocks(std::string_view text) : text(text) {}
  std::streamsize GetBlock(char* buffer, std::streamsize size) override;
  bool IfEndOfFile() const override { return read == text.size(); }

 private:
  std::string_view text;
  std::size_t read = 0;  // the bytes given so far
};

}  // namespace zel::zellib::internal
