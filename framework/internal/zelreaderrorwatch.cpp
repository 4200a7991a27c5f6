// SPDX-License-Identifier: MIT
#include "zelreaderrorwatch.h"

#include <cerrno>

namespace zel::zellib::internal {

ZELReadErrorWatch::ZELReadErrorWatch(std::ios& stream) : stream(stream), savedError(errno) {
  errno = 0;
}

namespace {

// libstdc++ sets the bad flag itself when the system fails a read, so there the error number,
// which a successful call may also have set, is not consulted.
#if defined(_LIBCPP_VERSION)
constexpr bool kReadErrorLooksLikeTheEnd = true;
#else
constexpr bool kReadErrorLooksLikeTheEnd = false;
#endif

// Written only when a read fails, so that reading costs nothing more.
thread_local int lastError = 0;

}  // namespace

// The end of a file is a read that delivers nothing and reports no error; a failed read reports
// its error number. So the stream's end-of-file flag with an error number set is a read error.
ZELReadErrorWatch::~ZELReadErrorWatch() {
  if (kReadErrorLooksLikeTheEnd && errno != 0 && stream.eof() && !stream.bad()) {
    stream.setstate(std::ios_base::badbit);
  }
  if (errno != 0 && stream.bad()) {
    lastError = errno;
  }
  if (errno == 0) {
    errno = savedError;
  }
}

int ZELReadErrorWatch::LastError() { return lastError; }

void ZELReadErrorWatch::ClearLastError() { lastError = 0; }

}  // namespace zel::zellib::internal
