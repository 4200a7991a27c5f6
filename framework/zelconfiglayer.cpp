// SPDX-License-Identifier: MIT
#include "zelconfiglayer.h"

namespace zel::zellib {

// Copies the name but only points at the store, so entries added later show through GetStore.
ZELConfigLayer::ZELConfigLayer(const std::string& name, const ZELConfig& store, std::size_t level)
    : name(name), store(&store), level(level) {}

// The reference lasts no longer than this layer.
const std::string& ZELConfigLayer::GetName() const { return name; }

const ZELConfig& ZELConfigLayer::GetStore() const { return *store; }

std::size_t ZELConfigLayer::GetLevel() const { return level; }

}  // namespace zel::zellib
