// SPDX-License-Identifier: MIT
// The least a C++ program does to print what testappl prints on the shipped example: each line
// written to std::cout and flushed, as testappl writes its messages. startup.sh checks that
// the two outputs agree byte for byte before it times them.
#include <iostream>

int main() {
  for (const char* line : {
           "  TestApplication 1.0.0 BETA 2004 - 2006\n",
           "INFO: TestApplication   Test program started.\n",
           "INFO: TestApplication  Parameter IntValue1 from file proj.cfg: 7\n",
           "INFO: TestApplication  Parameter StringValue1 from file test.config: hello\n",
           "INFO: TestApplication  Parameter DoubleValue2 from file proj.cfg: 2.5\n",
           "INFO: TestImplementation Hello world.\n",
           "INFO: TestApplication   Test program finished.\n",
       }) {
    std::cout << line << std::flush;
  }
  return 0;
}
