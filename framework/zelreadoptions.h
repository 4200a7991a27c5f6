// SPDX-License-Identifier: MIT
// ZELReadOptions makes a configuration file reader's format stricter or richer. A plain value,
// copied by the reader at construction; every option is off by default, and a reader with no
// option on reads the classic format, byte for byte as a reader made without options.
#pragma once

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
};

}  // namespace zel::zellib
