// SPDX-License-Identifier: MIT
#include "zellayeredconfig.h"

#include "zellayerstack.h"

namespace zel::zellib {

// Answers typed lookups across a stack of configuration stores. Each value getter first has
// FindLayer pick the highest layer that holds the name with the wanted type, then asks that one
// layer's store for the value. The stack sits behind the private Layers type, so the public header
// needs no definition of it.
struct ZELLayeredConfig::Layers {
  internal::ZELLayerStack stack;
};

ZELLayeredConfig::ZELLayeredConfig() : layers(std::make_unique<Layers>()) {}

// Defaulted here because the unique_ptr must see the complete Layers type to delete it; the header
// only declares that type.
ZELLayeredConfig::~ZELLayeredConfig() = default;

const ZELConfigLayer& ZELLayeredConfig::AddLayer(const std::string& name, const ZELConfig& store) {
  // The current layer count is the insert position, so a new layer lands on top: with two layers
  // present, it becomes level 2.
  return layers->stack.Insert(layers->stack.GetLayerCount(), name, store, {});
}

std::size_t ZELLayeredConfig::GetLayerCount() const { return layers->stack.GetLayerCount(); }

const ZELConfigLayer& ZELLayeredConfig::GetLayer(std::size_t level) const {
  return layers->stack.GetLayer(level);
}

const ZELConfigLayer* ZELLayeredConfig::FindLayer(const std::string& name, PARAM_TYPE type) const {
  return layers->stack.FindLayer(name, type);
}

// If level 2 holds the name as a string and level 0 as an integer, FindLayer returns level 0 and
// the integer is read there.
std::optional<int> ZELLayeredConfig::GetInteger(const std::string& name) const {
  const ZELConfigLayer* layer = FindLayer(name, PARAM_INTEGER);
  return layer == nullptr ? std::nullopt : layer->GetStore().GetInteger(name);
}

std::optional<double> ZELLayeredConfig::GetDouble(const std::string& name) const {
  const ZELConfigLayer* layer = FindLayer(name, PARAM_DOUBLE);
  return layer == nullptr ? std::nullopt : layer->GetStore().GetDouble(name);
}

std::optional<std::string> ZELLayeredConfig::GetString(const std::string& name) const {
  const ZELConfigLayer* layer = FindLayer(name, PARAM_STRING);
  return layer == nullptr ? std::nullopt : layer->GetStore().GetString(name);
}

std::optional<bool> ZELLayeredConfig::GetBool(const std::string& name) const {
  const ZELConfigLayer* layer = FindLayer(name, PARAM_BOOL);
  return layer == nullptr ? std::nullopt : layer->GetStore().GetBool(name);
}

int ZELLayeredConfig::GetIntegerOr(const std::string& name, int fallback) const {
  const ZELConfigLayer* layer = FindLayer(name, PARAM_INTEGER);
  // The fallback is used here when no layer matches, and is also passed on because the store's own
  // getter takes one.
  return layer == nullptr ? fallback : layer->GetStore().GetIntegerOr(name, fallback);
}

double ZELLayeredConfig::GetDoubleOr(const std::string& name, double fallback) const {
  const ZELConfigLayer* layer = FindLayer(name, PARAM_DOUBLE);
  return layer == nullptr ? fallback : layer->GetStore().GetDoubleOr(name, fallback);
}

// The result is returned by value, so a temporary passed as fallback may end with the call.
std::string ZELLayeredConfig::GetStringOr(const std::string& name,
                                          const std::string& fallback) const {
  const ZELConfigLayer* layer = FindLayer(name, PARAM_STRING);
  return layer == nullptr ? fallback : layer->GetStore().GetStringOr(name, fallback);
}

int ZELLayeredConfig::GetIntegerValue(const std::string& name, int& out) const {
  const ZELConfigLayer* layer = FindLayer(name, PARAM_INTEGER);
  // Without a matching layer no store is called, which is why out keeps its old value.
  return layer == nullptr ? VALUE_NOT_FOUND : layer->GetStore().GetIntegerValue(name, out);
}

int ZELLayeredConfig::GetDoubleValue(const std::string& name, double& out) const {
  const ZELConfigLayer* layer = FindLayer(name, PARAM_DOUBLE);
  return layer == nullptr ? VALUE_NOT_FOUND : layer->GetStore().GetDoubleValue(name, out);
}

int ZELLayeredConfig::GetStringValue(const std::string& name, std::string& out) const {
  const ZELConfigLayer* layer = FindLayer(name, PARAM_STRING);
  return layer == nullptr ? VALUE_NOT_FOUND : layer->GetStore().GetStringValue(name, out);
}

}  // namespace zel::zellib
