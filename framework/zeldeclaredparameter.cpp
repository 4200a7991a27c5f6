// SPDX-License-Identifier: MIT
#include "zeldeclaredparameter.h"

#include <ios>
#include <locale>
#include <new>
#include <sstream>
#include <type_traits>

namespace zel::zellib {

namespace {

// True when value is an object of Entry's class (or one derived from it) that says it is of
// type, the type of Entry's entries.
template <class Entry>
bool IfEntryOf(const ZELAbsParameter& value, PARAM_TYPE type) {
  return value.GetType() == type && dynamic_cast<const Entry*>(&value) != nullptr;
}

// value when it is a value entry of the name and the declared type of declaration, null
// otherwise; a declaration is no value entry, whatever type it declares.
const ZELAbsParameter* ValueOf(const ZELParameter& declaration, const ZELAbsParameter* value) {
  if (value == nullptr || value->name != declaration.name) {
    return nullptr;
  }
  const bool matches = ((declaration.type == PARAM_INTEGER || declaration.type == PARAM_BOOL) &&
                        IfEntryOf<ZELIntegerParameter>(*value, PARAM_INTEGER)) ||
                       (declaration.type == PARAM_DOUBLE &&
                        IfEntryOf<ZELDoubleParameter>(*value, PARAM_DOUBLE)) ||
                       (declaration.type == PARAM_STRING &&
                        IfEntryOf<ZELStringParameter>(*value, PARAM_STRING));
  return matches ? value : nullptr;
}

// The value of value, an entry of the declared type or null, when that type is entryType, the
// type of Entry's entries; no value otherwise.
template <class Entry>
auto ValueIf(const ZELAbsParameter* value, PARAM_TYPE declaredType, PARAM_TYPE entryType)
    -> std::optional<std::remove_const_t<decltype(Entry::value)>> {
  if (value == nullptr || declaredType != entryType) {
    return std::nullopt;
  }
  return static_cast<const Entry*>(value)->value;
}

// A number in the classic locale with the stream's default format. A failed allocation comes
// out as that failure rather than as a cut-off text.
template <class Number>
std::string NumberText(Number number) {
  std::ostringstream text;
  text.exceptions(std::ios_base::badbit);
  try {
    text.imbue(std::locale::classic());
    text << number;
  } catch (const std::ios_base::failure&) {
    throw std::bad_alloc();
  }
  return text.str();
}

}  // namespace

ZELDeclaredParameter::ZELDeclaredParameter(const ZELParameter& declaration,
                                           const ZELAbsParameter* value)
    : declaration(&declaration), value(ValueOf(declaration, value)) {}

ZELDeclaredParameter::ZELDeclaredParameter(const ZELParameter& declaration,
                                           const ZELAbsParameter* value, Listed /*listed*/)
    : declaration(&declaration), value(value) {}

const ZELParameter& ZELDeclaredParameter::GetDeclaration() const { return *declaration; }

const std::string& ZELDeclaredParameter::GetName() const { return declaration->name; }

PARAM_TYPE ZELDeclaredParameter::GetType() const { return declaration->type; }

bool ZELDeclaredParameter::IfHasValue() const { return value != nullptr; }

const ZELAbsParameter* ZELDeclaredParameter::GetValue() const { return value; }

std::optional<int> ZELDeclaredParameter::GetInteger() const {
  return ValueIf<ZELIntegerParameter>(value, GetType(), PARAM_INTEGER);
}

std::optional<double> ZELDeclaredParameter::GetDouble() const {
  return ValueIf<ZELDoubleParameter>(value, GetType(), PARAM_DOUBLE);
}

std::optional<std::string> ZELDeclaredParameter::GetString() const {
  return ValueIf<ZELStringParameter>(value, GetType(), PARAM_STRING);
}

std::optional<bool> ZELDeclaredParameter::GetBool() const {
  const std::optional<int> integer = ValueIf<ZELIntegerParameter>(value, GetType(), PARAM_BOOL);
  if (!integer) {
    return std::nullopt;
  }
  return *integer != 0;
}

std::string ZELDeclaredParameter::GetValueText() const {
  if (const std::optional<bool> truth = GetBool()) {
    return *truth ? "true" : "false";
  }
  if (const std::optional<int> integer = GetInteger()) {
    return NumberText(*integer);
  }
  if (const std::optional<double> real = GetDouble()) {
    return NumberText(*real);
  }
  return GetString().value_or(std::string());
}

}  // namespace zel::zellib
