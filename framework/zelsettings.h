// SPDX-License-Identifier: MIT
// ZELSettings holds a program's settings from every source it takes them from, declared once.
// The program declares each setting with its type, then adds layers, lowest first: values it
// sets itself (built-in defaults), configuration files, environment variables, command-line
// arguments. Each layer is a store of its own that declares the same names and holds only the
// values of its source; a query answers with the value of the highest layer that has one, and
// says which layer, and within it which line, variable or argument, set it. The layers of the
// command line stay the highest: a layer added after them goes beneath them.
//
// Every source is checked by the same rules: the name must be declared, and the value must be
// of its declared type, with strict numbers (a number and nothing else) and the bool words of
// the file format (true, false, yes, no, on, off, 1, 0). A file is read with the options of
// GetReadOptions, SettingsReadOptions() unless the program sets others. A source with a fault
// adds no layer: the fault is kept as data (GetFailure) and in words (DescribeFailure),
// "SOURCE: what is wrong", as the reader words it.
//
// The object owns its stores; the references it hands out stay valid as long as it does. Not
// copyable. Once the layers are added, its const queries may run from any number of threads
// at once; declaring and adding layers may not run alongside anything else. When an
// allocation throws, the exception passes through and nothing leaks: a layer is added wholly
// or not at all, and the layers added before stay as they were; a Declare that throws may
// leave the name declared in some layers only.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "zelconfig.h"
#include "zelconfiglayer.h"
#include "zellib_export.h"
#include "zelreadcfg.h"
#include "zelreadfailure.h"
#include "zelreadoptions.h"

namespace zel::zellib {

// Strict conversions for a program's own flags, by the rules of a file read with strict
// numbers and bool values. Each is true, with the value in out, when token is that value and
// nothing else: an optional sign and decimal digits in the range of int; a double as the
// file format writes it (5, 5., .5, -2.5e3) and in range; one of the bool words. False, with
// out untouched, for anything else ("4x", " 4", "0x1A", "1,5", "", "TRUE").
ZELLIB_EXPORT bool ConvertStrictInteger(const std::string& token, int& out);
ZELLIB_EXPORT bool ConvertStrictDouble(const std::string& token, double& out);
ZELLIB_EXPORT bool ConvertStrictBool(const std::string& token, bool& out);

// The options ZELSettings reads files with until the program sets others: the forgiving format
// of files people edit (ForgivingReadOptions); nothing printed, as a fault is told by
// GetFailure and DescribeFailure; and lines of at most 65536 bytes, so that a path that names
// no configuration file (a device such as /dev/zero, a binary) fails fast, as a line too long,
// instead of filling the memory.
inline ZELReadOptions SettingsReadOptions() {
  ZELReadOptions options = ForgivingReadOptions();
  options.silent = true;
  options.maxLineLength = 65536;
  return options;
}

class ZELLIB_EXPORT ZELSettings {
 public:
  ZELSettings();
  ~ZELSettings();

  ZELSettings(const ZELSettings&) = delete;
  ZELSettings& operator=(const ZELSettings&) = delete;

  // Declares a setting, PARAM_BOOL included, in every layer, those to come and those added
  // already: PARAMETER_ADDED, PARAMETER_BAD_TYPE or PARAMETER_ALREADY_DECLARED. A name that a
  // line of the file format cannot hold as a name is refused as PARAMETER_BAD_TYPE too, and
  // nothing is declared: an empty name, one with white space (blank, \t \n \v \f \r), or one
  // that starts with '#'. Any other byte may stand in a name.
  int Declare(const std::string& name, PARAM_TYPE type);

  // Puts an empty layer named name on top and returns its store, which declares every setting,
  // for the program to fill (AddIntegerParameter, ...), e.g. with its built-in defaults. A
  // value of it is told as coming from name. Values of undeclared names or of another type
  // than the declared one are never found.
  ZELConfig& AddLayer(const std::string& name);

  // Reads the file at path into a new layer on top, named path; a value of it is told as
  // coming from "PATH:LINE". READ_OK, or the READ_RESULT of the file's first fault and no layer
  // (GetFailure().systemError is ENOENT for a file that does not exist).
  int ReadFile(const std::string& path);

  // The options ReadFile reads with: SettingsReadOptions() until SetReadOptions.
  const ZELReadOptions& GetReadOptions() const;
  // Makes options those of the files read from now on, as they are: the layers read before
  // stay as they were. Without silent, the first fault of a file is also printed, through the
  // process's message sink, as a reader without a module tree prints it.
  // Passes the library the size of the options as this program sees them, as the reader's
  // constructor does, so that a later release, whose options have grown, reads no more than
  // the program gave. Compiled into the program; hidden and tagged for the same reasons.
  [[gnu::visibility("hidden"), gnu::abi_tag("zellib_options_1_5")]] void SetReadOptions(
      const ZELReadOptions& options) {
    SetReadOptions(options, sizeof(ZELReadOptions));
  }

