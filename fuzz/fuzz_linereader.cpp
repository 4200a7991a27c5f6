// SPDX-License-Identifier: MIT
// Fuzz target: arbitrary bytes as the content of a file, read line by line twice: with
// ZELIStrFile::GetStr, and with the reader's block line reader ZELLineReader, whose buffer
// starts at a size (1 to 256 bytes) taken from the first input byte.
//
// Invariant: both give the same lines, byte for byte and in the same order, and both end at
// the end of the file. Read once more with a longest line of half the buffer's starting size,
// the line reader gives the same lines up to the first longer one, where it stops, viewing
// that line's first bytes, one more than the limit.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "zelistrfile.h"
#include "zellinereader.h"

namespace {

using zel::fuzz::Require;

const std::string& ScratchPath() {
  static const std::string path = "/tmp/zellib-fuzz-lines-" + std::to_string(::getpid());
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) {
    return 0;
  }
  const std::size_t capacity = std::size_t{data[0]} + 1;
  {
    std::ofstream out(ScratchPath(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  }

  std::vector<std::string> expected;
  zel::zellib::ZELIStrFile byLine(ScratchPath());
  Require(byLine.Open(), "the scratch file opens");
  std::string line;
  while (byLine.GetStr(line)) {
    expected.push_back(line);
  }
  Require(byLine.IfEndOfFile(), "GetStr reads to the end of the file");

  zel::zellib::ZELIStrFile byBlock(ScratchPath());
  Require(byBlock.Open(), "the scratch file opens again");
  zel::zellib::internal::ZELFileBlocks blocks(byBlock);
  zel::zellib::internal::ZELLineReader reader(blocks, capacity);
  std::string_view view;
  std::size_t count = 0;
  while (reader.Next(view)) {
    Require(count < expected.size(), "no more lines than GetStr gives");
    Require(view == expected[count], "the same line as GetStr gives");
    ++count;
  }
  Require(count == expected.size(), "as many lines as GetStr gives");
  Require(byBlock.IfEndOfFile(), "the line reader reads to the end of the file");

  const std::size_t maxLength = capacity / 2;
  zel::zellib::ZELIStrFile limited(ScratchPath());
  Require(limited.Open(), "the scratch file opens once more");
  zel::zellib::internal::ZELFileBlocks limitedBlocks(limited);
  zel::zellib::internal::ZELLineReader bounded(limitedBlocks, capacity, maxLength);
  count = 0;
  while (bounded.Next(view)) {
    Require(count < expected.size(), "no more lines than GetStr gives, with a limit");
    Require(view == expected[count], "the same line as GetStr gives, with a limit");
    Require(view.size() <= maxLength, "no line longer than the limit");
    ++count;
  }
  if (bounded.IfLineTooLong()) {
    Require(count < expected.size() && expected[count].size() > maxLength,
            "the reader stops at a line longer than the limit");
    Require(view == std::string_view(expected[count]).substr(0, maxLength + 1),
            "the reader views the first bytes of the line too long");
  } else {
    Require(count == expected.size(), "as many lines as GetStr gives, none too long");
    Require(limited.IfEndOfFile(), "the limited reader reads to the end of the file");
  }
  return 0;
}
