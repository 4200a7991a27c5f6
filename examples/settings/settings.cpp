// SPDX-License-Identifier: MIT
// settings: prints the effective settings of a small tool and where each came from.
//   settings USER_FILE PROJECT_FILE
// The built-in defaults are the lowest layer, the user file (skipped when it does not exist)
// the next, the project file (which must exist) the highest. Both files are read with strict
// numbers and quoted strings. A faulty line is reported on standard error as FILE:LINE: what is
// wrong, a file that cannot be read (a user file too, when it exists) as FILE: cannot be read:
// and the system's reason.
// Exit status: 0 on success, 1 for a wrong command line, 2 when the project file is missing or
// a file is faulty or cannot be read.
#include <cerrno>
#include <iostream>
#include <sstream>
#include <string>
#include <system_error>

#include "settingsConfig.h"
#include "zeldeclarationlist.h"
#include "zellayeredconfig.h"
#include "zelmodule.h"
#include "zelreadcfg.h"
#include "zelsubmodule.h"

namespace {

using namespace zel::zellib;

// The root of the readers' module tree. It prints nothing: this tool words the reader's
// failures itself, from the failure data.
class QuietModule : public ZELModule {
 public:
  QuietModule() : ZELModule("settings", nullptr) {}
  void PutMessage(const std::string& /*line*/) const override {}
};

const char* TypeName(PARAM_TYPE type) {
  switch (type) {
    case PARAM_INTEGER:
      return "int";
    case PARAM_DOUBLE:
      return "double";
    case PARAM_STRING:
      return "string";
  }
  return "?";
}

// What is wrong with the line that failure describes, in this tool's words.
std::string Problem(const ZELReadFailure& failure, const ZELConfig& store) {
  switch (failure.code) {
    case READ_PARSE_ERROR:
      return "expected TYPE NAME VALUE, got: " + failure.line;
    case READ_UNKNOWN_TYPE:
      return "unknown type " + failure.type + " (int, double or string)";
    case READ_UNDECLARED_NAME:
      return "unknown setting " + failure.name;
    case READ_VALUE_EXISTS:
      return failure.name + " is set twice";
    case READ_BAD_VALUE:
      return failure.name + " takes " + (failure.type == "int" ? "an integer" : "a number") +
             ", not \"" + failure.value + '"';
    case READ_TYPE_MISMATCH:
      return failure.name + " is " + TypeName(store.FindParameter(failure.name)->GetType()) +
             ", not " + failure.type;
    default:  // READ_FILE_NOT_FOUND: the system's error number tells why
      return "cannot be read: " + std::generic_category().message(failure.systemError);
  }
}

// Reads path into store with strict numbers and quoted strings; returns what failed, if anything.
ZELReadFailure ReadFile(ZELSubModule* reporter, const std::string& path, ZELConfig& store) {
  ZELReadOptions options;
  options.strictNumbers = true;
  options.quotedStrings = true;
  ZELReadConfig reader(reporter, path, options);
  reader.Read(&store);
  return reader.GetFailure();
}

// Prints FILE:LINE: what is wrong (FILE: what is wrong for a file that cannot be read) and
// returns the exit status for a faulty file.
int Fail(const std::string& path, const ZELReadFailure& failure, const ZELConfig& store) {
  std::cerr << path;
  if (failure.lineNumber != 0) {
    std::cerr << ':' << failure.lineNumber;
  }
  std::cerr << ": " << Problem(failure, store) << '\n';
  return 2;
}

// A string in double quotes, with quote and backslash escaped, as a file would write it.
std::string Quoted(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      quoted += '\\';
    }
    quoted += c;
  }
  return quoted + '"';
}

std::string ValueText(const ZELLayeredConfig& layers, const std::string& name, PARAM_TYPE type) {
  std::ostringstream text;
  switch (type) {
    case PARAM_INTEGER:
      text << layers.GetIntegerOr(name, 0);
      break;
    case PARAM_DOUBLE:
      text << layers.GetDoubleOr(name, 0.0);
      break;
    case PARAM_STRING:
      text << Quoted(layers.GetStringOr(name, ""));
      break;
  }
  return text.str();
}

// One line per declared setting, in declaration order: its value and the layer it came from.
void PrintSettings(const ZELConfig& declarations, const ZELLayeredConfig& layers) {
  for (const ZELDeclaredParameter& setting : ZELDeclarationList(declarations)) {
    const ZELConfigLayer* layer = layers.FindLayer(setting.GetName(), setting.GetType());
    if (layer == nullptr) {
      std::cout << setting.GetName() << " is not set\n";
      continue;
    }
    std::cout << setting.GetName() << " = "
              << ValueText(layers, setting.GetName(), setting.GetType()) << " ("
              << layer->GetName() << ")\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cout << "Usage: settings <user file> <project file>\n";
    return 1;
  }
  const std::string userPath = argv[1];
  const std::string projectPath = argv[2];
  QuietModule root;
  ZELSubModule reporter(&root);

  settings::SettingsConfig defaults;
  defaults.AddDefaults();
  settings::SettingsConfig user;
  settings::SettingsConfig project;
  ZELLayeredConfig layers;
  layers.AddLayer("defaults", defaults);

  // Only a user file that does not exist is skipped: one that exists but cannot be read (a
  // directory, a read error) fails like a faulty one.
  const ZELReadFailure userFailure = ReadFile(&reporter, userPath, user);
  const bool userFileMissing =
      userFailure.code == READ_FILE_NOT_FOUND && userFailure.systemError == ENOENT;
  if (userFailure.code == READ_OK) {
    layers.AddLayer(userPath, user);
  } else if (!userFileMissing) {
    return Fail(userPath, userFailure, user);
  }
  const ZELReadFailure projectFailure = ReadFile(&reporter, projectPath, project);
  if (projectFailure.code != READ_OK) {
    return Fail(projectPath, projectFailure, project);
  }
  layers.AddLayer(projectPath, project);

  PrintSettings(defaults, layers);
  return 0;
}
