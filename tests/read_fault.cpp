// SPDX-License-Identifier: MIT
// A test-only interposer of read and fread (see read_fault.h). The standard libraries read
// files from inside their own shared objects (libstdc++ through read, libc++ through fread), so
// the interposer has to take the place of those functions in the whole process, not only in our
// objects. It never invents a result: once the file is past its first block, it puts in place
// of the file's descriptor one whose reads fail with EIO in the kernel, and then calls the real
// function. errno, the result and a FILE's error indicator are then those of a real read error.

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "read_fault.h"

namespace {

// True when fd is open on the file to fail and has been read past its start.
bool PastFirstBlockOfFailingFile(int fd) {
  const char* path = std::getenv(zel::testing::kFailReadVariable);
  if (path == nullptr) {
    return false;
  }
  struct stat target {};
  struct stat open {};
  if (::stat(path, &target) != 0 || ::fstat(fd, &open) != 0 || target.st_dev != open.st_dev ||
      target.st_ino != open.st_ino) {
    return false;
  }
  return ::lseek(fd, 0, SEEK_CUR) > 0;
}

// Puts in place of fd the master side of a pseudo-terminal whose other side is closed: reading
// it fails with EIO.
void ReplaceWithFailingDescriptor(int fd) {
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0) {
    return;
  }
  if (::grantpt(master) == 0 && ::unlockpt(master) == 0) {
    const int other = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    if (other >= 0) {
      ::close(other);
      ::dup2(master, fd);
    }
  }
  ::close(master);
}

template <class Function>
Function Next(const char* name) {
  return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" ssize_t read(int fd, void* buffer, size_t count) {
  using Read = ssize_t (*)(int, void*, size_t);
  static const Read next = Next<Read>("read");
  if (PastFirstBlockOfFailingFile(fd)) {
    ReplaceWithFailingDescriptor(fd);
  }
  return next(fd, buffer, count);
}

extern "C" size_t fread(void* buffer, size_t size, size_t count, FILE* stream) {
  using Fread = size_t (*)(void*, size_t, size_t, FILE*);
  static const Fread next = Next<Fread>("fread");
  const int fd = ::fileno(stream);
  if (fd >= 0 && PastFirstBlockOfFailingFile(fd)) {
    ReplaceWithFailingDescriptor(fd);
  }
  return next(buffer, size, count, stream);
}
