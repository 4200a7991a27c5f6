// SPDX-License-Identifier: MIT
// ZELDeclaredParameter is what a listing of a store shows for one declaration: the declaration
// and the newest value entry of its declared type, if the store has one. It is a view of two
// entries of the store, which it does not own: it is valid as long as the store, and copying it
// copies two pointers. Its queries never change anything and may run from any number of threads.
#pragma once

#include <optional>
#include <string>

#include "zelconfig.h"
#include "zellib_export.h"

namespace zel::zellib {

class ZELLIB_EXPORT ZELDeclaredParameter {
 public:
  // value is null, or a value entry of the declaration's name and declared type. An entry of
  // another name or another type (a declaration too) gives no value: every query below then
  // answers as for null.
  ZELDeclaredParameter(const ZELParameter& declaration, const ZELAbsParameter* value);
  // The view keeps the address of the declaration: a temporary would be gone after the call.
  ZELDeclaredParameter(const ZELParameter&& declaration, const ZELAbsParameter* value) = delete;

  const ZELParameter& GetDeclaration() const;
  const std::string& GetName() const;
  PARAM_TYPE GetType() const;

  // True when the store holds a value of the name and the declared type (for a view made by
  // hand: when value was a value entry of that name and type).
  bool IfHasValue() const;
  // The newest value entry of the declared type (a ZELIntegerParameter, ZELDoubleParameter or
  // ZELStringParameter as GetType says, a ZELIntegerParameter for PARAM_BOOL), or null; null
  // exactly when IfHasValue is false.
  const ZELAbsParameter* GetValue() const;

  // The value, or no value when there is none or the declared type is another.
  std::optional<int> GetInteger() const;
  std::optional<double> GetDouble() const;
  std::optional<std::string> GetString() const;
  // Of a parameter declared PARAM_BOOL: its value, any integer but 0 true.
  std::optional<bool> GetBool() const;

  // The value as text: an integer in decimal, a double in the general format with six
  // significant digits (as the parameter report of testappl writes it), a string as stored,
  // a bool as true or false; the empty text when there is no value. Independent of the
  // program's locale. The text matches the classic report, not the file format: six digits
  // may not read a double back, and a string is not quoted; ZELSettings::GetValueText gives
  // the text a file reads back.
  std::string GetValueText() const;

 private:
  // The listing makes its items without the checks of the public constructor: it hands over
  // a declaration and the newest entry of the declared type that the store has, or null.
  friend class ZELDeclarationList;
  struct Listed {};
  ZELLIB_NO_EXPORT ZELDeclaredParameter(const ZELParameter& declaration,
                                        const ZELAbsParameter* value, Listed /*listed*/);

  const ZELParameter* declaration;
  const ZELAbsParameter* value;
};

}  // namespace zel::zellib
