// SPDX-License-Identifier: MIT
// ZELFile ties a file path to a standard file stream: it opens and closes the file and answers
// questions about it from the operating system's status record. The status queries work on the
// path alone, open or not, and read the record afresh each time. Failures are results only:
// nothing throws and nothing is printed. Destroying an open file closes it. Only an allocation
// of the standard stream can throw; the object then stays usable, and an Open that throws
// leaves the file closed. A file object belongs to one thread at a time.
#pragma once

#include <fstream>
#include <ios>
#include <string>

#include "zellib_export.h"

namespace zel::zellib {

class ZELLIB_EXPORT ZELFile {
 public:
  // Nothing is opened or touched here; openMode is used unchanged by Open.
  ZELFile(const std::string& fileName, std::ios_base::openmode openMode);
  virtual ~ZELFile();

  ZELFile(const ZELFile&) = delete;
  ZELFile& operator=(const ZELFile&) = delete;

  virtual std::streampos Pos() = 0;
  virtual bool Seek(long offset, std::ios_base::seekdir direction) = 0;

  bool IfOpened() const;
  // False when the file is already open (it stays open) or cannot be opened. A successful
  // open starts with clear stream flags.
  bool Open();
  // False when the file was not open; true otherwise, even if closing failed.
  bool Close();

  // True when the end of the file stopped the last read, false when it stopped for another
  // reason (a read error, or a path that names a directory) or has not stopped. The end is the
  // one the reads of the open file met: bytes added to the file later, or another file put in
  // its place under the same path, do not change it.
  bool IfEndOfFile() const;

  const std::string& GetFileName() const { return fileName; }

  // True when the path names something (symbolic links are followed).
  bool IfExists() const;

  // Each copies one field of the file's status record into its argument and returns true; when
  // the status cannot be read it returns false and leaves the argument unchanged.
  bool GetDevice(unsigned long long& device) const;
  bool GetSerialNumber(unsigned long& serialNumber) const;
  bool GetMode(unsigned int& mode) const;
  bool GetLinkNumber(unsigned int& linkNumber) const;
  bool GetUserID(unsigned int& userID) const;
  bool GetGroupID(unsigned int& groupID) const;
  bool GetDevID(unsigned long long& devID) const;
  bool GetLength(long& length) const;
  bool GetLastAccess(long& lastAccess) const;
  bool GetLastModify(long& lastModify) const;
  bool GetLastStatus(long& lastStatus) const;
  bool GetBlockSize(long& blockSize) const;
  bool GetBlockNumber(long& blockNumber) const;

 protected:
  std::fstream& Stream() { return stream; }
  // True when neither the bad nor the fail flag of the stream is set.
  bool IfStreamGood() const { return !stream.fail(); }

 private:
  template <class Out, class Field>
  ZELLIB_NO_EXPORT bool GetStatus(Out& out, Field field) const;

  const std::string fileName;
  const std::ios_base::openmode openMode;
  std::fstream stream;
};

}  // namespace zel::zellib
