// SPDX-License-Identifier: MIT
// A test-only interposer of read and fread (see read_fault.h). The standard libraries read
// files from inside their own shared objects (libstdc++ through read, libc++ through fread), so
// the interposer has to take the place of those functions in the whole process, not only in our
// objects. It never invents a result: once the file is past its first block, it puts in place
// of the file's descriptor one whose reads fail with EIO in the kernel, and then calls the real
// function. errno, the result and a FILE's error indicator are then those of a real read error.
// A file to change at its end is changed on disk, through its path, after the real read that
// met the end has returned; the reader's result is that read's.

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "read_fault.h"

namespace {

// True when fd is open on the file that the environment variable names.
bool IsOpenOn(int fd, const char* variable) {
  const char* path = std::getenv(variable);
  if (path == nullptr) {
    return false;
  }
  struct stat target {};
  struct stat open {};
  return ::stat(path, &target) == 0 && ::fstat(fd, &open) == 0 && target.st_dev == open.st_dev &&
         target.st_ino == open.st_ino;
}

// True when fd is open on the file to fail and has been read past its start.
bool PastFirstBlockOfFailingFile(int fd) {
  return IsOpenOn(fd, zel::testing::kFailReadVariable) && ::lseek(fd, 0, SEEK_CUR) > 0;
}

bool WriteAll(int fd, const std::string& text) {
  return ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

// Makes the change that read_fault.h's ChangeAtEnd asked for, once: the request is taken out
// of the environment before the file is touched.
void ChangeFileAtItsEnd() {
  const std::string path = std::getenv(zel::testing::kChangeAtEndVariable);
  const char* how = std::getenv(zel::testing::kChangeHowVariable);
  const char* text = std::getenv(zel::testing::kChangeTextVariable);
  const bool replace = how != nullptr && std::strcmp(how, zel::testing::kReplace) == 0;
  const std::string content = text != nullptr ? text : "";
  ::unsetenv(zel::testing::kChangeAtEndVariable);
  if (replace) {
    const std::string next = path + ".next";
    const int fd = ::open(next.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0 && WriteAll(fd, content) && ::close(fd) == 0) {
      ::rename(next.c_str(), path.c_str());
    }
    return;
  }
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND);
  if (fd >= 0) {
    WriteAll(fd, content);
    ::close(fd);
  }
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
  const ssize_t result = next(fd, buffer, count);
  if (result == 0 && count > 0 && IsOpenOn(fd, zel::testing::kChangeAtEndVariable)) {
    ChangeFileAtItsEnd();
  }
  return result;
}

extern "C" size_t fread(void* buffer, size_t size, size_t count, FILE* stream) {
  using Fread = size_t (*)(void*, size_t, size_t, FILE*);
  static const Fread next = Next<Fread>("fread");
  const int fd = ::fileno(stream);
  if (fd >= 0 && PastFirstBlockOfFailingFile(fd)) {
    ReplaceWithFailingDescriptor(fd);
  }
  const size_t result = next(buffer, size, count, stream);
  if (result < count && std::feof(stream) && IsOpenOn(fd, zel::testing::kChangeAtEndVariable)) {
    ChangeFileAtItsEnd();
  }
  return result;
}
