// SPDX-License-Identifier: MIT
// hello: greets as its configuration file says.
//   hello [-v] [-e] CONFIG_FILE
// -v prints the DEBUG lines too; -e sends the ERROR and WARNING lines to standard error.
// Exit status: 0 on success, 1 for a wrong command line, 2 when the file is missing or faulty.
#include <iostream>
#include <string>

#include "helloModule.h"
#include "zelsplitsink.h"

int main(int argc, char** argv) {
  bool verbose = false;
  bool problemsToStandardError = false;
  int first = 1;
  for (; first < argc; ++first) {
    const std::string option = argv[first];
    if (option == "-v") {
      verbose = true;
    } else if (option == "-e") {
      problemsToStandardError = true;
    } else {
      break;
    }
  }
  if (argc - first != 1) {
    std::cout << "Usage: hello <config file>\n";
    return 1;
  }
  // Declared before the main module, which borrows it, so that it outlives the module.
  zel::zellib::ZELSplitSink split;
  hello::HelloModule hello(argv[first]);
  hello.SetMessageThreshold(verbose ? zel::zellib::MESSAGE_DEBUG : zel::zellib::MESSAGE_INFO);
  if (problemsToStandardError) {
    hello.SetMessageSink(&split);
  }
  return hello.Run() == 0 ? 0 : 2;
}
