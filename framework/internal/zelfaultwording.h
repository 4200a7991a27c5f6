// SPDX-License-Identifier: MIT
// The faults of a configuration file read, in words a person can act on, for the reader's
// DescribeFailure and DescribeFault. Internal to the library; a pure function, so any number
// of threads may word faults at once. When memory runs out, std::bad_alloc propagates and
// nothing else is touched.
#pragma once

#include <string>
#include <string_view>

#include "zelreadfailure.h"

namespace zel::zellib::internal {

// The fault in words: first "SOURCE:LINE:COL: MESSAGE\n", where ":LINE" is left out when
// lineNumber is 0 and ":COL" when column is 0 (or lineNumber is). MESSAGE is one sentence
// without a final period that names the setting and quotes the offending text, one per reason:
//
//   REASON_FILE_UNREADABLE      cannot read the file: No such file or directory
//                               (the system's words for systemError)
//   REASON_LINE_TOO_LONG        the line is longer than the limit of 80 bytes
//                               (line holds the first limit + 1 bytes)
//   REASON_MISSING_VALUE        Jobs has no value
//   REASON_TEXT_AFTER_VALUE     unexpected text after the value of Jobs: "4 5"
//                               (the rest of the line from column)
//   REASON_UNTERMINATED_QUOTE   unterminated string for Title: no closing quote
//   REASON_BAD_ESCAPE           bad escape "\q" in the value of Title: a backslash escapes only
//                               a quote or a backslash (column at the backslash)
//   REASON_NOT_A_NUMBER         Jobs takes an integer, not "many"
//   REASON_TRAILING_CHARACTERS  Jobs takes an integer, not "4x": unexpected 'x' after the number
//   REASON_OUT_OF_RANGE         the value "1e999" of Ratio is out of range for a double
//   REASON_NOT_A_BOOL           Mirror takes true or false (or yes/no, on/off, 1/0), not "maybe"
//   REASON_UNKNOWN_KEYWORD      unknown type "integer": expected int, double, string or bool
//   REASON_UNDECLARED_NAME      unknown setting "Jbos"; did you mean "Jobs"?
//   REASON_SET_TWICE            Jobs is set twice; first set on line 3
//   REASON_WRONG_TYPE           Jobs is declared int, not double
//
// A number's kind comes from type, or from declaredType for a line without a type keyword.
// A part whose fields are empty is left out ("unknown setting "Jbos"" without a suggestion,
// "Jobs is set twice" when another source set it first). REASON_NONE with a code other than
// READ_OK (a failure filled by an older reader) is worded from the code alone; REASON_NONE
// with READ_OK gives an empty string.
//
// With showLine and a lineNumber, the line follows, indented by two spaces, and, when column
// is not 0, a line of two spaces and a caret ('^') under the column, as compilers show it.
//
// Whatever a file holds, the words can neither drive a terminal nor run long: SOURCE, the
// quoted texts and names and the echoed line are escaped as Printable (zelprintable.h) does,
// each unsafe byte as \t, \r, \n or \xNN. The caret counts an escape as the columns it shows
// and a valid UTF-8 character as one. A quoted text or name wider than 40 columns is cut
// to its first 37 and "..."; an echoed line wider than 120 columns to a window around the
// column, with "..." at the ends that were cut.
std::string WordFault(std::string_view source, const ZELReadFailure& fault, bool showLine);

// The parts of WordFault's words, for a caller that lays them out in a form of its own from
// the fault's data, never by searching the words:
// "SOURCE:LINE:COL: ", as WordFault starts (also for a fault with REASON_NONE and READ_OK);
std::string WordFaultLocation(std::string_view source, const ZELReadFailure& fault);
// MESSAGE alone, without a line feed; empty for REASON_NONE with READ_OK;
std::string WordFaultMessage(const ZELReadFailure& fault);
// the echoed line and its caret line, each ending with a line feed, as WordFault adds them
// with showLine; empty when lineNumber is 0 or for REASON_NONE with READ_OK.
std::string WordFaultLine(const ZELReadFailure& fault);

}  // namespace zel::zellib::internal
