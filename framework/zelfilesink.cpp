// SPDX-License-Identifier: MIT
#include "zelfilesink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "zelmodule.h"

namespace zel::zellib {

namespace {

constexpr int kNoFile = -1;

// A sink looks whether its path still names its file before every this many lines: a look
// costs a system call, about as much as the write of a line, and reading a clock at each line
// would cost more than the look.
constexpr unsigned kLinesBetweenLooks = 256;

// Every file of the sink is written at its end, whoever else writes it.
constexpr int kAppendFlags = O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC;

// Opens path with flags, created with the usual permissions (less the umask) when missing.
// Returns the descriptor, or kNoFile with errno set.
int OpenRetrying(const std::string& path, int flags) {
  int fd = kNoFile;
  do {
    fd = ::open(path.c_str(), flags, 0666);
  } while (fd == kNoFile && errno == EINTR);
  return fd;
}

// Writes size bytes of data to fd, going on after an interrupted or partial write. Returns 0, or
// the error number of the write that failed; written tells how many bytes reached the file.
int WriteAll(int fd, const char* data, std::uint64_t size, std::uint64_t& written) {
  written = 0;
  while (written < size) {
    const ssize_t done = ::write(fd, data + written, size - written);
    if (done < 0) {
      if (errno == EINTR) {
        continue;
      }
      return errno;
    }
    written += static_cast<std::uint64_t>(done);
  }
  return 0;
}

// Renames from to to. Returns 0, also when from is missing (removed by someone else), or the
// error number.
int RenameIfThere(const std::string& from, const std::string& to) {
  if (std::rename(from.c_str(), to.c_str()) != 0 && errno != ENOENT) {
    return errno;
  }
  return 0;
}

std::string Numbered(const std::string& path, int number) {
  return path + '.' + std::to_string(number);
}

// The working directory. Returns 0, or the error number.
int WorkingDirectory(std::string& directory) {
  std::string buffer(256, '\0');
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) {
      return errno;
    }
    buffer.resize(buffer.size() * 2);
  }
  buffer.resize(std::strlen(buffer.c_str()));
  directory.swap(buffer);
  return 0;
}

// path made absolute from the working directory of now, so that a later change of the working
// directory moves neither the file nor its rotation. An empty path stays empty, for open to
// refuse. Returns 0, or the error number.
int Absolute(const std::string& path, std::string& absolute) {
  if (path.empty() || path.front() == '/') {
    absolute = path;
    return 0;
  }
  std::string directory;
  const int error = WorkingDirectory(directory);
  if (error != 0) {
    return error;
  }
  if (directory.back() != '/') {
    directory += '/';
  }
  absolute = directory + path;
  return 0;
}

bool SameFile(const struct stat& one, const struct stat& other) {
  return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// An open file of the sink and what the sink needs to know of it.
struct LogFile {
  int fd = kNoFile;
  struct stat status {};  // of the open file, when it was opened
  // The path itself names this regular file, not a link to it, a device or a pipe: only such a
  // path is ever renamed.
  bool rotatable = false;

  bool IsRegular() const { return S_ISREG(status.st_mode); }
};

// Opens path with flags into file. Returns 0, or the error number, leaving nothing open.
int OpenLogFile(const std::string& path, int flags, LogFile& file) {
  const int fd = OpenRetrying(path, flags);
  if (fd == kNoFile) {
    return errno;
  }
  struct stat opened {};
  if (::fstat(fd, &opened) != 0) {
    const int error = errno;
    ::close(fd);
    return error;
  }
  struct stat named {};
  file.fd = fd;
  file.status = opened;
  file.rotatable = S_ISREG(opened.st_mode) && ::lstat(path.c_str(), &named) == 0 &&
                   S_ISREG(named.st_mode) && SameFile(opened, named);
  return 0;
}

// Makes the file that a rotation puts in place, under the name fresh; a file left there by a
// rotation that was cut short is replaced. Returns 0, or the error number.
int CreateFresh(const std::string& fresh, LogFile& file) {
  constexpr int kFlags = kAppendFlags | O_EXCL;
  int error = OpenLogFile(fresh, kFlags, file);
  if (error == EEXIST && ::unlink(fresh.c_str()) == 0) {
    error = OpenLogFile(fresh, kFlags, file);
  }
  return error;
}

// The new file of a rotation until it takes its place: closed and removed when the guard goes,
// also when an allocation throws on the way, unless Keep was called.
class FreshFileGuard {
 public:
  FreshFileGuard(const std::string& name, const LogFile& file) : name(name), file(file) {}
  ~FreshFileGuard() {
    if (!kept) {
      ::close(file.fd);
      ::unlink(name.c_str());
    }
  }
  FreshFileGuard(const FreshFileGuard&) = delete;
  FreshFileGuard& operator=(const FreshFileGuard&) = delete;

  void Keep() { kept = true; }

 private:
  const std::string& name;
  const LogFile& file;
  bool kept = false;
};

}  // namespace

