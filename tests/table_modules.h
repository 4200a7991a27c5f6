// SPDX-License-Identifier: MIT
// Modules for tests of the module tree: each answers the message codes of a table it is given
// and hands every other code to the default text, like the modules of a real program do.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "zelmainmodule.h"
#include "zelmodule.h"

namespace zel::testing {

using CodeTable = std::map<int, std::string>;

// One of the five message operations, to run the same case through each of them.
using MessageOperation = int (zellib::ZELAbsModule::*)(int, const std::string&,
                                                       const zellib::ZELAbsModule*) const;

// The five message operations with the prefix each prints and the result a printing root
// gives, to run the same case through each of them.
struct MessageKind {
  const char* name;
  MessageOperation operation;
  std::string prefix;  // empty for StrMessage, which shows no name either
  int result;
};

inline const MessageKind kKinds[] = {
    {"Info", &zellib::ZELAbsModule::InfoMessage, "INFO: ", 0},
    {"Warning", &zellib::ZELAbsModule::WarningMessage, "WARNING: ", 0},
    {"Error", &zellib::ZELAbsModule::ErrorMessage, "ERROR: ", 1},
    {"Debug", &zellib::ZELAbsModule::DebugMessage, "DEBUG: ", 0},
    {"Str", &zellib::ZELAbsModule::StrMessage, "", 0},
};

inline std::string TextOf(const CodeTable& table, int code, const zellib::ZELModule& module) {
  const auto found = table.find(code);
  return found != table.end() ? found->second : module.zellib::ZELModule::GetMessageText(code);
}

class TableModule : public zellib::ZELModule {
 public:
  TableModule(const std::string& name, zellib::ZELSubModule* subModule, CodeTable table)
      : ZELModule(name, subModule), table(std::move(table)) {}

  std::string GetMessageText(int code) const override { return TextOf(table, code, *this); }

 private:
  const CodeTable table;
};

// A main module (version 1.0.0 BETA, 2004 - 2006) whose run does nothing.
class TableMainModule : public zellib::ZELMainModule {
 public:
  TableMainModule(const std::string& name, CodeTable table)
      : ZELMainModule(name, 1, 0, 0, 2004, 2006, zellib::VERSION_BETA), table(std::move(table)) {}

  int Run() override { return 0; }

  std::string GetMessageText(int code) const override { return TextOf(table, code, *this); }

 private:
  const CodeTable table;
};

// The root of a tree as the test program names it, with the default code texts and a run that
// does nothing.
class RootModule : public zellib::ZELMainModule {
 public:
  RootModule() : ZELMainModule("TestApplication", 1, 0, 0, 2004, 2006, zellib::VERSION_BETA) {}
  int Run() override { return 0; }
};

// The codes of the test program's main module.
inline const CodeTable& ApplicationCodes() {
  static const CodeTable codes = {
      {0, "No error.\n"},
      {1, "Error in implementation module.\n"},
      {2, "Init module.\n"},
      {3, "  Test program started.\n"},
      {4, "  Test program finished.\n"},
      {5, ""},
  };
  return codes;
}

}  // namespace zel::testing
