// SPDX-License-Identifier: MIT
#include "zelconfig.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>

namespace zel::zellib {

namespace {

// Puts a new entry built from name and value at the head of a list and makes it the newest
// entry of its name. When memory runs out, the list and the newest entry stay as they were.
template <class Entry, class Value>
void Prepend(Entry*& head, const Entry*& newest, const std::string& name, const Value& value) {
  auto entry = std::make_unique<Entry>(name, value, head);
  newest = entry.get();
  head = entry.release();
}

template <class Entry, class Value>
int CopyValue(const Entry* entry, Value& out) {
  if (entry == nullptr) {
    return VALUE_NOT_FOUND;
  }
  out = entry->value;
  return VALUE_FOUND;
}

template <class Entry>
void FreeList(const Entry* head) {
  while (head != nullptr) {
    const Entry* next = head->next;
    delete head;
    head = next;
  }
}

// The part of a name's hash that slots keep; the lower part chooses the slot.
std::uint32_t TagOf(std::uint64_t hash) { return static_cast<std::uint32_t>(hash >> 32); }

}  // namespace

// FNV-1a: short names, as configurations have them, hash in a few instructions per byte.
std::uint64_t ZELConfig::NameIndex::Hash(std::string_view name) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (const char c : name) {
    hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
  }
  return hash;
}

const ZELConfig::NewestEntries& ZELConfig::NameIndex::Find(const std::string& name) const {
  static const NewestEntries kNone;
  if (slots.empty()) {
    return kNone;
  }
  const Slot& slot = slots[SlotOf(Hash(name), name)];
  return slot.record == 0 ? kNone : records[slot.record - 1].entries;
}

ZELConfig::NewestEntries& ZELConfig::NameIndex::EntriesOf(const std::string& name) {
  Reserve();
  const std::uint64_t hash = Hash(name);
  Slot& slot = slots[SlotOf(hash, name)];
  if (slot.record == 0) {
    // Slots number records from one, in 32 bits.
    if (records.size() == std::numeric_limits<std::uint32_t>::max()) {
      throw std::length_error("too many parameter names");
    }
    records.push_back(Record{name, {}});
    slot = Slot{TagOf(hash), static_cast<std::uint32_t>(records.size())};
  }
  return records[slot.record - 1].entries;
}

// Linear probing.
std::size_t ZELConfig::NameIndex::SlotOf(std::uint64_t hash, std::string_view name) const {
  const std::size_t mask = slots.size() - 1;
  const std::uint32_t tag = TagOf(hash);
  std::size_t index = hash & mask;
  while (slots[index].record != 0 &&
         (slots[index].tag != tag || records[slots[index].record - 1].name != name)) {
    index = (index + 1) & mask;
  }
  return index;
}

void ZELConfig::NameIndex::Reserve() {
  const std::size_t needed = records.size() + 1;
  if (needed * 4 <= slots.size() * 3) {
    return;
  }
  std::vector<Slot> grown(slots.empty() ? 16 : slots.size() * 2, Slot{0, 0});
  slots.swap(grown);
  for (std::size_t i = 0; i < records.size(); ++i) {
    const std::uint64_t hash = Hash(records[i].name);
    slots[SlotOf(hash, records[i].name)] = Slot{TagOf(hash), static_cast<std::uint32_t>(i + 1)};
  }
}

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
      stringParameters(nullptr) {}

ZELConfig::~ZELConfig() {
  FreeList(parameters);
  FreeList(integerParameters);
  FreeList(doubleParameters);
  FreeList(stringParameters);
}

int ZELConfig::AddParameter(const std::string& name, PARAM_TYPE type) {
  // Taken as unsigned, a negative type is out of range as well.
  if (static_cast<std::uint32_t>(type) > static_cast<std::uint32_t>(PARAM_STRING)) {
    return PARAMETER_BAD_TYPE;
  }
  NewestEntries& entries = index.EntriesOf(name);
  if (entries.parameter != nullptr) {
    return PARAMETER_ALREADY_DECLARED;
  }
  Prepend(parameters, entries.parameter, name, type);
  return PARAMETER_ADDED;
}

const ZELParameter* ZELConfig::FindParameter(const std::string& name) const {
  return index.Find(name).parameter;
}

void ZELConfig::AddIntegerParameter(const std::string& name, int value) {
  Prepend(integerParameters, index.EntriesOf(name).integerParameter, name, value);
}

void ZELConfig::AddDoubleParameter(const std::string& name, double value) {
  Prepend(doubleParameters, index.EntriesOf(name).doubleParameter, name, value);
}

void ZELConfig::AddStringParameter(const std::string& name, const std::string& value) {
  Prepend(stringParameters, index.EntriesOf(name).stringParameter, name, value);
}

const ZELIntegerParameter* ZELConfig::FindIntegerParameter(const std::string& name) const {
  return index.Find(name).integerParameter;
}

const ZELDoubleParameter* ZELConfig::FindDoubleParameter(const std::string& name) const {
  return index.Find(name).doubleParameter;
}

const ZELStringParameter* ZELConfig::FindStringParameter(const std::string& name) const {
  return index.Find(name).stringParameter;
}

bool ZELConfig::IfExistsParameter(const std::string& name) const {
  const NewestEntries& entries = index.Find(name);
  return entries.integerParameter != nullptr || entries.doubleParameter != nullptr ||
         entries.stringParameter != nullptr;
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

}  // namespace zel::zellib
