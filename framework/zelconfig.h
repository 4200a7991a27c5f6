// SPDX-License-Identifier: MIT
// ZELConfig is the in-memory store of one configuration: declarations that say which
// parameter names exist and of which type, and the value entries a configuration file supplied
// for them. An application derives its configuration class from it, declares its parameters in
// that class's constructor and reads the values through typed getters. The store owns every
// entry; entries are immutable, and a later value entry of a name hides the earlier ones.
// When an allocation throws, an addition or declaration has happened wholly or not at all, and
// the store holds the memory it held before; a constructor that throws frees what it declared.
// Threads: once a store is built and filled, its const queries may run from any number of threads
// at once; declaring or adding, or reading a file into it, while another thread uses it is not
// allowed.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "zellib_export.h"

namespace zel::zellib {

namespace internal {
class ZELConfigAccess;
}  // namespace internal

// The type of a configuration parameter; the file keywords "int", "double" and "string".
enum PARAM_TYPE : std::int32_t {
  PARAM_INTEGER = 0,
  PARAM_DOUBLE = 1,
  PARAM_STRING = 2,
};

// The type of the parameters a program declares with ZELConfig::AddBoolParameter, the file
// keyword "bool". A constant rather than an enumerator, so that a program's switch over the
// three classic types stays complete; AddParameter refuses it.
// Named as the enumerators it stands beside.
inline constexpr PARAM_TYPE PARAM_BOOL =  // NOLINT(readability-identifier-naming)
    static_cast<PARAM_TYPE>(3);

// Results of ZELConfig::AddParameter.
enum ADD_PARAMETER_RESULT : int {
  PARAMETER_ADDED = 0,
  PARAMETER_BAD_TYPE = 1,          // the type is none of PARAM_INTEGER, PARAM_DOUBLE, PARAM_STRING
                                   // (ZELSettings::Declare: or the name is none a file can hold)
  PARAMETER_ALREADY_DECLARED = 2,  // the name is declared already, whatever its type
};

// Results of the typed getters ZELConfig::GetIntegerValue, GetDoubleValue and GetStringValue.
enum GET_VALUE_RESULT : int {
  VALUE_FOUND = 0,
  VALUE_NOT_FOUND = 1,  // no value of that name and type; the out argument is untouched
};

// One named entry of a store. Every concrete entry is also a node of a singly linked list of
// entries of its own class; an entry does not own the entry its next link points to.
class ZELLIB_EXPORT ZELAbsParameter {
 public:
  explicit ZELAbsParameter(const std::string& name);
  virtual ~ZELAbsParameter() = default;

  ZELAbsParameter(const ZELAbsParameter&) = delete;
  ZELAbsParameter& operator=(const ZELAbsParameter&) = delete;

  virtual PARAM_TYPE GetType() const = 0;

  const std::string name;
};

// A declaration: a name and the type its value must have. The type is stored unchecked.
class ZELLIB_EXPORT ZELParameter : public ZELAbsParameter {
 public:
  ZELParameter(const std::string& name, PARAM_TYPE type, const ZELParameter* next);

  PARAM_TYPE GetType() const override;

  const PARAM_TYPE type;
  const ZELParameter* const next;
};

class ZELLIB_EXPORT ZELIntegerParameter : public ZELAbsParameter {
 public:
  ZELIntegerParameter(const std::string& name, int value, const ZELIntegerParameter* next);

  PARAM_TYPE GetType() const override;  // PARAM_INTEGER

  const int value;
  const ZELIntegerParameter* const next;
};

class ZELLIB_EXPORT ZELDoubleParameter : public ZELAbsParameter {
 public:
  ZELDoubleParameter(const std::string& name, double value, const ZELDoubleParameter* next);

  PARAM_TYPE GetType() const override;  // PARAM_DOUBLE

  const double value;
  const ZELDoubleParameter* const next;
};

class ZELLIB_EXPORT ZELStringParameter : public ZELAbsParameter {
 public:
  ZELStringParameter(const std::string& name, const std::string& value,
                     const ZELStringParameter* next);

  PARAM_TYPE GetType() const override;  // PARAM_STRING

  const std::string value;
  const ZELStringParameter* const next;
};

// Names are compared byte for byte. Status results are the ints of ADD_PARAMETER_RESULT and
// GET_VALUE_RESULT; the getters leave their out argument untouched when the name has no value of
// their type. Lookups take expected constant time: an index maps each name to the newest entry
// of that name in every list. Each entry is built once, when it is added, and stays where it is,
// with the entries its next link leads to, until the store is destroyed; the find operations and
// the getters only read, and allocate nothing but the copy a getter returns.
class ZELLIB_EXPORT ZELConfig {
 public:
  ZELConfig();
  virtual ~ZELConfig();

  ZELConfig(const ZELConfig&) = delete;
  ZELConfig& operator=(const ZELConfig&) = delete;

  // PARAMETER_ADDED, PARAMETER_BAD_TYPE or PARAMETER_ALREADY_DECLARED; nothing changes on failure.
  // PARAM_BOOL is a bad type here: a program declares a bool with AddBoolParameter.
  int AddParameter(const std::string& name, PARAM_TYPE type);
  // Declares name as PARAM_BOOL: PARAMETER_ADDED or PARAMETER_ALREADY_DECLARED. A bool value
  // is kept as an integer value entry, 1 for true and 0 for false.
  int AddBoolParameter(const std::string& name);
  // The declaration of name, or null.
  const ZELParameter* FindParameter(const std::string& name) const;

  // Add a value entry; nothing is checked against the declarations.
  void AddIntegerParameter(const std::string& name, int value);
  void AddDoubleParameter(const std::string& name, double value);
  void AddStringParameter(const std::string& name, const std::string& value);

  // The newest value entry of name of that type, or null.
  const ZELIntegerParameter* FindIntegerParameter(const std::string& name) const;
  const ZELDoubleParameter* FindDoubleParameter(const std::string& name) const;
  const ZELStringParameter* FindStringParameter(const std::string& name) const;

  // True when name has a value entry of any type; declarations do not count.
  bool IfExistsParameter(const std::string& name) const;

  int GetIntegerValue(const std::string& name, int& out) const;
  int GetDoubleValue(const std::string& name, double& out) const;
  int GetStringValue(const std::string& name, std::string& out) const;

  // The newest value of name of that type, or no value; the same lookups as the getters above.
  std::optional<int> GetInteger(const std::string& name) const;
  std::optional<double> GetDouble(const std::string& name) const;
  std::optional<std::string> GetString(const std::string& name) const;

  // The newest integer value of name as a bool (any value but 0 is true), or no value.
  std::optional<bool> GetBool(const std::string& name) const;

  // The newest value of name of that type, or fallback when the store has none.
  int GetIntegerOr(const std::string& name, int fallback) const;
  double GetDoubleOr(const std::string& name, double fallback) const;
  std::string GetStringOr(const std::string& name, const std::string& fallback) const;

 private:
  // Not used: the entries live in the internals. Kept, null, for the layout of the class.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wunused-private-field"
#endif
  ZELParameter* parameters;
  ZELIntegerParameter* integerParameters;
  ZELDoubleParameter* doubleParameters;
  ZELStringParameter* stringParameters;
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

  // The index by name and the memory the entries live in; internal to the store.
  struct Internals;
  friend class internal::ZELConfigAccess;

  const std::unique_ptr<Internals> internals;
};

}  // namespace zel::zellib
