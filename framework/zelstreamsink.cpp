// SPDX-License-Identifier: MIT
#include "zelstreamsink.h"

#include "zelmodule.h"

namespace zel::zellib {

namespace {

// A stream sink whose Write runs on this thread; the records of one thread's calls, on the
// stack of those calls, are chained from the innermost outwards.
struct Writing {
  const ZELStreamSink* sink;
  const Writing* outer;
};

thread_local const Writing* innermostWriting = nullptr;

bool IsWriting(const ZELStreamSink* sink) {
  for (const Writing* writing = innermostWriting; writing != nullptr; writing = writing->outer) {
    if (writing->sink == sink) {
      return true;
    }
  }
  return false;
}

// Records a Write of sink on this thread for as long as it lives.
class WritingScope {
 public:
  explicit WritingScope(const ZELStreamSink* sink) : writing{sink, innermostWriting} {
    innermostWriting = &writing;
  }
  ~WritingScope() { innermostWriting = writing.outer; }

  WritingScope(const WritingScope&) = delete;
  WritingScope& operator=(const WritingScope&) = delete;

 private:
  Writing writing;
};

}  // namespace

ZELStreamSink::ZELStreamSink(std::ostream& stream) : stream(stream) {}

void ZELStreamSink::Write(const ZELMessage& message) {
  // A message raised on this thread while it writes through this sink (by the stream's own
  // buffer, say) can neither wait for the lock this thread holds nor go into the stream in the
  // middle of a line: it goes the root's classic way instead.
  if (IsWriting(this)) {
    message.root.PutMessage(message.line);
    return;
  }
  const std::lock_guard<std::mutex> held(lock);
  const WritingScope writing(this);
  stream.write(message.line.data(), static_cast<std::streamsize>(message.line.size()));
  stream.flush();
}

}  // namespace zel::zellib
