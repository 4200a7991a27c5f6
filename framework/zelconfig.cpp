// SPDX-License-Identifier: MIT
#include "zelconfig.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <string_view>

#include "zelblockrecycler.h"
#include "zelconfigaccess.h"
#include "zelentrylist.h"
#include "zelnameindex.h"
#include "zelroomreserve.h"
#include "zeltextpool.h"

namespace zel::zellib {

using internal::ZELBlockRecycler;
using internal::ZELConfigAccess;
using internal::ZELEntryList;
using internal::ZELEntryNumber;
using internal::ZELNameIndex;
using internal::ZELNewestEntries;
using internal::ZELRoomReserve;
using internal::ZELTextPool;

namespace {

// The items a store keeps for its entries: the position of the name's record and the value.
// They lie packed, with no padding after the record: a large store keeps millions of them,
// and every byte left out is one that filling the store never touches.
#pragma pack(push, 1)
struct DeclarationItem {
  std::uint32_t record;
  std::uint8_t type;  // a PARAM_TYPE; AddParameter takes only those that fit
};

struct IntegerItem {
  std::uint32_t record;
  int value;
};

struct DoubleItem {
  std::uint32_t record;
  double value;
};

struct StringItem {
  std::uint32_t record;
  const char* value;  // as ZELTextPool keeps it
};
#pragma pack(pop)
static_assert(sizeof(DeclarationItem) == 5 && sizeof(DoubleItem) == 12 && sizeof(StringItem) == 12);

PARAM_TYPE TypeOf(const DeclarationItem& item) { return static_cast<PARAM_TYPE>(item.type); }

// The value of an entry object as its constructor takes it.
PARAM_TYPE EntryValue(const DeclarationItem& item) { return TypeOf(item); }
int EntryValue(const IntegerItem& item) { return item.value; }
double EntryValue(const DoubleItem& item) { return item.value; }
std::string EntryValue(const StringItem& item) {
  return std::string(ZELTextPool::At(item.value));
}

// The longest text a std::string holds without memory of its own.
std::size_t InPlaceLength() {
  static const std::size_t length = std::string().capacity();
  return length;
}

bool NeedsMemory(std::string_view text) { return text.size() > InPlaceLength(); }

// Whether the value of an entry object needs memory of its own.
template <class Item>
bool ValueNeedsMemory(const Item& /*item*/) {
  return false;
}
bool ValueNeedsMemory(const StringItem& item) { return NeedsMemory(ZELTextPool::At(item.value)); }

// Builds the entry object of item, named name, at where, linked to next.
template <class Entry, class Item>
void BuildEntry(const Item& item, std::string_view name, void* where, const Entry* next) {
  new (where) Entry(std::string(name), EntryValue(item), next);
}

// The value a getter hands out.
int ValueOf(const IntegerItem& item) { return item.value; }
double ValueOf(const DoubleItem& item) { return item.value; }
std::string_view ValueOf(const StringItem& item) { return ZELTextPool::At(item.value); }

template <class Value, class Item>
int CopyValue(const Item* item, Value& out) {
  if (item == nullptr) {
    return VALUE_NOT_FOUND;
  }
  out = ValueOf(*item);
  return VALUE_FOUND;
}

// The value of item as Value, or no value when there is no item.
template <class Value, class Item>
std::optional<Value> OptionalValue(const Item* item) {
  if (item == nullptr) {
    return std::nullopt;
  }
  return Value(ValueOf(*item));
}

template <class Value, class Item>
Value ValueOr(const Item* item, const Value& fallback) {
  return item == nullptr ? fallback : Value(ValueOf(*item));
}

}  // namespace

// A store keeps each entry as a small item in its list and each name once, in the text pool;
// the index leads from a name to its record. Entry objects are built only for a program that
// asks for one with a find operation or a listing, and they stay where they are built until
// the store goes.
struct ZELConfig::Internals {
  template <class Item, class Entry>
  using List = ZELEntryList<Item, Entry>;

  // Whether the entry object of an item was built when the item was added: its strings need
  // memory of their own, which a request for the entry could not get without throwing.
  template <class Item>
  auto Prebuilt() const {
    return [this](const Item& item) {
      return NeedsMemory(ZELTextPool::At(index.At(item.record).name)) || ValueNeedsMemory(item);
    };
  }

