// SPDX-License-Identifier: MIT
// settings: prints the effective settings of a small tool and where each came from.
//   settings [--user FILE] [--set NAME=VALUE]... [--explain] [--print-config] [-v] [--log FILE]
//            PROJECT_FILE
// The layers, lowest first: the built-in defaults, the user file (skipped when it does not
// exist), the project file, the environment variables SETTINGS_<NAME> (the name upper-cased:
// SETTINGS_JOBS) and the --set arguments. Without --explain or --print-config it prints
// NAME = VALUE per setting; --explain adds where each value came from; --print-config prints
// the effective configuration as a file that reads back to the same values. A bad value from
// any source is reported on standard error as SOURCE: what is wrong. --log FILE appends what
// the tool did, with time stamps, to FILE (a bad --set comes before the log and is not in it);
// -v adds every value and its source.
// Exit status: 0 on success, 1 for a wrong command line, 2 when a source is faulty or cannot be
// read, the project file is missing, the log cannot be opened or written, or standard output
// cannot be written (each said on standard error).
#include <array>
#include <cerrno>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "settingsConfig.h"
#include "zeldeclarationlist.h"
#include "zelfilesink.h"
#include "zelmodule.h"
#include "zelsettings.h"
#include "zeltimestampsink.h"

namespace {

using namespace zel::zellib;

constexpr int kLayer = 1;
constexpr int kSkipped = 2;
constexpr int kFault = 3;
constexpr int kValue = 4;

// The root of the tool's messages. It prints nothing of its own: its lines go to the log when
// there is one, and nowhere otherwise.
class ToolModule : public ZELModule {
 public:
  ToolModule() : ZELModule("settings", nullptr) {}
  std::string GetMessageText(int code) const override {
    static const std::array<const char*, 5> kCodeTexts = {
        "No error.\n", "Layer:", "Skipped the missing user file", "Fault:", "Value:"};
    return TableMessageText(kCodeTexts, code);
  }
  void PutMessage(const std::string& /*line*/) const override {}
};

struct Options {
  std::string user, project, log;
  bool explain = false, printConfig = false, verbose = false;
};

// The tool's own flags, from the arguments that the settings did not take; false for a wrong
// command line.
bool ParseOptions(const std::vector<std::string>& arguments, Options& options) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const bool hasValue = i + 1 < arguments.size();
    if (argument == "--user" && hasValue) {
      options.user = arguments[++i];
    } else if (argument == "--log" && hasValue) {
      options.log = arguments[++i];
    } else if (argument == "--explain") {
      options.explain = true;
    } else if (argument == "--print-config") {
      options.printConfig = true;
    } else if (argument == "-v") {
      options.verbose = true;
    } else if (argument.empty() || argument[0] == '-' || !options.project.empty()) {
      return false;
    } else {
      options.project = argument;
    }
  }
  return !options.project.empty();
}

// Reports the settings' last fault on standard error and in the log; the exit status for it.
int Fail(const ZELSettings& settings, const ToolModule& tool) {
  const std::string fault = settings.DescribeFailure();
  std::cerr << fault;
  tool.ErrorMessage(kFault, fault);
  return 2;
}

void PrintSettings(const ZELSettings& settings, bool explain, const ToolModule& tool) {
  for (const ZELDeclaredParameter& setting : ZELDeclarationList(settings.GetDeclarations())) {
    const std::string& name = setting.GetName();
    if (settings.FindLayer(name) == nullptr) {
      std::cout << name << " is not set\n";
      continue;
    }
    const std::string line = name + " = " + settings.GetValueText(name);
    const std::string source = " (" + settings.GetSource(name) + ')';
    std::cout << line << (explain ? source : std::string()) << '\n';
    tool.DebugMessage(kValue, line + source + '\n');
  }
}

// Adds the layers beneath the command line's and prints the settings; the exit status.
int Run(ZELSettings& settings, const Options& options, const ToolModule& tool) {
  settings::AddDefaults(settings.AddLayer("defaults"));
  tool.InfoMessage(kLayer, "defaults\n");
  // Only a user file that does not exist is skipped: one that exists but cannot be read (a
  // directory, a read error) fails like a faulty one.
  if (!options.user.empty()) {
    if (settings.ReadFile(options.user) == READ_OK) {
      tool.InfoMessage(kLayer, options.user + '\n');
    } else if (settings.GetFailure().systemError == ENOENT) {
      tool.InfoMessage(kSkipped, options.user + '\n');
    } else {
      return Fail(settings, tool);
    }
  }
  if (settings.ReadFile(options.project) != READ_OK) {
    return Fail(settings, tool);
  }
  tool.InfoMessage(kLayer, options.project + '\n');
  if (settings.ReadEnvironment("SETTINGS_") != READ_OK) {
    return Fail(settings, tool);
  }
  tool.InfoMessage(kLayer, "environment\n");

  // From here on, a write to standard output that fails leaves the system's reason in errno.
  errno = 0;
  if (options.printConfig) {
    settings.WriteConfig(std::cout);
  } else {
    PrintSettings(settings, options.explain, tool);
  }
  return 0;
}

// ": " and the system's text for an error number; nothing for 0.
std::string Reason(int error) {
  return error == 0 ? std::string() : ": " + std::generic_category().message(error);
}

// Flushes standard output, whose buffer meets a failing device only then. True when all that
// was written reached it; otherwise false, having said so on standard error, with the reason
// that the failed write left in errno.
bool OutputWritten() {
  std::cout.flush();
  if (std::cout) {
    return true;
  }
  std::cerr << "standard output: cannot write" << Reason(errno) << '\n';
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  ZELSettings settings;
  settings::DeclareSettings(settings);
  // The --set arguments first: what they leave are the tool's own flags. Their layer stays
  // on top of the layers added after it.
  std::vector<std::string> arguments;
  if (settings.ReadArguments(argc, argv, arguments) != READ_OK) {
    // Before the log is opened: the flags that name it are not known.
    std::cerr << settings.DescribeFailure();
    return 2;
  }
  Options options;
  if (!ParseOptions(arguments, options)) {
    std::cout << "Usage: settings [--user FILE] [--set NAME=VALUE]... [--explain] "
                 "[--print-config] [-v] [--log FILE] PROJECT_FILE\n";
    return 1;
  }

  // Declared before the module, which borrows them.
  ZELFileSink logFile;
  ZELTimestampSink log(logFile, TIME_ZONE_UTC, "%t ");
  ToolModule tool;
  if (!options.log.empty()) {
    const int error = logFile.Open(options.log, FILE_SINK_APPEND);
    if (error != 0) {
      std::cerr << options.log << ": cannot open the log" << Reason(error) << '\n';
      return 2;
    }
    tool.SetMessageSink(&log);
    tool.SetMessageThreshold(options.verbose ? MESSAGE_DEBUG : MESSAGE_INFO);
  }

  int status = Run(settings, options, tool);
  // Output or log lines that were lost fail the run as well; the file sink keeps the error of
  // a log line it could not write, and the lost lines are told once, here.
  if (!OutputWritten()) {
    status = 2;
  }
  if (const int error = logFile.GetLastError(); error != 0) {
    std::cerr << options.log << ": cannot write the log" << Reason(error) << '\n';
    status = 2;
  }
  return status;
}
