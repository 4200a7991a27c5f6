// SPDX-License-Identifier: MIT
#include "zellayerstack.h"

#include <algorithm>
#include <utility>

#include "zelconfigaccess.h"

namespace zel::zellib::internal {

const ZELConfigLayer& ZELLayerStack::Insert(std::size_t level, const std::string& name,
                                            const ZELConfig& store,
                                            std::vector<std::string> sources) {
  // The layers that go up are made anew at their new levels before anything changes, so that
  // an allocation that fails leaves the stack as it was; what follows allocates nothing.
  std::vector<ZELConfigLayer> raised;
  raised.reserve(entries.size() - level);
  for (std::size_t at = level; at < entries.size(); ++at) {
    const ZELConfigLayer& layer = entries[at].layer;
    raised.emplace_back(layer.GetName(), layer.GetStore(), at + 1);
  }
  entries.push_back(Entry{ZELConfigLayer(name, store, level), std::move(sources)});
  std::rotate(entries.begin() + static_cast<std::ptrdiff_t>(level), entries.end() - 1,
              entries.end());
  for (std::size_t at = level + 1; at < entries.size(); ++at) {
    entries[at].layer = std::move(raised[at - level - 1]);
  }
  return entries[level].layer;
}

const ZELConfigLayer* ZELLayerStack::FindLayer(const std::string& name, PARAM_TYPE type) const {
  for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
    if (ZELConfigAccess::HasValue(entry->layer.GetStore(), name, type)) {
      return &entry->layer;
    }
  }
  return nullptr;
}

const std::string& ZELLayerStack::GetSource(std::size_t level, std::size_t number) const {
  const Entry& entry = entries[level];
  // A layer made before the name was numbered has no text for it.
  if (number < entry.sources.size() && !entry.sources[number].empty()) {
    return entry.sources[number];
  }
  return entry.layer.GetName();
}

}  // namespace zel::zellib::internal
