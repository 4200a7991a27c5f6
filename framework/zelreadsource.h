// SPDX-License-Identifier: MIT
// ZELReadSource names what a configuration file reader reads: a file by its path, a text held
// in memory (built-in defaults written in the file format, tests), or a standard input stream
// (standard input itself, for a command-line argument "-"). A plain value, copied or moved into
// the reader at construction. A text source holds its own copy of the text. A stream source
// refers to its stream, which must outlive every Read of the reader made from it. What the
// reader's messages and failure data call the source is its name: the path of a file, the
// name given for a text or a stream, "<stdin>" for standard input.
#pragma once

#include <istream>
#include <string>

#include "zellib_export.h"

namespace zel::zellib {

class ZELReadConfig;

class ZELLIB_EXPORT ZELReadSource {
 public:
  // The file at path, opened by each Read: a reader of it reads as one made with the path.
  static ZELReadSource Path(std::string path);
  // The text, read from its start by each Read, as if it were the content of a file.
  static ZELReadSource Text(std::string name, std::string text);
  // The stream, read from where it stands to its end: a second Read finds it spent. A stream
  // that is in a failed state when Read starts, or that fails while it is read, is reported as
  // a file that cannot be read. An exception that the stream throws (its exception mask)
  // passes through Read.
  static ZELReadSource Stream(std::string name, std::istream& stream);
  // A temporary stream would be gone before the reader reads it.
  static ZELReadSource Stream(std::string name, std::istream&& stream) = delete;
  // The process's standard input (std::cin), named "<stdin>".
  static ZELReadSource StandardInput();
  // The source a command-line argument names: standard input for "-", the file at that path
  // otherwise (a file named "-" is given as "./-").
  static ZELReadSource FromArgument(const std::string& argument);

  // The path, the name given, or "<stdin>".
  const std::string& GetName() const { return name; }

 private:
  friend class ZELReadConfig;

  ZELLIB_NO_EXPORT ZELReadSource(std::string name, std::string text, std::istream* stream,
                                 bool isPath);

  std::string name;
  std::string text;      // of a text source; empty otherwise
  std::istream* stream;  // of a stream source, not owned; null otherwise
  bool isPath;           // a file, opened by its name
};

}  // namespace zel::zellib