struct ZELFileSink::State {
  // Opens path and takes it in place of the file it had, which it keeps when that fails. A
  // limit of 0 turns rotation off.
  int OpenFile(const std::string& newPath, ZEL_FILE_SINK_MODE mode, std::uint64_t newLimit,
               int newKept) {
    if (mode != FILE_SINK_APPEND && mode != FILE_SINK_TRUNCATE) {
      return EINVAL;
    }
    // Made before anything changes: an allocation that fails then leaves everything as it was.
    std::string absolute;
    const int resolved = Absolute(newPath, absolute);
    if (resolved != 0) {
      return resolved;
    }
    LogFile opened;
    const int error =
        OpenLogFile(absolute, mode == FILE_SINK_TRUNCATE ? kAppendFlags | O_TRUNC : kAppendFlags,
                    opened);
    if (error != 0) {
      return error;
    }
    const std::lock_guard<std::mutex> held(lock);
    path.swap(absolute);
    limit = newLimit;
    kept = newKept;
    lastError = 0;
    Replace(opened);
    return 0;
  }

  // Takes newFile in place of the file the sink had, with the bytes it holds already.
  void Replace(const LogFile& newFile) {
    CloseFile();
    file = newFile;
    size = file.IsRegular() ? static_cast<std::uint64_t>(file.status.st_size) : 0;
    partial = false;
    linesSinceLook = 0;
  }

  void CloseFile() {
    if (file.fd != kNoFile) {
      ::close(file.fd);
      file.fd = kNoFile;
    }
  }

  void WriteLine(const std::string& line) {
    if (LookIsDue()) {
      FollowPath();
    }
    if (MustRotate(line.size())) {
      // Never rotate a file that the path does not name any more.
      FollowPath();
      if (MustRotate(line.size())) {
        Rotate();
      }
    }
    if (!EndFragment()) {
      return;
    }
    std::uint64_t written = 0;
    const int error = WriteAll(file.fd, line.data(), line.size(), written);
    size += written;
    if (error != 0) {
      lastError = error;
      partial = written != 0 && line[written - 1] != '\n';
    }
  }

  // Whether to look at the path again before this line. Only a regular file can be replaced
  // under its path in a way that matters.
  bool LookIsDue() {
    if (!file.IsRegular()) {
      return false;
    }
    ++linesSinceLook;
    return linesSinceLook >= kLinesBetweenLooks;
  }

  // Reopens the path when it no longer names the open file: another sink or program rotated
  // the file away, or removed it. Lines written since the last look went into the renamed file,
  // or, when the file lost its last name, are lost: that is kept as ENOENT. A reopening that
  // fails keeps the open file and its error.
  void FollowPath() {
    linesSinceLook = 0;
    struct stat named {};
    if (::stat(path.c_str(), &named) == 0 && SameFile(named, file.status)) {
      return;
    }
    struct stat opened {};
    if (::fstat(file.fd, &opened) == 0 && opened.st_nlink == 0) {
      lastError = ENOENT;
    }
    LogFile reopened;
    const int error = OpenLogFile(path, kAppendFlags, reopened);
    if (error != 0) {
      lastError = error;
      return;
    }
    Replace(reopened);
  }

  bool MustRotate(std::uint64_t lineSize) const {
    return limit != 0 && file.rotatable && size != 0 && size + lineSize > limit;
  }

