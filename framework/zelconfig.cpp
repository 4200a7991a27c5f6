#include "zelconfig.h"

#include <cstdint>
#include <memory>

namespace zel::zellib {

namespace {

constexpr int kStatusOk = 0;
constexpr int kStatusNotFound = 1;
constexpr int kStatusBadType = 1;
constexpr int kStatusDeclared = 2;

// Puts a new entry built from name and value at the head of a list and indexes it as the newest
// entry of its name. When memory runs out on the way, the store is left as it was.
template <class Entry, class Index, class Value>
void Prepend(Entry*& head, Index& index, const std::string& name, const Value& value) {
  auto entry = std::make_unique<Entry>(name, value, head);
  index.Put(entry.get());
  head = entry.release();
}

template <class Entry, class Value>
int CopyValue(const Entry* entry, Value& out) {
  if (entry == nullptr) {
    return kStatusNotFound;
  }
  out = entry->value;
  return kStatusOk;
}

template <class Entry>
void FreeList(const Entry* head) {
  while (head != nullptr) {
    const Entry* next = head->next;
    delete head;
    head = next;
  }
}

}  // namespace

// FNV-1a: short names, as configurations have them, hash in a few instructions per byte. Every
// index hashes alike, so one hash serves probes of several indexes.
template <class Entry>
std::size_t ZELConfig::NameIndex<Entry>::Hash(std::string_view name) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (const char c : name) {
    hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
  }
  return static_cast<std::size_t>(hash);
}

template <class Entry>
const Entry* ZELConfig::NameIndex<Entry>::Find(std::string_view name) const {
  return Find(name, Hash(name));
}

template <class Entry>
const Entry* ZELConfig::NameIndex<Entry>::Find(std::string_view name, std::size_t hash) const {
  if (slots.empty()) {
    return nullptr;
  }
  return slots[SlotOf(hash, name)].entry;
}

template <class Entry>
void ZELConfig::NameIndex<Entry>::Put(const Entry* entry) {
  // At most three quarters of the slots are in use, so every probe ends at a free slot.
  if ((used + 1) * 4 > slots.size() * 3) {
    Grow();
  }
  const std::size_t hash = Hash(entry->name);
  Slot& slot = slots[SlotOf(hash, entry->name)];
  if (slot.entry == nullptr) {
    ++used;
  }
  slot = Slot{hash, entry};
}

// The slot that holds name, or the free slot where it would go (linear probing).
template <class Entry>
std::size_t ZELConfig::NameIndex<Entry>::SlotOf(std::size_t hash, std::string_view name) const {
  const std::size_t mask = slots.size() - 1;
  std::size_t index = hash & mask;
  while (slots[index].entry != nullptr &&
         (slots[index].hash != hash || slots[index].entry->name != name)) {
    index = (index + 1) & mask;
  }
  return index;
}

template <class Entry>
void ZELConfig::NameIndex<Entry>::Grow() {
  std::vector<Slot> old(slots.empty() ? 16 : slots.size() * 2, Slot{0, nullptr});
  old.swap(slots);
  const std::size_t mask = slots.size() - 1;
  for (const Slot& slot : old) {
    if (slot.entry == nullptr) {
      continue;
    }
    std::size_t index = slot.hash & mask;
    while (slots[index].entry != nullptr) {
      index = (index + 1) & mask;
    }
    slots[index] = slot;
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
    return kStatusBadType;
  }
  if (FindParameter(name) != nullptr) {
    return kStatusDeclared;
  }
  Prepend(parameters, parameterIndex, name, type);
  return kStatusOk;
}

const ZELParameter* ZELConfig::FindParameter(const std::string& name) const {
  return parameterIndex.Find(name);
}

void ZELConfig::AddIntegerParameter(const std::string& name, int value) {
  Prepend(integerParameters, integerIndex, name, value);
}

void ZELConfig::AddDoubleParameter(const std::string& name, double value) {
  Prepend(doubleParameters, doubleIndex, name, value);
}

void ZELConfig::AddStringParameter(const std::string& name, const std::string& value) {
  Prepend(stringParameters, stringIndex, name, value);
}

const ZELIntegerParameter* ZELConfig::FindIntegerParameter(const std::string& name) const {
  return integerIndex.Find(name);
}

const ZELDoubleParameter* ZELConfig::FindDoubleParameter(const std::string& name) const {
  return doubleIndex.Find(name);
}

const ZELStringParameter* ZELConfig::FindStringParameter(const std::string& name) const {
  return stringIndex.Find(name);
}

bool ZELConfig::IfExistsParameter(const std::string& name) const {
  // The three value indexes hash names alike: one hash serves all three probes.
  const std::size_t hash = NameIndex<ZELIntegerParameter>::Hash(name);
  return integerIndex.Find(name, hash) != nullptr || doubleIndex.Find(name, hash) != nullptr ||
         stringIndex.Find(name, hash) != nullptr;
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
