// SPDX-License-Identifier: MIT
#include "zeldeclaredparameter.h"

#include <ios>
#include <locale>
#include <new>
#include <sstream>
#include <type_traits>

namespace zel::zellib {

namespace {

// The value of value when both it and the declared type are of Entry's type, entryType; no
// value otherwise.
template <class Entry>
auto ValueIf(const ZELAbsParameter* value, PARAM_TYPE declaredType, PARAM_TYPE entryType)
    -> std::optional<std::remove_const_t<decltype(Entry::value)>> {
  if (value == nullptr || declaredType != entryType || value->GetType() != entryType) {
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

std::string ZELDeclaredParameter::GetValueText() const {
  if (const std::optional<int> integer = GetInteger()) {
    return NumberText(*integer);
  }
  if (const std::optional<double> real = GetDouble()) {
    return NumberText(*real);
  }
  return GetString().value_or(std::string());
}

}  // namespace zel::zellib
