// SPDX-License-Identifier: MIT
// ZELSettingDeclarations holds the settings a ZELSettings declares, each with its type, in the
// order of declaration. By the value rules of the file format it checks a value text of any
// source against a declaration (strict numbers, the bool words), and writes a value as the
// text that reads back to it. A declaration is known by
// its number, its position in that order. Internal to the library; queries may run from any
// number of threads at once, Declare alongside nothing else.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "zelconfig.h"
#include "zelreadfailure.h"

namespace zel::zellib::internal {

class ZELSettingDeclarations {
 public:
  // Declares name of type in the declarations, as a store does (PARAM_BOOL included):
  // PARAMETER_ADDED, PARAMETER_BAD_TYPE or PARAMETER_ALREADY_DECLARED.
  int Declare(const std::string& name, PARAM_TYPE type);
  // Declares name of type in store, as Declare did in the declarations.
  static void DeclareIn(ZELConfig& store, const std::string& name, PARAM_TYPE type);

  // The declarations as a store that holds no values.
  const ZELConfig& GetStore() const { return store; }
  // A new store that declares every setting and holds no values.
  std::unique_ptr<ZELConfig> NewStore() const;

  std::size_t GetCount() const;
  // The number of name's declaration, or none.
  std::optional<std::size_t> Find(const std::string& name) const;
  // The name and type of the declaration numbered number, below GetCount().
  const std::string& GetName(std::size_t number) const;
  PARAM_TYPE GetType(std::size_t number) const;

  // Adds value, the text of the setting numbered declaration, to values, which declares it,
  // checked against its type; a bool as 1 or 0. REASON_NONE, or the reason of the fault and
  // values untouched.
  READ_REASON AddChecked(ZELConfig& values, std::size_t declaration,
                         const std::string& value) const;

  // The newest value of the setting numbered number in values, which has one, as text that
  // the file format reads back to it (a bool as true or false).
  std::string ValueText(const ZELConfig& values, std::size_t number) const;
  // That value in words when no line of the file format can hold it ("inf", "a string with a
  // line feed"); empty when a line can.
  std::string Unwritable(const ZELConfig& values, std::size_t number) const;

 private:
  ZELConfig store;
};

}  // namespace zel::zellib::internal
