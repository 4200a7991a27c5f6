// SPDX-License-Identifier: MIT
#include "zeldeclarationlist.h"

#include "zelconfigaccess.h"
#include "zelnameindex.h"

namespace zel::zellib {

using internal::ZELConfigAccess;
using internal::ZELNewestEntries;

namespace {

// The newest value entry of a declared name of the declared type, or null.
const ZELAbsParameter* DeclaredTypeValue(const ZELNewestEntries& entries) {
  const PARAM_TYPE type = entries.parameter->type;
  if (type == PARAM_INTEGER || type == PARAM_BOOL) {
    return entries.integerParameter;
  }
  if (type == PARAM_DOUBLE) {
    return entries.doubleParameter;
  }
  if (type == PARAM_STRING) {
    return entries.stringParameter;
  }
  return nullptr;
}

}  // namespace

ZELDeclarationList::Iterator::Iterator(const ZELConfig& store, std::size_t position)
    : store(&store), position(position), end(ZELConfigAccess::NameCount(store)) {
  SkipUndeclared();
}

void ZELDeclarationList::Iterator::SkipUndeclared() {
  while (position < end && ZELConfigAccess::EntriesAt(*store, position).parameter == nullptr) {
    ++position;
  }
}

bool ZELDeclarationList::Iterator::IfAtEnd() const { return position >= end; }

ZELDeclaredParameter ZELDeclarationList::Iterator::operator*() const {
  const ZELNewestEntries& entries = ZELConfigAccess::EntriesAt(*store, position);
  return {*entries.parameter, DeclaredTypeValue(entries), ZELDeclaredParameter::Listed{}};
}

ZELDeclarationList::Iterator& ZELDeclarationList::Iterator::operator++() {
  ++position;
  SkipUndeclared();
  return *this;
}

// Iterators at the end are equal whenever they were made, so that a walk ends even when the
// store grew between its begin and its end.
bool ZELDeclarationList::Iterator::operator==(const Iterator& other) const {
  if (IfAtEnd() || other.IfAtEnd()) {
    return IfAtEnd() && other.IfAtEnd();
  }
  return store == other.store && position == other.position;
}

bool ZELDeclarationList::Iterator::operator!=(const Iterator& other) const {
  return !(*this == other);
}

ZELDeclarationList::ZELDeclarationList(const ZELConfig& store) : store(&store) {}

ZELDeclarationList::Iterator ZELDeclarationList::begin() const { return {*store, 0}; }

ZELDeclarationList::Iterator ZELDeclarationList::end() const {
  return {*store, ZELConfigAccess::NameCount(*store)};
}

}  // namespace zel::zellib
