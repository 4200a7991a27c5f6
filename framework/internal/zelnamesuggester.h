// SPDX-License-Identifier: MIT
// ZELNameSuggester finds, for a name that a file sets but no store declares, the declared name
// it was most likely meant to be: the one the fewest edits away, counting an inserted, removed
// or changed byte and a swap of two neighbouring bytes as one edit each (the optimal string
// alignment distance); at most two edits, and fewer than the name has bytes; of names as
// close, the one at the lowest position. Internal to the library.
//
// A name within two edits of another becomes the same text as it when at most two bytes are
// deleted from each (an insertion is a deletion on the other side; a change or a swap is one
// deletion on each side). So the suggester keeps, for each declared name of up to
// kIndexedLength bytes, the keyed hashes of the texts made by deleting up to two of its bytes,
// and measures the distance to only those names that share one with the mistyped name: a few
// per name, however many are declared. The few longer declared names are measured directly,
// those whose length is within two of the mistyped name's.
//
// It keeps views of the names it is given, which must outlive it. Queries only read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace zel::zellib::internal {

class ZELNameSuggester {
 public:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  // The longest declared name that goes into the index of deletions, in bytes: a name of n
  // bytes has about n * n / 2 texts with two bytes deleted.
  static constexpr std::size_t kIndexedLength = 32;

  // names by position; an empty view is a position that is not a candidate (an empty name
  // never is: it is as many edits away as the mistyped name has bytes).
  explicit ZELNameSuggester(std::vector<std::string_view> names);

  // The position of the name to suggest for name, or kNone.
  std::size_t Suggest(std::string_view name) const;

  // The optimal string alignment distance of a and b when it is at most limit, else limit + 1.
  static std::size_t BoundedDistance(std::string_view a, std::string_view b, std::size_t limit);

 private:
  struct Entry {
    std::uint32_t tag;       // the keyed hash of a text made by deleting bytes of the name
    std::uint32_t position;  // of the name: a store numbers its names in 32 bits
    bool operator<(const Entry& other) const {
      return tag != other.tag ? tag < other.tag : position < other.position;
    }
    bool operator==(const Entry& other) const {
      return tag == other.tag && position == other.position;
    }
  };

  std::vector<std::string_view> names;
  std::vector<Entry> index;  // sorted
  // By the leading bits of a tag: where its entries start in index, and one past the last.
  std::vector<std::uint32_t> bucketStarts;
  int bucketShift = 32;
  std::vector<std::uint32_t> longNames;  // positions, sorted by the name's length
};

}  // namespace zel::zellib::internal
