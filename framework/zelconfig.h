// ZELConfig is the in-memory store of one configuration: declarations that say which
// parameter names exist and of which type, and the value entries a configuration file supplied
// for them. An application derives its configuration class from it, declares its parameters in
// that class's constructor and reads the values through typed getters. The store owns every
// entry; entries are immutable, and a later value entry of a name hides the earlier ones.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zel::zellib {

// The type of a configuration parameter; the file keywords "int", "double" and "string".
enum PARAM_TYPE : std::int32_t {
  PARAM_INTEGER = 0,
  PARAM_DOUBLE = 1,
  PARAM_STRING = 2,
};

// One named entry of a store. Every concrete entry is also a node of a singly linked list of
// entries of its own class; an entry does not own the entry its next link points to.
class ZELAbsParameter {
 public:
  explicit ZELAbsParameter(const std::string& name);
  virtual ~ZELAbsParameter() = default;

  ZELAbsParameter(const ZELAbsParameter&) = delete;
  ZELAbsParameter& operator=(const ZELAbsParameter&) = delete;

  virtual PARAM_TYPE GetType() const = 0;

  const std::string name;
};

// A declaration: a name and the type its value must have. The type is stored unchecked.
class ZELParameter : public ZELAbsParameter {
 public:
  ZELParameter(const std::string& name, PARAM_TYPE type, const ZELParameter* next);

  PARAM_TYPE GetType() const override;

  const PARAM_TYPE type;
  const ZELParameter* const next;
};

class ZELIntegerParameter : public ZELAbsParameter {
 public:
  ZELIntegerParameter(const std::string& name, int value, const ZELIntegerParameter* next);

  PARAM_TYPE GetType() const override;  // PARAM_INTEGER

  const int value;
  const ZELIntegerParameter* const next;
};

class ZELDoubleParameter : public ZELAbsParameter {
 public:
  ZELDoubleParameter(const std::string& name, double value, const ZELDoubleParameter* next);

  PARAM_TYPE GetType() const override;  // PARAM_DOUBLE

  const double value;
  const ZELDoubleParameter* const next;
};

class ZELStringParameter : public ZELAbsParameter {
 public:
  ZELStringParameter(const std::string& name, const std::string& value,
                     const ZELStringParameter* next);

  PARAM_TYPE GetType() const override;  // PARAM_STRING

  const std::string value;
  const ZELStringParameter* const next;
};

// Names are compared byte for byte. Status results: 0 success; the getters return 1 and leave
// their out argument untouched when the name has no value of their type. Lookups take expected
// constant time: beside each list an index maps a name to the newest entry of that name.
class ZELConfig {
 public:
  ZELConfig();
  virtual ~ZELConfig();

  ZELConfig(const ZELConfig&) = delete;
  ZELConfig& operator=(const ZELConfig&) = delete;

  // 0 declared; 1 type outside PARAM_INTEGER..PARAM_STRING; 2 name already declared.
  int AddParameter(const std::string& name, PARAM_TYPE type);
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

 private:
  // Maps a name to the newest entry of that name in one list: an open-addressing hash table of
  // (hash, entry) slots, so a lookup mostly touches one slot and the entry it finds. The entries
  // are not owned; they live as long as the store.
  template <class Entry>
  class NameIndex {
   public:
    static std::size_t Hash(std::string_view name);

    // The entry of name, or null; hash is Hash(name), for callers that probe several indexes.
    const Entry* Find(std::string_view name, std::size_t hash) const;
    const Entry* Find(std::string_view name) const;
    // Makes entry the one found under its name. Leaves the index unchanged when memory runs out.
    void Put(const Entry* entry);

   private:
    struct Slot {
      std::size_t hash;
      const Entry* entry;  // null: the slot is free
    };

    std::size_t SlotOf(std::size_t hash, std::string_view name) const;
    void Grow();

    std::vector<Slot> slots;  // size zero or a power of two
    std::size_t used = 0;
  };

  // Heads of the four lists, newest entry first; the store owns every entry of them.
  ZELParameter* parameters;
  ZELIntegerParameter* integerParameters;
  ZELDoubleParameter* doubleParameters;
  ZELStringParameter* stringParameters;

  NameIndex<ZELParameter> parameterIndex;
  NameIndex<ZELIntegerParameter> integerIndex;
  NameIndex<ZELDoubleParameter> doubleIndex;
  NameIndex<ZELStringParameter> stringIndex;
};

}  // namespace zel::zellib
