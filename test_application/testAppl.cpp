#include "testAppl.h"

namespace zel::testappl {

std::string UsageLine(const char* programName) {
  return std::string("Usage: ") + (programName != nullptr ? programName : "testappl") +
         " <project.config>\n";
}

}  // namespace zel::testappl