  // Destroys the entry objects built so far, list by list, newest first.
  ~Internals() {
    parameters.DestroyEntries(Prebuilt<DeclarationItem>());
    integerParameters.DestroyEntries(Prebuilt<IntegerItem>());
    doubleParameters.DestroyEntries(Prebuilt<DoubleItem>());
    stringParameters.DestroyEntries(Prebuilt<StringItem>());
  }

  // Adds item as the newest entry in list of name, which index.Prepare located at place, or
  // whose record place names; when memory runs out, the store keeps what it had.
  template <class Item, class Entry>
  void Add(List<Item, Entry>& list, ZELEntryNumber ZELNewestEntries::*newest,
           const ZELNameIndex::Place& place, std::string_view name, const Item& item) {
    list.Reserve();
    Insert(list, newest, place, name, place.entries == nullptr ? texts.Add(name) : nullptr, item);
  }

  // Add after list.Reserve, with name stored in texts at storedName when it has no record yet.
  template <class Item, class Entry>
  void Insert(List<Item, Entry>& list, ZELEntryNumber ZELNewestEntries::*newest,
              const ZELNameIndex::Place& place, std::string_view name, const char* storedName,
              Item item) {
    // The last step that may throw: nothing after it fails, so the entry built is added.
    if (NeedsMemory(name) || ValueNeedsMemory(item)) {
      try {
        list.BuildNext([&item, name](void* where, const Entry* next) {
          BuildEntry(item, name, where, next);
        });
      } catch (...) {
        if (storedName != nullptr) {
          texts.TakeBack(storedName);
        }
        throw;
      }
    }
    ZELNewestEntries* record = place.entries;
    if (record == nullptr) {
      record = &index.Add(place, storedName);
    }
    item.record = place.position;
    record->*newest = list.Append(item);
  }

  // Declares name as type. A new name, the usual case, is copied and the room for it reserved
  // while the memory of its slot is still on its way; a known one gives the copy back.
  int Declare(std::string_view name, PARAM_TYPE type) {
    const std::uint32_t tag = index.PrepareTag(name);
    parameters.Reserve();
    const char* storedName = texts.Add(name);
    const ZELNameIndex::Place place = index.Locate(tag, name);
    if (place.entries != nullptr) {
      texts.TakeBack(storedName);
      storedName = nullptr;
      if (place.entries->parameter != 0) {
        return PARAMETER_ALREADY_DECLARED;
      }
    }
    Insert(parameters, &ZELNewestEntries::parameter, place, name, storedName,
           DeclarationItem{0, static_cast<std::uint8_t>(type)});
    return PARAMETER_ADDED;
  }

  // Adds item as the newest entry of name in list.
  template <class Item, class Entry>
  void Add(List<Item, Entry>& list, ZELEntryNumber ZELNewestEntries::*newest,
           std::string_view name, const Item& item) {
    Add(list, newest, index.Prepare(name), name, item);
  }

  // Adds item as the newest entry in list of the name at position.
  template <class Item, class Entry>
  void AddTo(List<Item, Entry>& list, ZELEntryNumber ZELNewestEntries::*newest,
             std::size_t position, const Item& item) {
    ZELNewestEntries& record = index.At(position);
    ZELNameIndex::Place place{};
    place.entries = &record;
    place.position = static_cast<std::uint32_t>(position);
    Add(list, newest, place, ZELTextPool::At(record.name), item);
  }

  // The record of name, or null. Starts at the record after the previous lookup's, so that a
  // program that reads its parameters back in the order it declared them finds each without
  // a probe of the hash table. Lookups from several threads at once may move the cursor in any
  // order: it is only where the next lookup starts.
  const ZELNewestEntries* Find(std::string_view name) const {
    std::size_t cursor = lookupCursor.load(std::memory_order_relaxed);
    const ZELNewestEntries* record = index.FindNear(name, cursor);
    lookupCursor.store(cursor, std::memory_order_relaxed);
    return record;
  }

  // The item of the newest entry of name in list, or null.
  template <class Item, class Entry>
  const Item* NewestItem(const List<Item, Entry>& list, ZELEntryNumber ZELNewestEntries::*newest,
                         const std::string& name) const {
    const ZELNewestEntries* record = Find(name);
    return record == nullptr || record->*newest == 0 ? nullptr : &list.At(record->*newest);
  }

