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

struct ZELReadFailure;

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

  // The options below make the format forgiving for files that people edit by hand; see
  // ForgivingReadOptions for all of them at once.

  // A line of white space only is skipped like an empty line, and a carriage return before
  // the line feed is not part of the line.
  bool skipBlankLines = false;
  // A '#' after leading white space starts a comment line, and a '#' after white space that
  // follows the value starts a comment that runs to the end of the line. With quotedStrings a
  // '#' inside a quoted value is text. A '#' within a token is part of it: "int Jobs 4#x" has
  // the value "4#x".
  bool comments = false;
  // The type keyword "bool" sets a parameter declared with ZELConfig::AddBoolParameter; its
  // value is one of true, false, yes, no, on, off, 1, 0, in lower case. "bool" for a name
  // declared otherwise is READ_TYPE_MISMATCH.
  bool boolValues = false;
  // A line of two tokens, "NAME VALUE", sets the name with the type of its declaration (a
  // bool declaration reads the bool words). A line whose first token is a type keyword (int,
  // double, string, bool) is always a typed line.
  bool untypedLines = false;
  // Nothing is printed: a fault is told only as data (GetFailure, GetFault), and the reader
  // needs no module tree (its sub-module may be null).
  bool silent = false;
  // A bad line does not end the read: every fault of the file is recorded, in line order
  // (GetFaultCount, GetFault), the lines between them are read, and Read returns the code of
  // the first fault. Only the first is printed, unless silent.
  bool allFaults = false;
  // With allFaults: each fault is handed to faultHandler, with faultContext, as the read finds
  // it, in line order, instead of being kept; GetFaultCount and GetFault then give the first
  // fault only, as without allFaults, so that a read of a file with many faults takes no more
  // memory than one with a single fault. The fault lives only during the call. The handler
  // is called on the thread of Read, and must not use the reader it is called from but for
  // its queries; an exception it throws passes through Read as one of an allocation does.
  // Without allFaults, or when null, it is not called.
  void (*faultHandler)(const ZELReadFailure& fault, void* context) = nullptr;
  void* faultContext = nullptr;
};

// Every option that makes the format forgiving and precise at once, for files people edit:
// strict numbers, line numbers, quoted strings, the byte-order mark skipped, blank lines,
// comments, bool values and lines without a type keyword.
inline ZELReadOptions ForgivingReadOptions() {
  ZELReadOptions options;
  options.strictNumbers = true;
  options.lineNumbers = true;
  options.quotedStrings = true;
  options.skipByteOrderMark = true;
  options.skipBlankLines = true;
  options.comments = true;
  options.boolValues = true;
  options.untypedLines = true;
  return options;
}

}  // namespace zel::zellib
