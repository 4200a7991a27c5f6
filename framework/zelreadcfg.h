// SPDX-License-Identifier: MIT
// ZELReadConfig reads one configuration file into a parameter store. Each line of the file is
// "TYPE NAME VALUE" (TYPE one of int, double, string); lines starting with '#' and empty lines
// are skipped. The store must declare every name the file may set. The first bad line ends the
// read: it is reported once as an error message of the reader's own module, which hangs under
// the sub-module given at construction, and its code is returned. Options may make the reader
// read on past bad lines (allFaults) or print nothing (silent, with no sub-module needed).
// The reader owns its file and its message module; the sub-module must outlive the reader.
// It reads a file by its path, or any ZELReadSource: a text in memory or an input stream, with
// the same options, results, messages, failure data and line count as for a file of the same
// content; the messages name the source as they name a path.
// Options given at construction (ZELReadOptions, all off by default) make the format stricter
// or richer; after each Read, GetFailure tells what failed and where, as data.
// When an allocation, or a PutMessage override of the tree, throws during Read, the exception
// passes through; the file is closed, the store keeps the whole entries of the lines stored so
// far, and the reader reads normally again; its failure data then tell nothing reliable.
// A reader, and the store it reads into, belong to one thread while Read runs.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "zelconfig.h"
#include "zelistrfile.h"
#include "zellib_export.h"
#include "zelmodulecfgreader.h"
#include "zelreadfailure.h"
#include "zelreadoptions.h"
#include "zelreadsource.h"
#include "zelsubmodule.h"

namespace zel::zellib {

namespace internal {
class ZELBlockInput;
class ZELReaderModule;
}  // namespace internal

// Results of ZELReadConfig::Read. Each error is also the code of the one message the reader
// reports for it through its ZELModuleConfigReader, whose code texts follow them.
enum READ_RESULT : int {
  READ_OK = 0,
  READ_PARSE_ERROR = 1,      // a line does not hold exactly three tokens
  READ_UNKNOWN_TYPE = 2,     // the type keyword is not int, double or string
  READ_UNDECLARED_NAME = 3,  // the store declares no parameter of that name
  READ_VALUE_EXISTS = 4,     // the store holds a value of that name already
  READ_BAD_VALUE = 5,        // an int or double value does not convert
  READ_FILE_NOT_FOUND = 6,   // the file cannot be opened or cannot be read to its end; the
                             // failure data's systemError tells why (ENOENT: it does not exist);
                             // a stream source: it failed (EIO where the system gave no number)
  READ_TYPE_MISMATCH = 7,    // the type keyword is not the declared type of the name
};

// Number conversion of configuration values. Each reads the number at the start of token as
// formatted stream extraction in the classic locale does (leading white space skipped, an
// optional sign, decimal digits; for a double also a decimal point and an exponent) and
// ignores whatever follows it. False, with number untouched, when no number starts the token
// or it lies outside the type's range; a double too small to represent becomes 0 or a
// subnormal value, as extraction makes it.
ZELLIB_EXPORT bool ConvertInteger(const std::string& token, int& number);
ZELLIB_EXPORT bool ConvertDouble(const std::string& token, double& number);

class ZELLIB_EXPORT ZELReadConfig {
 public:
  // Nothing is opened and nothing is reported here. Without options the reader reads the
  // classic format.
  ZELReadConfig(ZELSubModule* reporter, const std::string& path);
#if defined(ZELLIB_READ_OPTIONS_WITHOUT_SIZE)
  // The constructor that programs built against zellib 1.2 call, with options of four bools;
  // it reads those and no more. Declared only where ZELLIB_READ_OPTIONS_WITHOUT_SIZE is
  // defined: in the library's translation unit that defines it, and in its test. A program
  // never defines that macro.
  ZELReadConfig(ZELSubModule* reporter, const std::string& path, const ZELReadOptions& options);
#else
  // Passes the library the size of the options as this program sees them, so that a later
  // release, whose options have grown, reads no more than the program gave. Compiled into the
  // program; hidden and tagged, so that it never takes the place of the library's constructor
  // of the same signature (kept for programs built against 1.2), nor of an inline copy from
  // headers of another release in another object. A release that adds options changes the
  // tag.
  [[gnu::visibility("hidden"), gnu::abi_tag("zellib_options_1_5")]] ZELReadConfig(
      ZELSubModule* reporter, const std::string& path, const ZELReadOptions& options)
      : ZELReadConfig(reporter, path, options, sizeof(ZELReadOptions)) {}
#endif
  // Reads source instead of a path. Nothing is opened or read here.
  ZELReadConfig(ZELSubModule* reporter, ZELReadSource source);
  // Passes the size of the options as the path constructor above does.
  [[gnu::visibility("hidden"), gnu::abi_tag("zellib_options_1_5")]] ZELReadConfig(
      ZELSubModule* reporter, ZELReadSource source, const ZELReadOptions& options)
      : ZELReadConfig(reporter, std::move(source), options, sizeof(ZELReadOptions)) {}
  virtual ~ZELReadConfig();

