// SPDX-License-Identifier: MIT
// hello: greets as its configuration file says.
//   hello CONFIG_FILE
// Exit status: 0 on success, 1 for a wrong command line, 2 when the file is missing or faulty.
#include <iostream>

#include "helloModule.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cout << "Usage: hello <config file>\n";
    return 1;
  }
  hello::HelloModule hello(argv[1]);
  return hello.Run() == 0 ? 0 : 2;
}
