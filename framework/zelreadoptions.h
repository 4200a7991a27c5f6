// SPDX-License-Identifier: MIT
// ZELReadOptions makes a configuration file reader's format stricter or richer. A plain value,
// copied by the reader at construction; every option is off by default, and a reader with no
// option on reads the classic format, byte for byte as a reader made without options.
// The struct grows from release to release, new options appended behind the old ones: a
// reader takes from the caller only as many bytes as the caller's struct has (the reader's
// constructor passes their size), and a program built against an earlier release gets the
// default of every option that came later.
#pragma once

#include <cstddef>

namespace zel::zellib {

struct ZELReadOptions {
  // An "int" or "double" value must be a number and nothing else: 12abc, 3.9 for an int,
  // 0x1A, 1,5 are refused (READ_BAD_VALUE) instead of read as the number they start with.
  bool strictNumbers = false;
  // The error line the reader prints also names the line: "File f, line 12. ..." in place of
  // "File f. ...". A file that cannot be opened or read is reported as without the option.
  bool lineNumbers = false;
  // A "string" value may be written in double quotes; it then holds white space, and a
  // backslash before a quote or a backslash escapes it. A quote that is not closed is a
  // READ_PARSE_ERROR.
  bool quotedStrings = false;
  // The UTF-8 byte-order mark (EF BB BF) at the very start of the file is skipped.
  bool skipByteOrderMark = false;
  // The longest line accepted, in bytes, its line feed not counted; 0: no limit. A longer line
  // ends the read as a READ_PARSE_ERROR, printed without its text; the reader keeps no more
  // of it than this many bytes and one.
  std::size_t maxLineLength = 0;
};

}  // namespace zel::zellib
