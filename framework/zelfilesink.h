// SPDX-License-Identifier: MIT
// ZELFileSink writes every line, of every kind, to a file that it opens and owns, byte for byte
// as the root would print it, each line with one write to the file. The sink may be made and
// given to a root before the file is opened: until Open succeeds, and after Close, it hands
// each line to its root's PutMessage, as a root without a sink does, so no line is lost when
// the log cannot be opened. Open may be called again at any time, also while messages are
// written, to switch to another file.
// The path is resolved when it is opened: a relative one from the working directory of then, so
// that a later change of the working directory moves neither the log nor its rotation.
// Rotation, when opened with OpenRotating: a line that would take the file past its size limit
// first moves the file aside (path.1; path.1 becomes path.2 and so on, the oldest beyond the
// number kept being replaced), and then starts the file afresh, so each line lies whole in one
// file. A line longer than the limit fills a file of its own. Only the run of earlier files
// without a gap (path.1, path.2, ... up to the first missing one) is shifted. The new file is
// made first, as path.new (a file left there by a rotation cut short is replaced), so that a
// rotation that cannot make it (too many open files, a full disk) moves no file. A rotation that fails, at making the new file or at a rename,
// replaces no file but the oldest kept one: the line goes into the current file, which keeps
// its name and grows past the limit, the error is kept for GetLastError, and the next line
// tries again.
// Rotation is off, whatever OpenRotating was given, for a path that does not itself name a
// regular file (a device such as /dev/null, a pipe, a symbolic link, also one to a regular
// file): such a path is never renamed, removed or replaced, and the sink writes to it as Open
// would. To rotate a log, name the file itself.
// Failures are results only: nothing is thrown of the sink's own and nothing is printed. Write
// errors of the file are kept for GetLastError; the line is then lost. A write that fails part
// way (a full disk, the file size limit) leaves the start of its line in the file; the sink
// ends it with a line feed before the next line, which so starts on a line of its own.
// Threads: every operation may be called from any number of threads at once; a mutex of the sink
// keeps each line whole and each rotation between two lines. The file is written with the
// system's write call, so each line is in the file, though not necessarily on the disk, when
// Write returns. Several sinks, or processes, writing one path take turns per line in append
// mode, but only one of them may rotate it. Every 256 lines a sink writing a regular file
// looks whether its path still names that file; when another sink or program has rotated or
// removed it, the sink reopens the path. Lines written in between go to the rotated file; if that file was removed meanwhile,
// they are lost and GetLastError tells ENOENT.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "zellib_export.h"
#include "zelmessagesink.h"

namespace zel::zellib {

// What Open does to a file that exists already.
enum ZEL_FILE_SINK_MODE : std::int32_t {
  FILE_SINK_APPEND = 0,    // keeps its content and writes after it
  FILE_SINK_TRUNCATE = 1,  // empties it first
};

// The most earlier files that OpenRotating keeps. Named as the enumerators it stands beside.
inline constexpr int FILE_SINK_MAX_FILES_KEPT = 1000;  // NOLINT(readability-identifier-naming)

class ZELLIB_EXPORT ZELFileSink : public ZELMessageSink {
 public:
  // No file is opened yet.
  ZELFileSink();
  // Closes the file.
  ~ZELFileSink() override;

  // Opens path for writing, created when missing, and closes the file the sink had, if any.
  // Returns 0, or the system's error number (errno) of the failure: EINVAL for a mode outside
  // ZEL_FILE_SINK_MODE. On failure the sink keeps the file it had, open or not.
  int Open(const std::string& path, ZEL_FILE_SINK_MODE mode);
  // The same, with rotation at maxBytes, keeping filesKept earlier files (path.1 to
  // path.filesKept). EINVAL, changing nothing, unless maxBytes is at least 1 and filesKept
  // from 1 to FILE_SINK_MAX_FILES_KEPT.
  int OpenRotating(const std::string& path, ZEL_FILE_SINK_MODE mode, std::uint64_t maxBytes,
                   int filesKept);
  // Closes the file; later lines go to the root's PutMessage until the next Open.
  void Close();
  bool IfOpened() const;

  // The error number of the last write, rotation or reopening that failed since the last
  // successful Open, or ENOENT for lines lost in a file that was removed; 0 when none failed.
  int GetLastError() const;

  // Writes message.line to the file, rotating first when the line would pass the limit; without
  // an open file calls message.root.PutMessage(message.line).
  void Write(const ZELMessage& message) override;

 private:
  struct State;
  const std::unique_ptr<State> state;
};

}  // namespace zel::zellib
