// SPDX-License-Identifier: MIT
// ZELReadErrorWatch watches one read of a standard stream, from its construction to its
// destruction, so that a read error shows as one on every standard library: libstdc++ sets the
// stream's bad flag when the system fails a read, libc++ takes the failure for the end of the
// file. There a read that stopped at the end of the file while the system reported an error
// gets the bad flag as well; a clean end keeps the end-of-file flag alone. The system's error
// number of a failed read is kept for the thread that read (LastError), because the stream
// keeps only its flags and errno is soon overwritten by later calls. Internal to the library. A
// watch lives on the stack of the one read it watches, in the thread that reads; it allocates
// nothing.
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

  // The system's error number of the last watched read in this thread that failed with one, or
  // 0 when none did since ClearLastError.
  static int LastError();
  static void ClearLastError();

 private:
  std::ios& stream;
  const int savedError;
};

}  // namespace zel::zellib::internal