  ZELReadConfig(const ZELReadConfig&) = delete;
  ZELReadConfig& operator=(const ZELReadConfig&) = delete;

  // Reads the whole file into store. Returns READ_OK, or the READ_RESULT of the one error
  // reported; the first bad line decides it. Values of the lines before a bad line stay in the
  // store.
  int Read(ZELConfig* store);

  // Splits line into exactly three white-space separated tokens. False when it holds fewer or
  // more; the outputs then mean nothing.
  // With quotedStrings, a quoted value of a "string" line counts as one token and is given
  // without its quotes and escapes.
  bool ParseLine(const std::string& line, std::string& type, std::string& name,
                 std::string& value) const;

  // What the last Read failed on: its code, the line's number, the line and its tokens, or
  // for a file that could not be opened or read the system's error number. All empty (code
  // READ_OK, line number 0) after a successful Read and before the first. Kept until the next
  // Read.
  const ZELReadFailure& GetFailure() const;
  // The lines the last Read took from the file, comments and empty lines included: all of
  // them after a success, up to and including the bad line after a bad line, 0 when the file
  // could not be opened, and the whole lines read before the error when a read stopped
  // part-way (a line that the error cut off is not counted). Any bytes after the last line
  // feed, a lone byte-order mark too, make a line.
  std::size_t GetLinesRead() const;
  const ZELReadOptions& GetOptions() const;

  // The faults of the last Read: with allFaults every bad line in line order, else (and with
  // a faultHandler) the one failure; 0 after a success.
  std::size_t GetFaultCount() const;
  // Fault index of the last Read, index < GetFaultCount(); GetFault(0) is GetFailure() when
  // the read failed. An index past the last fault gives an empty failure (code READ_OK).
  const ZELReadFailure& GetFault(std::size_t index) const;
  // The failure of the last Read (DescribeFailure) or fault index (DescribeFault) in words:
  // "SOURCE:LINE:COL: what is wrong" (":LINE" and ":COL" left out where 0), and with showLine
  // the echoed line and a caret line under the column, each line ending in '\n'. Empty after
  // a successful Read.
  std::string DescribeFailure(bool showLine) const;
  std::string DescribeFault(std::size_t index, bool showLine) const;
  // Any fault in the same words, the source named as this reader names it: one handed to the
  // faultHandler, which keeps no index.
  std::string DescribeFault(const ZELReadFailure& fault, bool showLine) const;
  // What the worded faults call the source: the path given.
  const std::string& GetSourceName() const;

 private:
  // A program's settings ask which line of a file set each value.
  friend class ZELSettings;

  // What is kept across the lines of a read: a string whose storage is reused, where in the
  // store the next line's name is most likely found, the line that set each name, and what
  // the line being stored failed on.
  struct Scratch {
    std::string unquoted;  // the value of a quoted string, its escapes resolved
    std::size_t cursor = 0;
    ZELReadOptions options;
    // By the name's position in the store: the number of the line of this read that set it,
    // 0 for none. Sized when the first value is stored.
    std::vector<std::size_t> firstLines;
    // Of the line that failed: its tokens where it had them (views into the line, or into
    // unquoted), what is wrong and the byte it starts at (null: no column).
    std::string_view type, name, value;
    READ_REASON reason = REASON_NONE;
    const char* faultAt = nullptr;
  };

  // Takes the first optionsSize bytes of options, at most the whole struct as this release
  // has it, over default options: a program built against an earlier release passes a
  // smaller struct, whose later fields it does not have. Exported, as programs call it from
  // the inline constructor above.
  ZELReadConfig(ZELSubModule* reporter, const std::string& path, const ZELReadOptions& options,
                std::size_t optionsSize);
  ZELReadConfig(ZELSubModule* reporter, ZELReadSource source, const ZELReadOptions& options,
                std::size_t optionsSize);

