// SPDX-License-Identifier: MIT
#include "zelfile.h"

namespace zel::zellib {

ZELFile::ZELFile(const std::string& fileName, std::ios_base::openmode openMode)
    : fileName(fileName), openMode(openMode) {}

ZELFile::~ZELFile() {
  if (IfOpened()) {
    Close();
  }
}

bool ZELFile::IfOpened() const { return stream.is_open(); }

bool ZELFile::Open() {
  if (IfOpened()) {
    return false;
  }
  // Every open starts from a fresh stream. A file buffer can keep state from its last file:
  // libc++ keeps its read mode when closing a file whose position cannot be restored, and a
  // later file then reads through a buffer it never set up.
  stream = std::fstream();
  std::filebuf* opened = nullptr;
  try {
    opened = stream.rdbuf()->open(fileName, openMode);
  } catch (...) {
    // The buffer may take its memory after it opened the file: when that allocation throws,
    // the file is closed again, so that the object stays closed and can be opened later.
    stream.rdbuf()->close();
    throw;
  }
  if (opened != nullptr) {
    stream.clear();
  } else {
    stream.setstate(std::ios_base::failbit);
  }
  return IfStreamGood();
}

bool ZELFile::Close() {
  if (!IfOpened()) {
    return false;
  }
  if (stream.rdbuf()->close() == nullptr) {
    stream.setstate(std::ios_base::failbit);
  }
  return true;
}

bool ZELFile::IfEndOfFile() const {
  return stream.eof() && !stream.bad() && !StoppedBeforeTheEnd();
}

// Standard libraries differ in what a failing read leaves on the stream: libstdc++ sets the bad
// flag, libc++ takes it for the end of the file. Where the file's status tells, the place the
// read stopped decides: a directory has no end to reach, and a regular file ends at its size.
bool ZELFile::StoppedBeforeTheEnd() const {
  struct stat status {};
  if (::stat(fileName.c_str(), &status) != 0) {
    return false;
  }
  if (S_ISDIR(status.st_mode)) {
    return true;
  }
  if (!S_ISREG(status.st_mode)) {
    return false;  // pipes and devices have no size to compare with
  }
  // A regular file always knows its position; one that cannot tell it did not end cleanly.
  const std::streamoff stop = stream.rdbuf()->pubseekoff(0, std::ios_base::cur, std::ios_base::in);
  return stop < 0 || stop < status.st_size;
}

template <class Out, class Field>
bool ZELFile::GetStatus(Out& out, Field field) const {
  struct stat status {};
  if (::stat(fileName.c_str(), &status) != 0) {
    return false;
  }
  out = static_cast<Out>(field(status));
  return true;
}

bool ZELFile::IfExists() const {
  struct stat status {};
  return ::stat(fileName.c_str(), &status) == 0;
}

bool ZELFile::GetDevice(unsigned long long& device) const {
  return GetStatus(device, [](const struct stat& s) { return s.st_dev; });
}

bool ZELFile::GetSerialNumber(unsigned long& serialNumber) const {
  return GetStatus(serialNumber, [](const struct stat& s) { return s.st_ino; });
}

bool ZELFile::GetMode(unsigned int& mode) const {
  return GetStatus(mode, [](const struct stat& s) { return s.st_mode; });
}

bool ZELFile::GetLinkNumber(unsigned int& linkNumber) const {
  return GetStatus(linkNumber, [](const struct stat& s) { return s.st_nlink; });
}

bool ZELFile::GetUserID(unsigned int& userID) const {
  return GetStatus(userID, [](const struct stat& s) { return s.st_uid; });
}

bool ZELFile::GetGroupID(unsigned int& groupID) const {
  return GetStatus(groupID, [](const struct stat& s) { return s.st_gid; });
}

bool ZELFile::GetDevID(unsigned long long& devID) const {
  return GetStatus(devID, [](const struct stat& s) { return s.st_rdev; });
}

bool ZELFile::GetLength(long& length) const {
  return GetStatus(length, [](const struct stat& s) { return s.st_size; });
}

bool ZELFile::GetLastAccess(long& lastAccess) const {
  return GetStatus(lastAccess, [](const struct stat& s) { return s.st_atime; });
}

bool ZELFile::GetLastModify(long& lastModify) const {
  return GetStatus(lastModify, [](const struct stat& s) { return s.st_mtime; });
}

bool ZELFile::GetLastStatus(long& lastStatus) const {
  return GetStatus(lastStatus, [](const struct stat& s) { return s.st_ctime; });
}

bool ZELFile::GetBlockSize(long& blockSize) const {
  return GetStatus(blockSize, [](const struct stat& s) { return s.st_blksize; });
}

bool ZELFile::GetBlockNumber(long& blockNumber) const {
  return GetStatus(blockNumber, [](const struct stat& s) { return s.st_blocks; });
}

}  // namespace zel::zellib
