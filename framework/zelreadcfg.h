// SPDX-License-Identifier: MIT
// ZELReadConfig reads one configuration file into a parameter store. Each line of the file is
// "TYPE NAME VALUE" (TYPE one of int, double, string); lines starting with '#' and empty lines
// are skipped. The store must declare every name the file may set. The first bad line ends the
// read: it is reported once as an error message of the reader's own module, which hangs under
// the sub-module given at construction, and its code is returned.
// The reader owns its file and its message module; the sub-module must outlive the reader.
#pragma once

#include <memory>
#include <string>

#include "zelconfig.h"
#include "zelistrfile.h"
#include "zelmodulecfgreader.h"
#include "zelsubmodule.h"

namespace zel::zellib {

// Number conversion of configuration values. Each reads the number at the start of token as
// formatted stream extraction in the classic locale does (leading white space skipped, an
// optional sign, decimal digits; for a double also a decimal point and an exponent) and
// ignores whatever follows it. False, with number untouched, when no number starts the token
// or it lies outside the type's range; a double too small to represent becomes 0 or a
// subnormal value, as extraction makes it.
bool ConvertInteger(const std::string& token, int& number);
bool ConvertDouble(const std::string& token, double& number);

class ZELReadConfig {
 public:
  // Nothing is opened and nothing is reported here.
  ZELReadConfig(ZELSubModule* reporter, const std::string& path);
  virtual ~ZELReadConfig();

  ZELReadConfig(const ZELReadConfig&) = delete;
  ZELReadConfig& operator=(const ZELReadConfig&) = delete;

  // Reads the whole file into store. Returns 0, or the code of the one error reported:
  // 1 a line is not three tokens, 2 unknown type keyword, 3 name not declared, 4 name already
  // holds a value, 5 value does not convert, 6 file cannot be opened or read, 7 keyword does not
  // match the declared type. Values of the lines before a bad line stay in the store.
  int Read(ZELConfig* store);

  // Splits line into exactly three white-space separated tokens. False when it holds fewer or
  // more; the outputs then mean nothing.
  bool ParseLine(const std::string& line, std::string& type, std::string& name,
                 std::string& value) const;

 private:
  // The three tokens of a line, kept across the lines of a read so their storage is reused.
  struct Tokens {
    std::string type;
    std::string name;
    std::string value;
  };

  int ReadLines(ZELConfig& store);
  int StoreLine(ZELConfig& store, const std::string& line, Tokens& tokens);
  template <class Number>
  int StoreNumber(ZELConfig& store, const ZELParameter& declaration, const std::string& name,
                  const std::string& value) const;
  int StoreString(ZELConfig& store, const ZELParameter& declaration, const std::string& name,
                  const std::string& value) const;

  // Reports code with text through the message module and returns code.
  int Report(int code, const std::string& text) const;
  std::string FileText() const;
  std::string NameText(const std::string& name) const;
  std::string WrongTypeText(const std::string& name, const char* keywordType) const;

  const std::unique_ptr<ZELModuleConfigReader> module;
  const std::unique_ptr<ZELIStrFile> file;  // destroyed, and so closed, before the module
};

}  // namespace zel::zellib
