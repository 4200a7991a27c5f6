// SPDX-License-Identifier: MIT
// A module tree built at namespace scope, as programs with global singletons build theirs. Its
// objects ask the library for names and raise a message while static initialisation runs,
// before or after the library's own initialisation, depending on the link order.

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
const std::string unknownNameCopied = zellib::UnknownName;
const int raised = leafSub.InfoMessage(7, "at start-up", &leafSub);

}  // namespace

const std::string& NameSeenAtStartUp() { return nameSeen; }
const std::string& UnknownNameCopiedAtStartUp() { return unknownNameCopied; }
const std::string& LineRaisedAtStartUp() { return root.lines; }

}  // namespace zel::testing