  // Reads a text or stream source; Read itself opens and reads the file of a path source.
  ZELLIB_NO_EXPORT int ReadSource(ZELConfig& store);
  ZELLIB_NO_EXPORT int ReadLines(ZELConfig& store, internal::ZELBlockInput& input);
  // Stores the value of one line of the classic format that is no comment.
  ZELLIB_NO_EXPORT int StoreLine(ZELConfig& store, std::string_view line, Scratch& scratch);
  // Stores the value of one line of a format with comments, bool values or lines without a
  // type keyword, and skips the lines that are comments or, with skipBlankLines, white space.
  ZELLIB_NO_EXPORT int StoreEditedLine(ZELConfig& store, std::string_view line,
                                       Scratch& scratch);
  // Each stores the value of a line whose tokens are split: with a type keyword, or with the
  // type of the name's declaration. On failure the tokens are kept in scratch.
  ZELLIB_NO_EXPORT int StoreTyped(ZELConfig& store, std::string_view type, std::string_view name,
                                  std::string_view value, Scratch& scratch);
  ZELLIB_NO_EXPORT int StoreUntyped(ZELConfig& store, std::string_view name,
                                    std::string_view value, Scratch& scratch);
  // Stores value by its keyword's type, which the name at position is declared with.
  ZELLIB_NO_EXPORT int StoreValue(ZELConfig& store, std::size_t position, PARAM_TYPE type,
                                  std::string_view name, std::string_view value,
                                  Scratch& scratch) const;
  // Each stores the value of the name at position in store, which is declared and has none.
  template <class Number>
  ZELLIB_NO_EXPORT int StoreNumber(ZELConfig& store, std::size_t position, std::string_view name,
                                   std::string_view value, Scratch& scratch) const;
  ZELLIB_NO_EXPORT int StoreString(ZELConfig& store, std::size_t position,
                                   std::string_view value) const;
  ZELLIB_NO_EXPORT int StoreBool(ZELConfig& store, std::size_t position, std::string_view name,
                                 std::string_view value, Scratch& scratch) const;
  // Notes that the name at position got its value from the current line.
  ZELLIB_NO_EXPORT void NoteFirstLine(const ZELConfig& store, std::size_t position,
                                      Scratch& scratch) const;
  // Faults a line that does not split, with the reason and where it starts.
  ZELLIB_NO_EXPORT int ParseFault(Scratch& scratch, std::string_view line, READ_REASON reason,
                                  const char* at) const;
  // Keeps reason and where the fault starts in scratch, reports code with text and returns
  // code.
  ZELLIB_NO_EXPORT int Fault(Scratch& scratch, int code, READ_REASON reason, const char* at,
                             const std::string& text) const;

  // Records a source that cannot be opened or read to its end, with the system's error number of
  // the open or read that failed, reports it and returns its code.
  ZELLIB_NO_EXPORT int FileFailure(int systemError);
  // Records and reports the line, of which start is the beginning, that is longer than
  // maxLineLength, and returns its code.
  ZELLIB_NO_EXPORT int LineTooLong(std::string_view start);
  // Records the failure data of the bad line that was reported with code.
  ZELLIB_NO_EXPORT void RecordLineFailure(int code, std::string_view line, ZELConfig& store,
                                          Scratch& scratch);
  // Keeps failure as the failure of the read when it is the first, and with allFaults adds it
  // to the faults, or hands it to the faultHandler where there is one.
  ZELLIB_NO_EXPORT void KeepFault(ZELReadFailure&& failure);

  // Reports code with text through the message module and returns code.
  ZELLIB_NO_EXPORT int Report(int code, const std::string& text) const;
  ZELLIB_NO_EXPORT internal::ZELReaderModule& State();
  ZELLIB_NO_EXPORT const internal::ZELReaderModule& State() const;
  ZELLIB_NO_EXPORT std::string FileText() const;
  // "File " and the source's name, and with lineNumbers ", line " and the current line's number.
  ZELLIB_NO_EXPORT std::string LineText() const;
  ZELLIB_NO_EXPORT std::string NameText(std::string_view name) const;
  ZELLIB_NO_EXPORT std::string WrongTypeText(std::string_view name,
                                             const char* keywordType) const;

  // Always an internal::ZELReaderModule, which also carries the options, the failure data and
  // the line count: the reader keeps that state behind this pointer, so that its layout stays
  // the same as that of the readers made before options existed.
  const std::unique_ptr<ZELModuleConfigReader> module;
  // The file of a path source, null for any other source; destroyed, and so closed, before the
  // module, which keeps the source.
  const std::unique_ptr<ZELIStrFile> file;
};

}  // namespace zel::zellib