  // Reads the environment variables PREFIX + the name of a setting into a layer named
  // "environment" on top. A setting's variable is its name with each letter upper-cased and
  // every byte other than a letter or digit made '_': with prefix "BKJOB_", Jobs is BKJOB_JOBS
  // and max-retry.count is BKJOB_MAX_RETRY_COUNT (names that map to one variable share it).
  // Other variables are ignored. A value of it is told as coming from the variable's name.
  // READ_OK, or the READ_RESULT of the first bad value (source "environment: VAR=VALUE") and
  // no layer. The layer is added even when no variable is set.
  int ReadEnvironment(const std::string& prefix);
  // The same from the variables given as "NAME=VALUE", in the form of the process's
  // environment: an array ending in a null pointer.
  int ReadEnvironment(const std::string& prefix, const char* const* variables);

  // Reads the settings of the command line into a layer named "command line" on top, where it
  // stays: a layer added later goes beneath the command line's layers, so that a program may
  // read its command line first, to learn its own flags, and the files they name after.
  // The settings it takes: "--set NAME=VALUE" and "--set=NAME=VALUE", a later one for a name
  // replacing an earlier one. argv[0] is the program and is skipped. rest gets every argument not
  // consumed, in order, for the program's own flags; "--" ends the settings, and it and the
  // arguments after it go to rest. A value of it is told as coming from "--set NAME=VALUE".
  // READ_OK, or the READ_RESULT of the first bad argument (source "command line: ARGUMENT"), no
  // layer, and rest meaning nothing. "--set" without a value, or a NAME=VALUE part without '=', is
  // READ_PARSE_ERROR.
  int ReadArguments(int argc, const char* const* argv, std::vector<std::string>& rest);
  // The same, and also "--NAME VALUE" for every declared NAME, told as "--NAME VALUE".
  int ReadNamedArguments(int argc, const char* const* argv, std::vector<std::string>& rest);

  // The fault of the last Read... that failed, as data; code READ_OK after one that succeeded.
  const ZELReadFailure& GetFailure() const;
  // That fault in words, "SOURCE[:LINE[:COL]]: what is wrong\n"; empty after a success.
  std::string DescribeFailure() const;

  // The layers, and the layer a query names, are valid until the next layer is added.
  std::size_t GetLayerCount() const;
  // The layer at level, 0 the lowest; level must be below GetLayerCount().
  const ZELConfigLayer& GetLayer(std::size_t level) const;
  // The declared settings, in the order of declaration, with their types.
  const ZELConfig& GetDeclarations() const;

  // The layer of the effective value of name, or null when no layer sets it (or it is not
  // declared).
  const ZELConfigLayer* FindLayer(const std::string& name) const;
  // The effective value, or none when no layer sets it or the declared type is another.
  std::optional<int> GetInteger(const std::string& name) const;
  std::optional<double> GetDouble(const std::string& name) const;
  std::optional<std::string> GetString(const std::string& name) const;
  std::optional<bool> GetBool(const std::string& name) const;

  // What set the effective value: the layer's name for a layer the program filled, "PATH:LINE"
  // for a file, the variable's name, or the argument ("--set Jobs=8"); empty when none did.
  std::string GetSource(const std::string& name) const;
  // The effective value as text the file format reads back to the same value: an integer in
  // decimal; a double with the fewest significant digits that read back to the same double,
  // laid out as printf's %g lays out six digits or more (30, 0.1, 1e-07, 5e-324), in the
  // classic locale whatever the program's; a bool as true or false; a string as it is, or in
  // double quotes with " and \ escaped when it is empty or holds white space, a control byte,
  // '#', a quote or a backslash. Two values have a text that no line reads back: a double that
  // is not finite (inf, -inf, nan) and a string that holds a line feed. Empty when no layer
  // sets the value.
  std::string GetValueText(const std::string& name) const;

  // Writes every declared setting that has a value in the file format, one line each,
  // "TYPE NAME VALUE  # SOURCE" (VALUE as GetValueText), in the order of declaration, and
  // "# NAME is not set" for one without. A value that no line can hold is not written: its
  // line is the comment "# NAME: inf cannot be written in the file format" (-inf, nan), or
  // "# NAME: a string with a line feed cannot be written in the file format". Read back with
  // ReadFile (into settings of the same declarations), it gives the same values, and those
  // not written are not set.
  // Flushes out when done, so that a write that failed, in the buffer or in the flush, has
  // left out failed (badbit) when it returns; its state is never cleared, and a stream that
  // has failed already gets nothing.
  void WriteConfig(std::ostream& out) const;

 private:
  // Takes the first optionsSize bytes of options, at most the whole struct as this release has
  // it, over SettingsReadOptions(): a program built against an earlier release passes a
  // smaller struct, and gets this class's default of every option that came later.
  void SetReadOptions(const ZELReadOptions& options, std::size_t optionsSize);

  struct Internals;
  const std::unique_ptr<Internals> internals;
};

}  // namespace zel::zellib
