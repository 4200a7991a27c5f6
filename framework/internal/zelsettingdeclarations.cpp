// SPDX-License-Identifier: MIT
#include "zelsettingdeclarations.h"

#include "zelconfigaccess.h"
#include "zeldeclarationlist.h"
#include "zelvaluerules.h"

namespace zel::zellib::internal {

// Keeps the declared names and types in a store of their own and uses them to check, add and write
// values held in other stores. A caller turns a name into a number with Find, then passes that
// number with a values store to AddChecked, ValueText or Unwritable. These look up the name and
// type here and reach the value by name, so the values store must declare the same settings, as
// one from NewStore does.
int ZELSettingDeclarations::Declare(const std::string& name, PARAM_TYPE type) {
  return type == PARAM_BOOL ? store.AddBoolParameter(name) : store.AddParameter(name, type);
}

void ZELSettingDeclarations::DeclareIn(ZELConfig& store, const std::string& name,
                                       PARAM_TYPE type) {
  // The same choice as in Declare; the two must stay in step, or a store from NewStore would
  // declare a bool differently from the declarations.
  if (type == PARAM_BOOL) {
    store.AddBoolParameter(name);
  } else {
    store.AddParameter(name, type);
  }
}

std::unique_ptr<ZELConfig> ZELSettingDeclarations::NewStore() const {
  auto declared = std::make_unique<ZELConfig>();
  for (const ZELDeclaredParameter& setting : ZELDeclarationList(store)) {
    DeclareIn(*declared, setting.GetName(), setting.GetType());
  }
  return declared;
}

std::size_t ZELSettingDeclarations::GetCount() const { return ZELConfigAccess::NameCount(store); }

std::optional<std::size_t> ZELSettingDeclarations::Find(const std::string& name) const {
  std::size_t cursor = 0;
  if (ZELConfigAccess::Find(store, name, cursor) == nullptr) {
    return std::nullopt;
  }
  // The search leaves cursor one past the entry it found, so a cursor of 3 means declaration 2.
  return cursor - 1;
}

// number is not checked here, so it must come from Find or be below GetCount().
const std::string& ZELSettingDeclarations::GetName(std::size_t number) const {
  return ZELConfigAccess::EntriesAt(store, number).parameter->name;
}

PARAM_TYPE ZELSettingDeclarations::GetType(std::size_t number) const {
  return ZELConfigAccess::DeclaredType(store, number);
}

READ_REASON ZELSettingDeclarations::AddChecked(ZELConfig& values, std::size_t declaration,
                                               const std::string& value) const {
  const std::string& name = GetName(declaration);
  // Where the number reader found the fault; it is not passed on, so callers learn the reason
  // only.
  std::size_t at = 0;
  switch (GetType(declaration)) {
    case PARAM_INTEGER: {
      int integer = 0;
      const READ_REASON reason = ReadStrictInteger(value, integer, at);
      // Adding only after a clean read is what leaves values untouched on a fault.
      if (reason == REASON_NONE) {
        values.AddIntegerParameter(name, integer);
      }
      return reason;
    }
    case PARAM_DOUBLE: {
      double number = 0.0;
      const READ_REASON reason = ReadStrictDouble(value, number, at);
      if (reason == REASON_NONE) {
        values.AddDoubleParameter(name, number);
      }
      return reason;
    }
    case PARAM_STRING:
      // Any text is accepted, even one with a line feed, which Unwritable reports later.
      values.AddStringParameter(name, value);
      return REASON_NONE;
    // Takes PARAM_BOOL; the value goes in as an integer, and ValueText reads it back through
    // GetBool.
    default: {
      const std::optional<bool> truth = ReadBool(value);
      if (!truth) {
        return REASON_NOT_A_BOOL;
      }
      values.AddIntegerParameter(name, *truth ? 1 : 0);
      return REASON_NONE;
    }
  }
}

std::string ZELSettingDeclarations::ValueText(const ZELConfig& values, std::size_t number) const {
  const std::string& name = GetName(number);
  switch (GetType(number)) {
    case PARAM_INTEGER:
      // The fallbacks in this switch stand in for a missing value, which the caller rules out
      // beforehand; otherwise an unset integer would be written as 0.
      return IntegerText(values.GetIntegerOr(name, 0));
    case PARAM_DOUBLE:
      return DoubleText(values.GetDoubleOr(name, 0.0));
    case PARAM_STRING:
      return StringText(values.GetStringOr(name, std::string()));
    default:
      return BoolText(values.GetBool(name).value_or(false));
  }
}

std::string ZELSettingDeclarations::Unwritable(const ZELConfig& values, std::size_t number) const {
  const std::string& name = GetName(number);
  if (GetType(number) == PARAM_DOUBLE) {
    const double value = values.GetDoubleOr(name, 0.0);
    return CanHoldDouble(value) ? std::string() : DoubleText(value);
  }
  if (GetType(number) == PARAM_STRING && !CanHoldString(values.GetStringOr(name, std::string()))) {
    return "a string with a line feed";
  }
  // Integers, bools and strings that a line can hold end here, with the empty text that means
  // writable.
  return {};
}

}  // namespace zel::zellib::internal
