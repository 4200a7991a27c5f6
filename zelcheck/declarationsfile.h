// SPDX-License-Identifier: MIT
// DeclarationsFile holds the parameters a declarations file declares, one "TYPE NAME" per line
// (TYPE one of int, double, string, bool; lines of white space only and lines whose first
// character after white space is '#' are skipped), and declares them into a store. A plain
// value: Parse fills it from the text of the file, and it stays valid on its own afterwards.
// One thread at a time. An allocation that throws in Parse leaves it partly filled.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "zelconfig.h"

namespace zel::zelcheck {

class DeclarationsFile {
 public:
  // One bad line of the file: its 1-based number and what is wrong, in words without the
  // file's name (bytes below 0x20 and 0x7F of the line's text written as \xHH).
  struct Fault {
    std::size_t lineNumber = 0;
    std::string message;
  };

  // Reads the declarations of text, the whole content of a file; a UTF-8 byte-order mark
  // (EF BB BF) at its start is skipped. True when every line is good; else the faults of
  // every bad line, in line order, and the good lines' declarations.
  bool Parse(std::string_view text);

  // Declares every parameter in store, in file order.
  void DeclareInto(zel::zellib::ZELConfig& store) const;

  const std::vector<Fault>& GetFaults() const { return faults; }

 private:
  struct Declaration {
    std::string keyword;  // int, double, string or bool
    std::string name;
    std::size_t lineNumber = 0;
  };

  void ParseLine(std::string_view line, std::size_t lineNumber);

  // A deque, so that the names the index views stay where they are as declarations are added.
  std::deque<Declaration> declarations;
  std::unordered_map<std::string_view, const Declaration*> byName;
  std::vector<Fault> faults;
};

}  // namespace zel::zelcheck