  // Moves the earlier files one number up and the file to path.1, and puts a new file at path.
  // The new file is made first, so a rotation that cannot make it (too many files open, a full
  // disk) moves no file. A rotation that fails leaves the file at path, keeps the error and
  // is tried again at the next line.
  void Rotate() {
    const std::string fresh = path + ".new";
    LogFile next;
    int error = CreateFresh(fresh, next);
    if (error != 0) {
      lastError = error;
      return;
    }
    FreshFileGuard guard(fresh, next);
    error = MoveAside(fresh);
    if (error != 0) {
      lastError = error;
      return;
    }
    guard.Keep();
    Replace(next);
  }

  // Shifts the earlier files, moves the file to path.1 and fresh to path. A rename that fails
  // stops there, the file keeping or getting back its name, and no file replaced but the
  // oldest kept one. Returns 0, or the error number.
  int MoveAside(const std::string& fresh) const {
    int error = ShiftEarlierFiles();
    if (error != 0) {
      return error;
    }
    const std::string first = Numbered(path, 1);
    error = RenameIfThere(path, first);
    if (error != 0) {
      return error;
    }
    if (std::rename(fresh.c_str(), path.c_str()) != 0) {
      error = errno;
      RenameIfThere(first, path);
    }
    return error;
  }

  // Moves path.1 up to path.n one number up, where path.1 to path.n is the unbroken run of
  // earlier files; path.kept, the oldest kept, is replaced. Only files that exist are renamed.
  int ShiftEarlierFiles() const {
    for (int number = std::min(CountEarlierFiles(), kept - 1); number >= 1; --number) {
      const int error = RenameIfThere(Numbered(path, number), Numbered(path, number + 1));
      if (error != 0) {
        return error;
      }
    }
    return 0;
  }

  // How many of path.1, path.2, ... exist without a gap, at most kept.
  int CountEarlierFiles() const {
    int count = 0;
    struct stat status {};
    while (count < kept && ::lstat(Numbered(path, count + 1).c_str(), &status) == 0) {
      ++count;
    }
    return count;
  }

  // Ends with a line feed the part of a line that a failed write left in the file, so that the
  // next line starts on a line of its own. Returns false, keeping the error, when the line feed
  // cannot be written either; the line is then not written.
  bool EndFragment() {
    if (!partial) {
      return true;
    }
    std::uint64_t written = 0;
    const int error = WriteAll(file.fd, "\n", 1, written);
    size += written;
    if (error != 0) {
      lastError = error;
      return false;
    }
    partial = false;
    return true;
  }

  std::mutex lock;   // held by every operation, and while one line is written
  std::string path;  // absolute
  LogFile file;
  std::uint64_t limit = 0;  // 0: no rotation
  int kept = 0;
  std::uint64_t size = 0;
  int lastError = 0;
  bool partial = false;  // a failed write left the file inside a line
  unsigned linesSinceLook = 0;
};

ZELFileSink::ZELFileSink() : state(std::make_unique<State>()) {}

ZELFileSink::~ZELFileSink() { state->CloseFile(); }

int ZELFileSink::Open(const std::string& path, ZEL_FILE_SINK_MODE mode) {
  return state->OpenFile(path, mode, 0, 0);
}

int ZELFileSink::OpenRotating(const std::string& path, ZEL_FILE_SINK_MODE mode,
                              std::uint64_t maxBytes, int filesKept) {
  if (maxBytes == 0 || filesKept < 1 || filesKept > FILE_SINK_MAX_FILES_KEPT) {
    return EINVAL;
  }
  return state->OpenFile(path, mode, maxBytes, filesKept);
}

void ZELFileSink::Close() {
  const std::lock_guard<std::mutex> held(state->lock);
  state->CloseFile();
}

bool ZELFileSink::IfOpened() const {
  const std::lock_guard<std::mutex> held(state->lock);
  return state->file.fd != kNoFile;
}

int ZELFileSink::GetLastError() const {
  const std::lock_guard<std::mutex> held(state->lock);
  return state->lastError;
}

void ZELFileSink::Write(const ZELMessage& message) {
  {
    const std::lock_guard<std::mutex> held(state->lock);
    if (state->file.fd != kNoFile) {
      state->WriteLine(message.line);
      return;
    }
  }
  // Outside the lock: an override of PutMessage may raise a message that comes back here.
  message.root.PutMessage(message.line);
}

}  // namespace zel::zellib
