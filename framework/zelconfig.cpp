// SPDX-License-Identifier: MIT
#include "zelconfig.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "zelconfigaccess.h"
#include "zelnameindex.h"

namespace zel::zellib {

using internal::ZELConfigAccess;
using internal::ZELNameIndex;
using internal::ZELNewestEntries;

namespace {

// Deletes the entries of a list, newest first.
template <class Entry>
void DeleteList(const Entry* newest) {
  while (newest != nullptr) {
    const Entry* const next = newest->next;
    delete newest;
    newest = next;
  }
}

template <class Value, class Entry>
int CopyValue(const Entry* entry, Value& out) {
  if (entry == nullptr) {
    return VALUE_NOT_FOUND;
  }
  out = entry->value;
  return VALUE_FOUND;
}

template <class Value, class Entry>
std::optional<Value> OptionalValue(const Entry* entry) {
  if (entry == nullptr) {
    return std::nullopt;
  }
  return entry->value;
}

template <class Value, class Entry>
Value ValueOr(const Entry* entry, const Value& fallback) {
  return entry == nullptr ? fallback : entry->value;
}

}  // namespace

// A store is its four lists of entries, each entry built once, when it is added, and kept
// where it was built until the store goes; the index leads from a name to the newest entry
// of that name in every list. Each entry is a heap block of its own: the allocator keeps the
// small blocks of a store that goes for the next one, so that a program that builds store
// after store does not ask the system for fresh memory each time.
struct ZELConfig::Internals {
  // The heads of the four lists, which own their entries.
  struct Lists {
    Lists() = default;
    Lists(const Lists&) = delete;
    Lists& operator=(const Lists&) = delete;
    ~Lists() {
      DeleteList(parameters);
      DeleteList(integerParameters);
      DeleteList(doubleParameters);
      DeleteList(stringParameters);
    }

    const ZELParameter* parameters = nullptr;
    const ZELIntegerParameter* integerParameters = nullptr;
    const ZELDoubleParameter* doubleParameters = nullptr;
    const ZELStringParameter* stringParameters = nullptr;
  };

  // Builds an entry of name and value as the newest of list and of record, the name's record,
  // or a new one when record is null. When memory runs out, the store is as it was, memory
  // included.
  template <class Entry, class Value>
  void Add(ZELNewestEntries* record, std::uint32_t tag, const Entry*& list,
           const Entry* ZELNewestEntries::*newest, const std::string& name, const Value& value) {
    auto entry = std::make_unique<const Entry>(name, value, list);
    if (record == nullptr) {
      record = &index.Add(tag);
    }
    list = entry.release();
    record->*newest = list;
  }

  // Add for name, found or added in the index.
  template <class Entry, class Value>
  void Add(const Entry*& list, const Entry* ZELNewestEntries::*newest, const std::string& name,
           const Value& value) {
    const std::uint32_t tag = ZELNameIndex::TagOf(name);
    Add(index.Find(tag, name), tag, list, newest, name, value);
  }

  // Add for the name at position.
  template <class Entry, class Value>
  void AddAt(std::size_t position, const Entry*& list, const Entry* ZELNewestEntries::*newest,
             const Value& value) {
    ZELNewestEntries& record = index.At(position);
    Add(&record, 0, list, newest, record.Name(), value);
  }

  int Declare(const std::string& name, PARAM_TYPE type) {
    const std::uint32_t tag = ZELNameIndex::TagOf(name);
    ZELNewestEntries* const record = index.Find(tag, name);
    if (record != nullptr && record->parameter != nullptr) {
      return PARAMETER_ALREADY_DECLARED;
    }
    Add(record, tag, lists.parameters, &ZELNewestEntries::parameter, name, type);
    return PARAMETER_ADDED;
  }

  // The newest entry of name in a list, or null.
  template <class Entry>
  const Entry* Newest(const Entry* ZELNewestEntries::*newest, const std::string& name) const {
    const ZELNewestEntries* const record = index.Find(name);
    return record == nullptr ? nullptr : record->*newest;
  }

