// SPDX-License-Identifier: MIT
#include "zelfile.h"

#include <sys/stat.h>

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
#if !defined(__GLIBCXX__)
  // A file buffer can keep state from its last file: libc++'s keeps its read mode when closing
  // a file whose position cannot be restored, and a later file then reads through a buffer it
  // never set up. So every open starts from a fresh stream, except with libstdc++, whose close
  // leaves the buffer as new: there a fresh stream would only cost its construction.
  stream = std::fstream();
#endif
  std::filebuf* opened = nullptr;
  try {
    opened = stream.rdbuf()->open(fileName, openMode);
  } catch (...) {
    // The buffer may take its memory after it opened the file: when that allocation throws,
    // the file is closed again, so that the object stays closed and can be opened later.
    stream.rdbuf()->close();
    throw;
  }
  // The flags of an earlier file's reads go either way: a failed open has the fail flag alone.
  stream.clear(opened != nullptr ? std::ios_base::goodbit : std::ios_base::failbit);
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

// A failed read sets the bad flag (ZELIFile and ZELIStrFile watch their reads so that it does
// on every standard library); the end-of-file flag alone is the end the reads met.
bool ZELFile::IfEndOfFile() const { return stream.eof() && !stream.bad(); }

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
