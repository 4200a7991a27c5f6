// SPDX-License-Identifier: MIT
// ZELReadErrorWatch watches one read of a standard stream, from its construction to its
// destruction, so that a read error shows as one on every standard library: libstdc++ sets the
// stream's bad flag when the system fails a read, libc++ takes the failure for the end of the
// file. There a read that stopped at the end of the file while the system reported an error
// gets the bad flag as well; a clean end keeps the end-of-file flag alone. Internal to the
// library. A watch lives on the stack of the one read it watches, in the thread that reads; it
// allocates nothing.
#pragma once

#include <ios>

namespace zel::zellib::internal {

class ZELReadErrorWatch {
 public:
  // Clears the system's error number for the read; the caller's value comes back afterwards
  // unless the read set one.
  explicit ZELReadErrorWatch(std::ios& stream);
  ~ZELReadErrorWatch();

  ZELReadErrorWatch(const ZELReadErrorWatch&) = delete;
  ZELReadErrorWatch& operator=(const ZELReadErrorWatch&) = delete;

 private:
  std::ios& stream;
  const int savedError;
};

}  // namespace zel::zellib::internal
