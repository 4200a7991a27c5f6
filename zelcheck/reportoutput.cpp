// SPDX-License-Identifier: MIT
#include "reportoutput.h"

#include <cerrno>

namespace zel::zelcheck {

// Writes text to the stream until a first failure, whose error number then stops later writes and
// is what Finish returns.
void ReportOutput::Write(std::string_view text) {
  if (error != 0 || text.empty()) {
    return;
  }
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), stream) != text.size()) {
    NoteFailure();
  }
}

int ReportOutput::Finish() {
  if (error == 0) {
    // Cleared first, or NoteFailure could record a number left by an earlier call.
    errno = 0;
    if (std::fflush(stream) != 0 || std::ferror(stream) != 0) {
      NoteFailure();
    }
  }
  return error;
}

void ReportOutput::NoteFailure() { error = errno != 0 ? errno : EIO; }

}  // namespace zel::zelcheck