  // The entry object of number in list, built when first asked for.
  template <class Item, class Entry>
  const Entry* EntryOf(const List<Item, Entry>& list, ZELEntryNumber number) const {
    if (number == 0) {
      return nullptr;
    }
    return list.Built(
        number,
        [this](const Item& item, void* where, const Entry* next) {
          BuildEntry(item, ZELTextPool::At(index.At(item.record).name), where, next);
        },
        Prebuilt<Item>());
  }

  // The entry object of the newest entry of name in list, or null.
  template <class Item, class Entry>
  const Entry* NewestEntry(const List<Item, Entry>& list,
                           ZELEntryNumber ZELNewestEntries::*newest,
                           const std::string& name) const {
    const ZELNewestEntries* record = Find(name);
    return record == nullptr ? nullptr : EntryOf(list, record->*newest);
  }

  // First, so that they go last: the memory of everything below.
  ZELBlockRecycler blocks;
  ZELRoomReserve rooms;
  ZELNameIndex index{blocks};
  ZELTextPool texts{blocks};
  List<DeclarationItem, ZELParameter> parameters{blocks, rooms};
  List<IntegerItem, ZELIntegerParameter> integerParameters{blocks, rooms};
  List<DoubleItem, ZELDoubleParameter> doubleParameters{blocks, rooms};
  List<StringItem, ZELStringParameter> stringParameters{blocks, rooms};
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

ZELConfig::~ZELConfig() = default;

int ZELConfig::AddParameter(const std::string& name, PARAM_TYPE type) {
  // Taken as unsigned, a negative type is out of range as well.
  if (static_cast<std::uint32_t>(type) > static_cast<std::uint32_t>(PARAM_STRING)) {
    return PARAMETER_BAD_TYPE;
  }
  return internals->Declare(name, type);
}

const ZELParameter* ZELConfig::FindParameter(const std::string& name) const {
  return internals->NewestEntry(internals->parameters, &ZELNewestEntries::parameter, name);
}

void ZELConfig::AddIntegerParameter(const std::string& name, int value) {
  internals->Add(internals->integerParameters, &ZELNewestEntries::integerParameter, name,
                 IntegerItem{0, value});
}

void ZELConfig::AddDoubleParameter(const std::string& name, double value) {
  internals->Add(internals->doubleParameters, &ZELNewestEntries::doubleParameter, name,
                 DoubleItem{0, value});
}

void ZELConfig::AddStringParameter(const std::string& name, const std::string& value) {
  internals->Add(internals->stringParameters, &ZELNewestEntries::stringParameter, name,
                 StringItem{0, internals->texts.Add(value)});
}

const ZELIntegerParameter* ZELConfig::FindIntegerParameter(const std::string& name) const {
  return internals->NewestEntry(internals->integerParameters,
                                &ZELNewestEntries::integerParameter, name);
}

const ZELDoubleParameter* ZELConfig::FindDoubleParameter(const std::string& name) const {
  return internals->NewestEntry(internals->doubleParameters, &ZELNewestEntries::doubleParameter,
                                name);
}

const ZELStringParameter* ZELConfig::FindStringParameter(const std::string& name) const {
  return internals->NewestEntry(internals->stringParameters, &ZELNewestEntries::stringParameter,
                                name);
}

bool ZELConfig::IfExistsParameter(const std::string& name) const {
  const ZELNewestEntries* record = internals->Find(name);
  return record != nullptr && (record->integerParameter != 0 || record->doubleParameter != 0 ||
                               record->stringParameter != 0);
}

int ZELConfig::GetIntegerValue(const std::string& name, int& out) const {
  return CopyValue(
      internals->NewestItem(internals->integerParameters, &ZELNewestEntries::integerParameter,
                            name),
      out);
}

int ZELConfig::GetDoubleValue(const std::string& name, double& out) const {
  return CopyValue(
      internals->NewestItem(internals->doubleParameters, &ZELNewestEntries::doubleParameter,
                            name),
      out);
}

int ZELConfig::GetStringValue(const std::string& name, std::string& out) const {
  return CopyValue(
      internals->NewestItem(internals->stringParameters, &ZELNewestEntries::stringParameter,
                            name),
      out);
}

std::optional<int> ZELConfig::GetInteger(const std::string& name) const {
  return OptionalValue<int>(internals->NewestItem(
      internals->integerParameters, &ZELNewestEntries::integerParameter, name));
}

std::optional<double> ZELConfig::GetDouble(const std::string& name) const {
  return OptionalValue<double>(internals->NewestItem(
      internals->doubleParameters, &ZELNewestEntries::doubleParameter, name));
}

std::optional<std::string> ZELConfig::GetString(const std::string& name) const {
  return OptionalValue<std::string>(internals->NewestItem(
      internals->stringParameters, &ZELNewestEntries::stringParameter, name));
}

int ZELConfig::GetIntegerOr(const std::string& name, int fallback) const {
  return ValueOr(internals->NewestItem(internals->integerParameters,
                                       &ZELNewestEntries::integerParameter, name),
                 fallback);
}

double ZELConfig::GetDoubleOr(const std::string& name, double fallback) const {
  return ValueOr(
      internals->NewestItem(internals->doubleParameters, &ZELNewestEntries::doubleParameter,
                            name),
      fallback);
}

std::string ZELConfig::GetStringOr(const std::string& name, const std::string& fallback) const {
  return ValueOr(
      internals->NewestItem(internals->stringParameters, &ZELNewestEntries::stringParameter,
                            name),
      fallback);
}

const ZELNewestEntries* ZELConfigAccess::Find(const ZELConfig& store, std::string_view name,
                                              std::size_t& cursor) {
  return store.internals->index.FindNear(name, cursor);
}

PARAM_TYPE ZELConfigAccess::DeclaredType(const ZELConfig& store, std::size_t position) {
  return TypeOf(store.internals->parameters.At(store.internals->index.At(position).parameter));
}

void ZELConfigAccess::AddInteger(ZELConfig& store, std::size_t position, int value) {
  store.internals->AddTo(store.internals->integerParameters, &ZELNewestEntries::integerParameter,
                         position, IntegerItem{0, value});
}

void ZELConfigAccess::AddDouble(ZELConfig& store, std::size_t position, double value) {
  store.internals->AddTo(store.internals->doubleParameters, &ZELNewestEntries::doubleParameter,
                         position, DoubleItem{0, value});
}

void ZELConfigAccess::AddString(ZELConfig& store, std::size_t position, std::string_view value) {
  ZELConfig::Internals& internals = *store.internals;
  internals.AddTo(internals.stringParameters, &ZELNewestEntries::stringParameter, position,
                  StringItem{0, internals.texts.Add(value)});
}

bool ZELConfigAccess::HasValue(const ZELConfig& store, const std::string& name, PARAM_TYPE type) {
  const ZELConfig::Internals& internals = *store.internals;
  const ZELNewestEntries* record = internals.Find(name);
  if (record == nullptr) {
    return false;
  }
  switch (type) {
    case PARAM_INTEGER:
      return record->integerParameter != 0;
    case PARAM_DOUBLE:
      return record->doubleParameter != 0;
    case PARAM_STRING:
      return record->stringParameter != 0;
  }
  return false;
}

std::size_t ZELConfigAccess::NameCount(const ZELConfig& store) {
  return store.internals->index.Size();
}

const ZELNewestEntries& ZELConfigAccess::EntriesAt(const ZELConfig& store, std::size_t position) {
  return store.internals->index.At(position);
}

const ZELParameter& ZELConfigAccess::Declaration(const ZELConfig& store, std::size_t position) {
  const ZELConfig::Internals& internals = *store.internals;
  return *internals.EntryOf(internals.parameters, internals.index.At(position).parameter);
}

const ZELAbsParameter* ZELConfigAccess::DeclaredTypeValue(const ZELConfig& store,
                                                          std::size_t position) {
  const ZELConfig::Internals& internals = *store.internals;
  const ZELNewestEntries& record = internals.index.At(position);
  switch (DeclaredType(store, position)) {
    case PARAM_INTEGER:
      return internals.EntryOf(internals.integerParameters, record.integerParameter);
    case PARAM_DOUBLE:
      return internals.EntryOf(internals.doubleParameters, record.doubleParameter);
    case PARAM_STRING:
      return internals.EntryOf(internals.stringParameters, record.stringParameter);
  }
  return nullptr;
}

}  // namespace zel::zellib