  // The lists first, so that they go last: the index gives back its large tables before the
  // entries their small blocks, which the allocator then keeps for the next store instead of
  // merging them into memory it returns to the system.
  Lists lists;
  ZELNameIndex index;
};

ZELAbsParameter::ZELAbsParameter(const std::string& name) : name(name) {}

ZELParameter::ZELParameter(const std::string& name, PARAM_TYPE type, const ZELParameter* next)
    : ZELAbsParameter(name), type(type), next(next) {}

PARAM_TYPE ZELParameter::GetType() const { return type; }

ZELIntegerParameter::ZELIntegerParameter(const std::string& name, int value,
                                         const ZELIntegerParameter* next)
    : ZELAbsParameter(name), value(value), next(next) {}

PARAM_TYPE ZELIntegerParameter::GetType() const { return PARAM_INTEGER; }

ZELDoubleParameter::ZELDoubleParameter(const std::string& name, double value,
                                       const ZELDoubleParameter* next)
    : ZELAbsParameter(name), value(value), next(next) {}

PARAM_TYPE ZELDoubleParameter::GetType() const { return PARAM_DOUBLE; }

ZELStringParameter::ZELStringParameter(const std::string& name, const std::string& value,
                                       const ZELStringParameter* next)
    : ZELAbsParameter(name), value(value), next(next) {}

PARAM_TYPE ZELStringParameter::GetType() const { return PARAM_STRING; }

ZELConfig::ZELConfig()
    : parameters(nullptr),
      integerParameters(nullptr),
      doubleParameters(nullptr),
      stringParameters(nullptr),
      internals(std::make_unique<Internals>()) {}

ZELConfig::~ZELConfig() = default;

int ZELConfig::AddParameter(const std::string& name, PARAM_TYPE type) {
  // Taken as unsigned, a negative type is out of range as well.
  if (static_cast<std::uint32_t>(type) > static_cast<std::uint32_t>(PARAM_STRING)) {
    return PARAMETER_BAD_TYPE;
  }
  return internals->Declare(name, type);
}

int ZELConfig::AddBoolParameter(const std::string& name) {
  return internals->Declare(name, PARAM_BOOL);
}

const ZELParameter* ZELConfig::FindParameter(const std::string& name) const {
  return internals->Newest(&ZELNewestEntries::parameter, name);
}

void ZELConfig::AddIntegerParameter(const std::string& name, int value) {
  internals->Add(internals->lists.integerParameters, &ZELNewestEntries::integerParameter, name, value);
}

void ZELConfig::AddDoubleParameter(const std::string& name, double value) {
  internals->Add(internals->lists.doubleParameters, &ZELNewestEntries::doubleParameter, name, value);
}

void ZELConfig::AddStringParameter(const std::string& name, const std::string& value) {
  internals->Add(internals->lists.stringParameters, &ZELNewestEntries::stringParameter, name, value);
}

const ZELIntegerParameter* ZELConfig::FindIntegerParameter(const std::string& name) const {
  return internals->Newest(&ZELNewestEntries::integerParameter, name);
}

const ZELDoubleParameter* ZELConfig::FindDoubleParameter(const std::string& name) const {
  return internals->Newest(&ZELNewestEntries::doubleParameter, name);
}

const ZELStringParameter* ZELConfig::FindStringParameter(const std::string& name) const {
  return internals->Newest(&ZELNewestEntries::stringParameter, name);
}

bool ZELConfig::IfExistsParameter(const std::string& name) const {
  const ZELNewestEntries* const record = internals->index.Find(name);
  return record != nullptr &&
         (record->integerParameter != nullptr || record->doubleParameter != nullptr ||
          record->stringParameter != nullptr);
}

int ZELConfig::GetIntegerValue(const std::string& name, int& out) const {
  return CopyValue(FindIntegerParameter(name), out);
}

int ZELConfig::GetDoubleValue(const std::string& name, double& out) const {
  return CopyValue(FindDoubleParameter(name), out);
}

int ZELConfig::GetStringValue(const std::string& name, std::string& out) const {
  return CopyValue(FindStringParameter(name), out);
}

std::optional<int> ZELConfig::GetInteger(const std::string& name) const {
  return OptionalValue<int>(FindIntegerParameter(name));
}

std::optional<double> ZELConfig::GetDouble(const std::string& name) const {
  return OptionalValue<double>(FindDoubleParameter(name));
}

std::optional<std::string> ZELConfig::GetString(const std::string& name) const {
  return OptionalValue<std::string>(FindStringParameter(name));
}

std::optional<bool> ZELConfig::GetBool(const std::string& name) const {
  const ZELIntegerParameter* const entry = FindIntegerParameter(name);
  if (entry == nullptr) {
    return std::nullopt;
  }
  return entry->value != 0;
}

int ZELConfig::GetIntegerOr(const std::string& name, int fallback) const {
  return ValueOr(FindIntegerParameter(name), fallback);
}

double ZELConfig::GetDoubleOr(const std::string& name, double fallback) const {
  return ValueOr(FindDoubleParameter(name), fallback);
}

std::string ZELConfig::GetStringOr(const std::string& name, const std::string& fallback) const {
  return ValueOr(FindStringParameter(name), fallback);
}

const ZELNewestEntries* ZELConfigAccess::Find(const ZELConfig& store, std::string_view name,
                                              std::size_t& cursor) {
  return store.internals->index.FindNear(name, cursor);
}

PARAM_TYPE ZELConfigAccess::DeclaredType(const ZELConfig& store, std::size_t position) {
  return store.internals->index.At(position).parameter->type;
}

void ZELConfigAccess::AddInteger(ZELConfig& store, std::size_t position, int value) {
  ZELConfig::Internals& internals = *store.internals;
  internals.AddAt(position, internals.lists.integerParameters, &ZELNewestEntries::integerParameter,
                  value);
}

void ZELConfigAccess::AddDouble(ZELConfig& store, std::size_t position, double value) {
  ZELConfig::Internals& internals = *store.internals;
  internals.AddAt(position, internals.lists.doubleParameters, &ZELNewestEntries::doubleParameter,
                  value);
}

void ZELConfigAccess::AddString(ZELConfig& store, std::size_t position, std::string_view value) {
  ZELConfig::Internals& internals = *store.internals;
  internals.AddAt(position, internals.lists.stringParameters, &ZELNewestEntries::stringParameter,
                  std::string(value));
}

bool ZELConfigAccess::HasValue(const ZELConfig& store, const std::string& name, PARAM_TYPE type) {
  const ZELNewestEntries* const record = store.internals->index.Find(name);
  if (record == nullptr) {
    return false;
  }
  if (type == PARAM_INTEGER || type == PARAM_BOOL) {
    return record->integerParameter != nullptr;
  }
  if (type == PARAM_DOUBLE) {
    return record->doubleParameter != nullptr;
  }
  return type == PARAM_STRING && record->stringParameter != nullptr;
}

std::size_t ZELConfigAccess::NameCount(const ZELConfig& store) {
  return store.internals->index.Size();
}

const ZELNewestEntries& ZELConfigAccess::EntriesAt(const ZELConfig& store, std::size_t position) {
  return store.internals->index.At(position);
}

}  // namespace zel::zellib
