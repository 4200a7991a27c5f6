// SPDX-License-Identifier: MIT
// ZELConfigLayer is one layer of a ZELLayeredConfig: a store, the name under which the program
// shows where a value came from (for a file, usually its path), and its level, 0 for the lowest
// layer. The layered configuration makes its layers and owns them; the store is the program's
// and must outlive the layer. Queries only; any number of threads may use them at once.
#pragma once

#include <cstddef>
#include <string>

#include "zelconfig.h"
#include "zellib_export.h"

namespace zel::zellib {

class ZELLIB_EXPORT ZELConfigLayer {
 public:
  ZELConfigLayer(const std::string& name, const ZELConfig& store, std::size_t level);
  // A layer keeps the address of its store: a temporary store would be gone after the call.
  ZELConfigLayer(const std::string& name, const ZELConfig&& store, std::size_t level) = delete;

  const std::string& GetName() const;
  const ZELConfig& GetStore() const;
  // 0 for the lowest layer; a higher level wins.
  std::size_t GetLevel() const;

 private:
  std::string name;
  const ZELConfig* store;
  std::size_t level;
};

}  // namespace zel::zellib
