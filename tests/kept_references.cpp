// SPDX-License-Identifier: MIT
// Calls that would keep the address of a temporary beyond the call: a store added as a layer,
// a store walked by a declaration list, a declaration viewed by a ZELDeclaredParameter. Each of
// cases 1 to 5 must not compile, because the overload that binds the temporary is deleted;
// case 0 makes the same calls on objects the program keeps, and must compile. Compiled once for
// each case by kept_references_test.cmake, with KEPT_REFERENCE_CASE set to it.
#include <cstddef>

#include "zelconfig.h"
#include "zelconfiglayer.h"
#include "zeldeclarationlist.h"
#include "zeldeclaredparameter.h"
#include "zellayeredconfig.h"

namespace {

using zel::zellib::PARAM_INTEGER;
using zel::zellib::ZELConfig;
using zel::zellib::ZELConfigLayer;
using zel::zellib::ZELDeclarationList;
using zel::zellib::ZELDeclaredParameter;
using zel::zellib::ZELLayeredConfig;
using zel::zellib::ZELParameter;

// Built-in defaults as a program writes them: a store of its configuration class.
class Defaults : public ZELConfig {
 public:
  Defaults() {
    AddParameter("Times", PARAM_INTEGER);
    AddIntegerParameter("Times", 3);
  }
};

Defaults MakeDefaults() { return Defaults(); }

}  // namespace

std::size_t UseKeptReferences();

std::size_t UseKeptReferences() {
  std::size_t used = 0;
#if KEPT_REFERENCE_CASE == 0
  const Defaults defaults = MakeDefaults();
  ZELLayeredConfig layers;
  used += layers.AddLayer("defaults", defaults).GetLevel();
  for (const auto& parameter : ZELDeclarationList(defaults)) {
    used += parameter.GetName().size();
  }
  const ZELDeclarationList list{defaults};
  used += list.begin() == list.end() ? 0 : 1;
  const ZELConfigLayer layer("defaults", defaults, 0);
  used += layer.GetLevel();
  const ZELParameter declaration("X", PARAM_INTEGER, nullptr);
  const ZELDeclaredParameter parameter(declaration, nullptr);
  used += parameter.GetName().size();
#elif KEPT_REFERENCE_CASE == 1
  ZELLayeredConfig layers;
  used += layers.AddLayer("defaults", MakeDefaults()).GetLevel();
#elif KEPT_REFERENCE_CASE == 2
  for (const auto& parameter : ZELDeclarationList(MakeDefaults())) {
    used += parameter.GetName().size();
  }
#elif KEPT_REFERENCE_CASE == 3
  const ZELDeclarationList list{MakeDefaults()};
  used += list.begin() == list.end() ? 0 : 1;
#elif KEPT_REFERENCE_CASE == 4
  const ZELConfigLayer layer("defaults", MakeDefaults(), 0);
  used += layer.GetLevel();
#elif KEPT_REFERENCE_CASE == 5
  const ZELDeclaredParameter parameter(ZELParameter("X", PARAM_INTEGER, nullptr), nullptr);
  used += parameter.GetName().size();
#else
#error "KEPT_REFERENCE_CASE must be 0 to 5"
#endif
  return used;
}
