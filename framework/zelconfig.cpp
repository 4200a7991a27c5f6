#include "zelconfig.h"

#include "zelnameindex.h"

#include <cstdint>
#include <memory>

namespace zel::zellib {

namespace {

constexpr int kStatusOk = 0;
constexpr int kStatusNotFound = 1;
constexpr int kStatusBadType = 1;
constexpr int kStatusDeclared = 2;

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
      index(std::make_unique<ZELNameIndex>()) {}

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
  ZELNameIndex::Entries& entries = index->EntriesOf(name);
  if (entries.parameter != nullptr) {
    return kStatusDeclared;
  }
  Prepend(parameters, entries.parameter, name, type);
  return kStatusOk;
}

const ZELParameter* ZELConfig::FindParameter(const std::string& name) const {
  return index->Find(name).parameter;
}

void ZELConfig::AddIntegerParameter(const std::string& name, int value) {
  Prepend(integerParameters, index->EntriesOf(name).integerParameter, name, value);
}

void ZELConfig::AddDoubleParameter(const std::string& name, double value) {
  Prepend(doubleParameters, index->EntriesOf(name).doubleParameter, name, value);
}

void ZELConfig::AddStringParameter(const std::string& name, const std::string& value) {
  Prepend(stringParameters, index->EntriesOf(name).stringParameter, name, value);
}

const ZELIntegerParameter* ZELConfig::FindIntegerParameter(const std::string& name) const {
  return index->Find(name).integerParameter;
}

const ZELDoubleParameter* ZELConfig::FindDoubleParameter(const std::string& name) const {
  return index->Find(name).doubleParameter;
}

const ZELStringParameter* ZELConfig::FindStringParameter(const std::string& name) const {
  return index->Find(name).stringParameter;
}

bool ZELConfig::IfExistsParameter(const std::string& name) const {
  const ZELNameIndex::Entries& entries = index->Find(name);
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
