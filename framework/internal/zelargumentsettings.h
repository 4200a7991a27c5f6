// SPDX-License-Identifier: MIT
// SplitArguments picks the settings out of a program's command line, for ZELSettings to check
// and keep: "--set NAME=VALUE", "--set=NAME=VALUE" and, for a name that named declares,
// "--NAME VALUE". It checks no name and no value; it only tells which arguments are settings
// and which are the program's own. Internal to the library.
#pragma once

#include <string>
#include <vector>

#include "zelconfig.h"

namespace zel::zellib::internal {

// One setting of the command line, and the argument as a source tells it ("--set Jobs=8",
// "--Jobs 8"). Without a value, the argument lacked one: a last "--set" or "--NAME", or a
// NAME=VALUE part without '='.
struct ZELArgumentSetting {
  std::string name;
  std::string value;
  std::string shown;
  bool hasValue = true;
};

// The settings of argv, in order; argv[0], the program, is skipped. rest gets every other
// argument, in order; "--" ends the settings, and it and the arguments after it go to rest.
// named holds the declarations whose names "--NAME VALUE" sets, or is null for none. A last
// "--set" or "--NAME" is returned as a setting without a value.
std::vector<ZELArgumentSetting> SplitArguments(int argc, const char* const* argv,
                                               const ZELConfig* named,
                                               std::vector<std::string>& rest);

}  // namespace zel::zellib::internal
