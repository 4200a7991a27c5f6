// SPDX-License-Identifier: MIT
// ZELNoDestructor holds a process-wide object that is built on first use and never destroyed,
// so that it stays valid in every static destructor of the program, whatever their order. It
// is meant to be a function-local static. The object lives inside it: one that allocates
// nothing itself (a short string) leaves nothing on the heap. Internal to the library. Built
// once, by the first thread that uses it, as function-local statics are; when T's constructor
// throws, nothing is built and the next use tries again.
#pragma once

#include <utility>

namespace zel::zellib::internal {

template <class T>
class ZELNoDestructor {
 public:
  template <class... Args>
  explicit ZELNoDestructor(Args&&... args) : object(std::forward<Args>(args)...) {}
  // T's destructor is never run. Written out, since a defaulted one would be deleted.
  ~ZELNoDestructor() {}  // NOLINT(modernize-use-equals-default)

  ZELNoDestructor(const ZELNoDestructor&) = delete;
  ZELNoDestructor& operator=(const ZELNoDestructor&) = delete;

  const T& Get() const { return object; }

 private:
  union {
    T object;
  };
};

}  // namespace zel::zellib::internal
