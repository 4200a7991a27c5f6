// TestAppl is the test program's application object: it owns the test main module, runs it,
// then runs the implementation step and announces the end. UsageLine is what main prints
// for a wrong command line.
#pragma once

#include <string>

namespace zel::testappl {

// "Usage: " + programName + " <project.config>" and a line feed; a null programName (a
// program started with no arguments at all) is shown as "testappl".
std::string UsageLine(const char* programName);

}  // namespace zel::testappl
