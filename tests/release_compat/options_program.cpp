// SPDX-License-Identifier: MIT
// A program as it was built against zellib 1.2.0: compiled against that release's installed
// headers and library, it reads two files with reader options and prints what it got. The
// release test runs it on a newer library, which must read its options as 1.2.0 laid them out.
//   options_program GOOD_FILE BAD_FILE
#include <iostream>
#include <string>

#include "zelconfig.h"
#include "zelmodule.h"
#include "zelreadcfg.h"
#include "zelsubmodule.h"

namespace {

using namespace zel::zellib;

class Root : public ZELModule {
 public:
  Root() : ZELModule("compat", nullptr) {}
};

void Declare(ZELConfig& store) {
  store.AddParameter("Jobs", PARAM_INTEGER);
  store.AddParameter("Ratio", PARAM_DOUBLE);
  store.AddParameter("Title", PARAM_STRING);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    return 1;
  }
  Root root;
  ZELSubModule reporter(&root);
  ZELReadOptions options;
  options.strictNumbers = true;
  options.lineNumbers = true;
  options.quotedStrings = true;

  ZELConfig good;
  Declare(good);
  ZELReadConfig goodReader(&reporter, argv[1], options);
  const int goodCode = goodReader.Read(&good);
  std::cout << "good: " << goodCode << ' ' << good.GetIntegerOr("Jobs", -1) << ' '
            << good.GetDoubleOr("Ratio", -1.0) << " [" << good.GetStringOr("Title", "?")
            << "]\n";

  ZELConfig bad;
  Declare(bad);
  ZELReadConfig badReader(&reporter, argv[2], options);
  const int badCode = badReader.Read(&bad);
  const ZELReadOptions& kept = badReader.GetOptions();
  std::cout << "bad: " << badCode << " line " << badReader.GetFailure().lineNumber
            << " options " << kept.strictNumbers << kept.lineNumbers << kept.quotedStrings
            << kept.skipByteOrderMark << '\n';
  return 0;
}
