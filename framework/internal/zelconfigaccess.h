// SPDX-License-Identifier: MIT
// ZELConfigAccess lets the library's own classes work on a store's records directly: the
// configuration file reader answers its questions about a line's name with one lookup and adds
// the line's value to the record found, without looking the name up again; the listing and the
// layers read the records. Internal to the library.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "zelconfig.h"
#include "zelnameindex.h"

namespace zel::zellib::internal {

class ZELConfigAccess {
 public:
  // The record of name in store, or null when store never had the name; cursor as for
  // ZELNameIndex::FindNear, starting at 0: after a record is found, cursor - 1 is its position.
  // Valid until the next addition of a new name to store.
  static const ZELNewestEntries* Find(const ZELConfig& store, std::string_view name,
                                      std::size_t& cursor);

  // The type of the declaration of the name at position, which has one.
  static PARAM_TYPE DeclaredType(const ZELConfig& store, std::size_t position);

  // Each adds a value entry of the name at position and makes it the newest of its list and
  // of the name, as the store's own additions do.
  static void AddInteger(ZELConfig& store, std::size_t position, int value);
  static void AddDouble(ZELConfig& store, std::size_t position, double value);
  static void AddString(ZELConfig& store, std::size_t position, std::string_view value);

  // True when store has a value of name of type.
  static bool HasValue(const ZELConfig& store, const std::string& name, PARAM_TYPE type);

  // The number of names store has, and the record of the name at position, the names
  // numbered from 0 in the order they first entered the store.
  static std::size_t NameCount(const ZELConfig& store);
  static const ZELNewestEntries& EntriesAt(const ZELConfig& store, std::size_t position);
};

}  // namespace zel::zellib::internal
