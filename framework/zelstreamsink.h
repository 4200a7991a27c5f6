// SPDX-License-Identifier: MIT
// ZELStreamSink writes every line, of every kind, to a stream the program owns (a
// std::ofstream it opened, a std::ostringstream) and flushes the stream after each line. The
// stream is borrowed and must outlive the sink. Threads: Write may be called from any number of
// threads at once; a mutex of the sink, held while a line is written and flushed, keeps each
// line whole, as long as nothing else writes to the stream meanwhile: other threads wait for
// it. A message raised on the writing thread while it holds the mutex (by the stream's own
// buffer, say) can neither wait for that mutex nor go into the stream in the middle of a line:
// this sink hands it to its root's PutMessage, as the root does without a sink. Write errors set
// the stream's flags and are not reported; an exception the stream throws (when the program
// asked it to) passes through.
#pragma once

#include <mutex>
#include <ostream>

#include "zellib_export.h"
#include "zelmessagesink.h"

namespace zel::zellib {

class ZELLIB_EXPORT ZELStreamSink : public ZELMessageSink {
 public:
  explicit ZELStreamSink(std::ostream& stream);

  void Write(const ZELMessage& message) override;

 private:
  std::mutex lock;        // held while one line is written and flushed
  std::ostream& stream;   // not owned
};

}  // namespace zel::zellib
