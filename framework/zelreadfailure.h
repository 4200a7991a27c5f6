// SPDX-License-Identifier: MIT
// ZELReadFailure tells a program what the last Read of a configuration file reader failed on,
// so that it can report the fault in its own words without parsing the printed line. A plain
// value, owned by the reader that filled it and replaced by its next Read. Fields are only ever
// added at its end: a program built against an earlier release reads the ones it knows.
#pragma once

#include <cstddef>
#include <string>

namespace zel::zellib {

// What exactly is wrong with a line, finer than the READ_RESULT codes.
enum READ_REASON : int {
  REASON_NONE = 0,                 // no fault
  REASON_FILE_UNREADABLE = 1,      // the file cannot be opened or read to its end
  REASON_LINE_TOO_LONG = 2,        // longer than maxLineLength
  REASON_MISSING_VALUE = 3,        // fewer tokens than the line needs
  REASON_TEXT_AFTER_VALUE = 4,     // more tokens than the line may have
  REASON_UNTERMINATED_QUOTE = 5,   // a quoted value without its closing quote
  REASON_BAD_ESCAPE = 6,           // a backslash before anything but a quote or a backslash
  REASON_NOT_A_NUMBER = 7,         // an int or double value that does not start with a number
  REASON_TRAILING_CHARACTERS = 8,  // strict numbers: characters after the number
  REASON_OUT_OF_RANGE = 9,         // a number outside its type's range
  REASON_NOT_A_BOOL = 10,          // a bool value that is none of the bool words
  REASON_UNKNOWN_KEYWORD = 11,     // a type keyword the reader does not take
  REASON_UNDECLARED_NAME = 12,     // the store declares no parameter of that name
  REASON_SET_TWICE = 13,           // the store holds a value of the name already
  REASON_WRONG_TYPE = 14,          // the keyword is not the declared type of the name
};

struct ZELReadFailure {
  int code = 0;                   // the READ_RESULT of the last Read; READ_OK when it succeeded
  std::size_t lineNumber = 0;     // 1-based; 0 when the file could not be opened or read
  std::string line;               // the whole bad line as read, without its line feed; of a line
                                  // longer than maxLineLength, its first maxLineLength + 1 bytes
  std::string type, name, value;  // the line's tokens where it had them, empty otherwise
  // The system's error number (errno) of the open or read that failed when the file could not
  // be opened or read to its end: ENOENT when it does not exist, EISDIR for a directory, EIO
  // for a device error, never 0. 0 for every other result.
  int systemError = 0;
  READ_REASON reason = REASON_NONE;  // what exactly is wrong
  std::size_t column = 0;            // 1-based byte column where the fault starts; 0: none
  // Of a name set twice: the line of this file that set it first; 0 when another source did.
  std::size_t firstLineNumber = 0;
  // Of an undeclared name: a declared name a small edit away from it, or empty.
  std::string suggestion;
  // The keyword of the type the line's name is declared with (int, double, string, bool)
  // where the store declares it, empty otherwise.
  std::string declaredType;
};

}  // namespace zel::zellib
