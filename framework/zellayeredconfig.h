// SPDX-License-Identifier: MIT
// ZELLayeredConfig stacks stores in priority order, for example built-in defaults, a system
// file, a user file and a project file, each read into a store of its own. A lookup answers
// with the value of the highest layer whose store holds a value of that name and type, and
// FindLayer says which layer, and so which file, supplied it. The layers refer to the stores,
// which stay the program's and must outlive this object; nothing is copied out of them. Not
// copyable. Once the layers are added, the queries may run from any number of threads at once
// (while nobody changes the stores); AddLayer may not run alongside anything else. When an
// allocation throws in AddLayer, the layer is not added and the others stay as they were.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "zelconfig.h"
#include "zelconfiglayer.h"
#include "zellib_export.h"

namespace zel::zellib {

class ZELLIB_EXPORT ZELLayeredConfig {
 public:
  ZELLayeredConfig();
  ~ZELLayeredConfig();

  ZELLayeredConfig(const ZELLayeredConfig&) = delete;
  ZELLayeredConfig& operator=(const ZELLayeredConfig&) = delete;

  // Puts store on top of the layers added so far, under name, and returns the new layer, whose
  // level is the number of layers before it. The reference stays valid as long as this object.
  // Names are only shown, never looked up: any name is taken, one that another layer has too.
  // A store added again is one more layer, and a lookup it answers names the highest of them.
  const ZELConfigLayer& AddLayer(const std::string& name, const ZELConfig& store);
  // The layer keeps the address of the store: a temporary store would be gone after the call.
  const ZELConfigLayer& AddLayer(const std::string& name, const ZELConfig&& store) = delete;

  std::size_t GetLayerCount() const;
  // The layer at level, 0 the lowest; level must be below GetLayerCount().
  const ZELConfigLayer& GetLayer(std::size_t level) const;

  // The highest layer whose store holds a value of name of type, or null when none does (or
  // type is none of the four; PARAM_BOOL finds an integer value, as a bool is kept as one). A
  // value of another type in a higher layer does not count.
  const ZELConfigLayer* FindLayer(const std::string& name, PARAM_TYPE type) const;

  // The value of name of that type from the highest layer that has one, or no value.
  std::optional<int> GetInteger(const std::string& name) const;
  std::optional<double> GetDouble(const std::string& name) const;
  std::optional<std::string> GetString(const std::string& name) const;
  // The integer value of the highest layer that has one, as ZELConfig::GetBool tells it: any
  // value but 0 is true. A bool that ZELConfig::AddBoolParameter declares is kept as 1 or 0.
  std::optional<bool> GetBool(const std::string& name) const;

  // The same, or fallback when no layer has a value.
  int GetIntegerOr(const std::string& name, int fallback) const;
  double GetDoubleOr(const std::string& name, double fallback) const;
  std::string GetStringOr(const std::string& name, const std::string& fallback) const;

  // As the getters of ZELConfig: VALUE_FOUND with the value of the highest layer in out, or
  // VALUE_NOT_FOUND with out untouched.
  int GetIntegerValue(const std::string& name, int& out) const;
  int GetDoubleValue(const std::string& name, double& out) const;
  int GetStringValue(const std::string& name, std::string& out) const;

 private:
  struct Layers;
  const std::unique_ptr<Layers> layers;
};

}  // namespace zel::zellib
