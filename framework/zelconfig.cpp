// SPDX-License-Identifier: MIT
#include "zelconfig.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>

#include "zelconfigaccess.h"
#include "zelentryarena.h"
#include "zelnameindex.h"

namespace zel::zellib {

using internal::ZELConfigAccess;
using internal::ZELEntryArena;
using internal::ZELNameIndex;
using internal::ZELNewestEntries;

namespace {

// Builds an entry from name and value in arena at the head of its list and makes it the newest
// of entries. When memory runs out, the list and entries stay as they were.
template <class Entry, class Value>
void PrependTo(ZELEntryArena& arena, Entry*& head, ZELNewestEntries& entries,
               const Entry* ZELNewestEntries::*newest, const std::string& name,
               const Value& value) {
  auto* const entry = arena.New<Entry>(name, value, head);
  entries.*newest = entry;
  head = entry;
}

template <class Entry, class Value>
int CopyValue(const Entry* entry, Value& out) {
  if (entry == nullptr) {
    return VALUE_NOT_FOUND;
  }
  out = entry->value;
  return VALUE_FOUND;
}

// The value of entry, or no value when there is no entry.
template <class Entry>
std::optional<std::remove_const_t<decltype(Entry::value)>> ValueOf(const Entry* entry) {
  if (entry == nullptr) {
    return std::nullopt;
  }
  return entry->value;
}

// Destroys the entries of a list, newest first; their memory goes with the arena.
template <class Entry>
void DestroyList(const Entry* head) {
  while (head != nullptr) {
    const Entry* next = head->next;
    head->~Entry();
    head = next;
  }
}

}  // namespace

struct ZELConfig::Internals {
  // Builds an entry from name and value at the head of its list and makes it the newest of its
  // name, which place (from index.Prepare) locates; a new name is indexed once its first entry
  // is built, and is known by that entry's name. When memory runs out, the list and the index
  // stay as they were.
  template <class Entry, class Value>
  void Prepend(const ZELNameIndex::Place& place, Entry*& head,
               const Entry* ZELNewestEntries::*newest, const std::string& name,
               const Value& value) {
    if (place.entries != nullptr) {
      PrependTo(arena, head, *place.entries, newest, name, value);
      return;
    }
    auto* const entry = arena.New<Entry>(name, value, head);
    index.Add(place).*newest = entry;  // Prepare made room: this cannot fail
    head = entry;
  }

  template <class Entry, class Value>
  void Add(Entry*& head, const Entry* ZELNewestEntries::*newest, const std::string& name,
           const Value& value) {
    Prepend(index.Prepare(name), head, newest, name, value);
  }

  // The entries of name, or null. Starts at the record after the previous lookup's, so that a
  // program that reads its parameters back in the order it declared them finds each without
  // a probe of the hash table. Lookups from several threads at once may move the cursor in any
  // order: it is only where the next lookup starts.
  const ZELNewestEntries* Find(const std::string& name) const {
    std::size_t cursor = lookupCursor.load(std::memory_order_relaxed);
    const ZELNewestEntries* entries = index.FindNear(name, cursor);
    lookupCursor.store(cursor, std::memory_order_relaxed);
    return entries;
  }

  // The newest entry of name in one list, or null.
  template <class Entry>
  const Entry* NewestOf(const std::string& name, const Entry* ZELNewestEntries::*newest) const {
    const ZELNewestEntries* entries = Find(name);
    return entries == nullptr ? nullptr : entries->*newest;
  }

