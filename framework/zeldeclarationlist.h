// SPDX-License-Identifier: MIT
// ZELDeclarationList walks the declarations of a store, each with the newest value of its
// declared type, without copying anything of the store:
//   for (const ZELDeclaredParameter& parameter : ZELDeclarationList(config)) { ... }
// The declarations come in the order the names first entered the store: the order of
// declaration, as long as a name is declared before a value of it is added (the reader adds
// values of declared names only). The list and its iterators refer to the store, which must
// outlive them, and own nothing. Walking is allowed from any number of threads while nobody
// changes the store; a walk lists the names the store had when its iterator was made, so
// declaring more during a walk is safe and lists none of them. Nothing here allocates or throws.
#pragma once

#include <cstddef>
#include <iterator>

#include "zelconfig.h"
#include "zeldeclaredparameter.h"
#include "zellib_export.h"

namespace zel::zellib {

class ZELLIB_EXPORT ZELDeclarationList {
 public:
  // An input iterator over the declarations; it hands out each one as a view by value.
  class ZELLIB_EXPORT Iterator {
   public:
    // The names of these types and of begin and end are those the standard library and the
    // range for statement look for.
    // NOLINTBEGIN(readability-identifier-naming)
    using iterator_category = std::input_iterator_tag;
    using value_type = ZELDeclaredParameter;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = ZELDeclaredParameter;
    // NOLINTEND(readability-identifier-naming)

    // The declaration here with the newest value of its declared type; not at the end.
    ZELDeclaredParameter operator*() const;
    // On to the next declaration, or the end.
    Iterator& operator++();

    bool operator==(const Iterator& other) const;
    bool operator!=(const Iterator& other) const;

   private:
    friend class ZELDeclarationList;
    // At the first declared name from position on, or at the end.
    Iterator(const ZELConfig& store, std::size_t position);
    void SkipUndeclared();
    bool IfAtEnd() const;

    const ZELConfig* store;
    std::size_t position;  // of the name in the order names entered the store
    std::size_t end;       // the number of names the store had when the iterator was made
  };

  explicit ZELDeclarationList(const ZELConfig& store);
  // The list keeps the address of the store: a temporary store would be gone before the walk.
  explicit ZELDeclarationList(const ZELConfig&& store) = delete;

  // NOLINTBEGIN(readability-identifier-naming)
  Iterator begin() const;
  Iterator end() const;
  // NOLINTEND(readability-identifier-naming)

 private:
  const ZELConfig* store;
};

}  // namespace zel::zellib
