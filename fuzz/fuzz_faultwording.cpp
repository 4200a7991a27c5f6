// SPDX-License-Identifier: MIT
// Fuzz target: a read fault made of arbitrary bytes (source, line, tokens, suggestion, declared
// type, reason, code, line numbers, column and system error), worded with and without its line.
//
// Invariant: the words can neither drive a terminal nor run long, whatever the file held. They
// are valid UTF-8 with no byte below 0x20 but the line feed that ends each of their one to
// three lines, no 0x7F and no C1 control (U+0080 to U+009F); without the line they are one
// line, its first line. Their size is bounded: four bytes a byte of the source (the widest
// escape) and a fixed amount beside it, however long the line and the tokens are.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "zelfaultwording.h"
#include "zelreadfailure.h"

namespace {

using zel::fuzz::Require;

// The length of the valid UTF-8 sequence at pos, 0 when there is none.
std::size_t SequenceLength(const std::string& text, std::size_t pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  const std::size_t length = lead < 0x80   ? 1
                             : lead < 0xC2 ? 0
                             : lead < 0xE0 ? 2
                             : lead < 0xF0 ? 3
                             : lead < 0xF5 ? 4
                                           : 0;
  if (length == 0 || text.size() - pos < length) {
    return 0;
  }
  std::uint32_t point = length == 1 ? lead : lead & (0x7FU >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[pos + i]);
    if ((next & 0xC0U) != 0x80U) {
      return 0;
    }
    point = (point << 6U) | (next & 0x3FU);
  }
  const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (point < least[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
    return 0;
  }
  if ((point >= 0x80 && point <= 0x9F) || point == 0x7F) {
    return 0;
  }
  return length;
}

// The invariant, for words of at most lines lines.
void CheckWords(const std::string& words, std::size_t sourceSize, std::size_t lines) {
  std::size_t lineFeeds = 0;
  for (std::size_t pos = 0; pos < words.size();) {
    if (words[pos] == '\n') {
      ++lineFeeds;
      ++pos;
      continue;
    }
    Require(static_cast<unsigned char>(words[pos]) >= 0x20, "no control byte but a line feed");
    const std::size_t length = SequenceLength(words, pos);
    Require(length != 0, "valid UTF-8, with no 0x7F and no C1 control");
    pos += length;
  }
  Require(words.empty() || words.back() == '\n', "the words end with a line feed");
  Require(lineFeeds <= lines, "no more lines than a message, the line and its caret");
  Require(words.size() <= 4 * sourceSize + 2048, "the words are bounded in size");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  zel::zellib::ZELReadFailure fault;
  fault.code = input.ConsumeIntegralInRange(-1, 9);
  fault.reason = static_cast<zel::zellib::READ_REASON>(input.ConsumeIntegralInRange(-1, 16));
  fault.lineNumber = input.ConsumeIntegralInRange<std::size_t>(0, 3);
  fault.firstLineNumber = input.ConsumeIntegralInRange<std::size_t>(0, 2);
  fault.systemError = input.ConsumeIntegralInRange(0, 200);
  fault.column = input.ConsumeIntegral<std::size_t>() % 1024;
  const std::string source = input.ConsumeRandomLengthString(256);
  fault.type = input.ConsumeRandomLengthString(64);
  fault.name = input.ConsumeRandomLengthString(64);
  fault.value = input.ConsumeRandomLengthString(64);
  fault.suggestion = input.ConsumeRandomLengthString(64);
  fault.declaredType = input.ConsumeRandomLengthString(16);
  fault.line = input.ConsumeRemainingBytesAsString();

  CheckWords(zel::zellib::internal::WordFault(source, fault, false), source.size(), 1);
  CheckWords(zel::zellib::internal::WordFault(source, fault, true), source.size(), 3);
  return 0;
}