  ZELNameIndex index;
  ZELEntryArena arena;
  mutable std::atomic<std::size_t> lookupCursor{0};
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

ZELConfig::~ZELConfig() {
  DestroyList(parameters);
  DestroyList(integerParameters);
  DestroyList(doubleParameters);
  DestroyList(stringParameters);
}

int ZELConfig::AddParameter(const std::string& name, PARAM_TYPE type) {
  // Taken as unsigned, a negative type is out of range as well.
  if (static_cast<std::uint32_t>(type) > static_cast<std::uint32_t>(PARAM_STRING)) {
    return PARAMETER_BAD_TYPE;
  }
  const ZELNameIndex::Place place = internals->index.Prepare(name);
  if (place.entries != nullptr && place.entries->parameter != nullptr) {
    return PARAMETER_ALREADY_DECLARED;
  }
  internals->Prepend(place, parameters, &ZELNewestEntries::parameter, name, type);
  return PARAMETER_ADDED;
}

const ZELParameter* ZELConfig::FindParameter(const std::string& name) const {
  return internals->NewestOf(name, &ZELNewestEntries::parameter);
}

void ZELConfig::AddIntegerParameter(const std::string& name, int value) {
  internals->Add(integerParameters, &ZELNewestEntries::integerParameter, name, value);
}

void ZELConfig::AddDoubleParameter(const std::string& name, double value) {
  internals->Add(doubleParameters, &ZELNewestEntries::doubleParameter, name, value);
}

void ZELConfig::AddStringParameter(const std::string& name, const std::string& value) {
  internals->Add(stringParameters, &ZELNewestEntries::stringParameter, name, value);
}

const ZELIntegerParameter* ZELConfig::FindIntegerParameter(const std::string& name) const {
  return internals->NewestOf(name, &ZELNewestEntries::integerParameter);
}

const ZELDoubleParameter* ZELConfig::FindDoubleParameter(const std::string& name) const {
  return internals->NewestOf(name, &ZELNewestEntries::doubleParameter);
}

const ZELStringParameter* ZELConfig::FindStringParameter(const std::string& name) const {
  return internals->NewestOf(name, &ZELNewestEntries::stringParameter);
}

bool ZELConfig::IfExistsParameter(const std::string& name) const {
  const ZELNewestEntries* entries = internals->Find(name);
  return entries != nullptr &&
         (entries->integerParameter != nullptr || entries->doubleParameter != nullptr ||
          entries->stringParameter != nullptr);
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
  return ValueOf(FindIntegerParameter(name));
}

std::optional<double> ZELConfig::GetDouble(const std::string& name) const {
  return ValueOf(FindDoubleParameter(name));
}

std::optional<std::string> ZELConfig::GetString(const std::string& name) const {
  return ValueOf(FindStringParameter(name));
}

int ZELConfig::GetIntegerOr(const std::string& name, int fallback) const {
  const ZELIntegerParameter* entry = FindIntegerParameter(name);
  return entry == nullptr ? fallback : entry->value;
}

double ZELConfig::GetDoubleOr(const std::string& name, double fallback) const {
  const ZELDoubleParameter* entry = FindDoubleParameter(name);
  return entry == nullptr ? fallback : entry->value;
}

std::string ZELConfig::GetStringOr(const std::string& name, const std::string& fallback) const {
  const ZELStringParameter* entry = FindStringParameter(name);
  return entry == nullptr ? fallback : entry->value;
}

ZELNewestEntries* ZELConfigAccess::Find(ZELConfig& store, std::string_view name,
                                        std::size_t& cursor) {
  return store.internals->index.FindNear(name, cursor);
}

void ZELConfigAccess::AddInteger(ZELConfig& store, ZELNewestEntries& entries,
                                 const std::string& name, int value) {
  PrependTo(store.internals->arena, store.integerParameters, entries,
            &ZELNewestEntries::integerParameter, name, value);
}

void ZELConfigAccess::AddDouble(ZELConfig& store, ZELNewestEntries& entries,
                                const std::string& name, double value) {
  PrependTo(store.internals->arena, store.doubleParameters, entries,
            &ZELNewestEntries::doubleParameter, name, value);
}

void ZELConfigAccess::AddString(ZELConfig& store, ZELNewestEntries& entries,
                                const std::string& name, const std::string& value) {
  PrependTo(store.internals->arena, store.stringParameters, entries,
            &ZELNewestEntries::stringParameter, name, value);
}

std::size_t ZELConfigAccess::NameCount(const ZELConfig& store) {
  return store.internals->index.Size();
}

const ZELNewestEntries& ZELConfigAccess::EntriesAt(const ZELConfig& store, std::size_t position) {
  return store.internals->index.At(position);
}

}  // namespace zel::zellib
