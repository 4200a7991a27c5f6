// SPDX-License-Identifier: MIT
// ZELConfigAccess lets the configuration file reader work on a store's index directly: it
// answers the reader's questions about a line's name with one lookup and adds the line's value
// to the entries found, without looking the name up again. Internal to the library.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "zelconfig.h"
#include "zelnameindex.h"

namespace zel::zellib::internal {

class ZELConfigAccess {
 public:
  // The entries of name in store, or null when store never had the name; cursor as for
  // ZELNameIndex::FindNear, starting at 0. Valid until the next addition of a new name to store.
  static ZELNewestEntries* Find(ZELConfig& store, std::string_view name, std::size_t& cursor);

  // Each adds a value entry of name, whose entries Find gave, and makes it the newest of its
  // list and of entries, as the store's own additions do.
  static void AddInteger(ZELConfig& store, ZELNewestEntries& entries, const std::string& name,
                         int value);
  static void AddDouble(ZELConfig& store, ZELNewestEntries& entries, const std::string& name,
                        double value);
  static void AddString(ZELConfig& store, ZELNewestEntries& entries, const std::string& name,
                        const std::string& value);

  // The number of names store has, and the entries of the name at position, the names
  // numbered from 0 in the order they first entered the store.
  static std::size_t NameCount(const ZELConfig& store);
  static const ZELNewestEntries& EntriesAt(const ZELConfig& store, std::size_t position);
};

}  // namespace zel::zellib::internal
