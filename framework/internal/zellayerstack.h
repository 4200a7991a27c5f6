// SPDX-License-Identifier: MIT
// ZELLayerStack is the library's one layering engine: stores in priority order, each under a
// name, and the lookup of the highest layer whose store holds a value of a name and type.
// ZELLayeredConfig is a view of one, and ZELSettings holds one over the stores it owns. A
// layer may also tell, by a number its owner gives each name, what set a value when the
// layer's name alone does not (a file's line, a variable, an argument).
//
// The stores are the owner's and must outlive the stack. Adding a layer costs the layer and
// the moving of the layers above it, if any; a layer put on top moves nothing, and references
// to the layers stay valid while layers are only put on top. When an allocation throws in
// Insert, the layer is not added and the others stay as they were. Internal to the library;
// its queries may run from any number of threads at once, Insert alongside nothing else.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "zelconfig.h"
#include "zelconfiglayer.h"

namespace zel::zellib::internal {

class ZELLayerStack {
 public:
  // Puts store under name at level, at most GetLayerCount(); the layers from level up go one
  // level higher. sources tells, by the owner's number of a name, what set its value in this
  // layer; an empty or missing text is told as the layer's name. Returns the new layer.
  const ZELConfigLayer& Insert(std::size_t level, const std::string& name, const ZELConfig& store,
                               std::vector<std::string> sources);

  std::size_t GetLayerCount() const { return entries.size(); }
  // The layer at level, 0 the lowest; level must be below GetLayerCount().
  const ZELConfigLayer& GetLayer(std::size_t level) const { return entries[level].layer; }

  // The highest layer whose store holds a value of name of type (PARAM_BOOL: an integer value),
  // or null when none does or type is none of the four.
  const ZELConfigLayer* FindLayer(const std::string& name, PARAM_TYPE type) const;

  // What set the value numbered number in the layer at level.
  const std::string& GetSource(std::size_t level, std::size_t number) const;

 private:
  struct Entry {
    ZELConfigLayer layer;
    std::vector<std::string> sources;
  };
  std::deque<Entry> entries;  // lowest first; a deque, so that a layer put on top moves nothing
};

}  // namespace zel::zellib::internal
