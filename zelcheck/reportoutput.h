// SPDX-License-Identifier: MIT
// ReportOutput writes a checker's report to a C stream, piece by piece as it is found, and
// remembers why the first write or flush that failed did so: a report that could not be
// written whole must not pass for a clean check. The stream is not owned and must outlive
// the object. One thread at a time.
#pragma once

#include <cstdio>
#include <string_view>

namespace zel::zelcheck {

class ReportOutput {
 public:
  explicit ReportOutput(std::FILE* stream) : stream(stream) {}

  // Writes text; nothing more once a write has failed.
  void Write(std::string_view text);
  // Flushes what the stream holds. The system's error number of the first write or flush that
  // failed (EIO where the system gave none), or 0 when the whole report went out.
  int Finish();
  // The error number of the first failure so far, or 0.
  int Error() const { return error; }

 private:
  void NoteFailure();

  std::FILE* const stream;
  int error = 0;
};

}  // namespace zel::zelcheck
