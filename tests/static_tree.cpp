// SPDX-License-Identifier: MIT
// A module tree built at namespace scope, as programs with global singletons build theirs. Its
// objects ask the library for names and raise a message while static initialisation runs,
// before or after the library's own initialisation, depending on the link order. And a
// sub-module asked for its name by a constructor that runs ahead of every ordinary initialiser,
// the library's included: where initialisation priorities do not cross translation units (as on
// Mach-O), the library's globals can come after any code of a program.

#include "static_tree.h"

#include <string>

#include "zelmodule.h"
#include "zelsubmodule.h"

namespace zel::testing {
namespace {

// A root that keeps the lines it is handed instead of printing them.
class RecordingRoot : public zellib::ZELModule {
 public:
  RecordingRoot() : ZELModule("Root", nullptr) {}
  void PutMessage(const std::string& line) const override { lines += line; }
  mutable std::string lines;
};

RecordingRoot root;
zellib::ZELSubModule rootSub(&root);
zellib::ZELModule leaf("Leaf", &rootSub);
zellib::ZELSubModule leafSub(&leaf);

const std::string nameSeen = leafSub.GetModuleName();
const int raised = leafSub.InfoMessage(7, "at start-up", &leafSub);

// Set before any dynamic initialisation runs: constant-initialised storage only.
char nameSeenFirst[16] = "not asked";

// Runs ahead of every initialiser of ordinary priority, and ahead of those of the same priority
// in the objects linked after this one.
__attribute__((constructor(101))) void AskTheNameFirst() {
  RecordingRoot early;
  const zellib::ZELSubModule earlySub(&early);
  const std::string& name = earlySub.GetModuleName();
  nameSeenFirst[name.copy(nameSeenFirst, sizeof nameSeenFirst - 1)] = '\0';
}

}  // namespace

const std::string& NameSeenAtStartUp() { return nameSeen; }
const char* NameSeenAheadOfEveryInitialiser() { return nameSeenFirst; }
const std::string& LineRaisedAtStartUp() { return root.lines; }

}  // namespace zel::testing
