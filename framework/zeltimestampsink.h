// SPDX-License-Identifier: MIT
// ZELTimestampSink puts a prefix made from a pattern in front of each message's line and hands
// the message, with the longer line and all its other parts unchanged, to a receiving sink: a
// file sink, a stream sink, any sink. The pattern's fields:
//   %t  the time the message was written, ISO 8601 with milliseconds: in UTC
//       2026-12-18T03:40:12.345Z, in local time 2026-12-18T04:40:12.345+01:00, the offset
//       with its seconds where the zone's offset has them (Liberia until 1972:
//       1959-12-31T23:15:30.000-00:44:30), so that the stamp names the instant. The years
//       are those of four digits: a time before year 0000 in the zone shown is written as
//       0000-01-01T00:00:00.000, one after 9999 as 9999-12-31T23:59:59.999, with the zone's
//       mark. Every time_point is stamped, system_clock's min() and max() too.
//   %k  the message's kind: DEBUG, INFO, PLAIN, WARNING, ERROR or BANNER
//   %o  the originator's name (the main module's for the banner)
//   %%  one percent sign
// Everything else, a percent sign before any other character or at the end too, is copied as
// it stands. The prefix goes once in front of each message, not after line feeds inside it: a
// message is one record. Local time is the process's time zone as the C library last read it
// (tzset).
// The receiver is borrowed and must outlive this sink. Threads: Write may be called from any
// number of threads at once; it holds no lock and calls the clock and the receiver's Write on
// the caller's thread, so the thread contract is the receiver's and the clock must be callable
// from several threads at once. A message raised inside the receiver's Write goes wherever
// the receiver's own rules send it. An exception the clock or the receiver throws passes
// through; otherwise only an allocation of the longer line can throw (std::bad_alloc).
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "zellib_export.h"
#include "zelmessagesink.h"

namespace zel::zellib {

// The time a time stamp shows.
enum ZEL_TIME_ZONE : std::int32_t {
  TIME_ZONE_UTC = 0,    // UTC, marked Z
  TIME_ZONE_LOCAL = 1,  // local time, with its offset from UTC (+01:00, -03:30, +00:00, -00:44:30)
};

class ZELLIB_EXPORT ZELTimestampSink : public ZELMessageSink {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  // Time stamps from std::chrono::system_clock::now. A zone outside ZEL_TIME_ZONE counts as UTC.
  ZELTimestampSink(ZELMessageSink& receiver, ZEL_TIME_ZONE zone, const std::string& pattern);
  // Time stamps from clock, which a test may set; an empty clock counts as system_clock::now.
  ZELTimestampSink(ZELMessageSink& receiver, ZEL_TIME_ZONE zone, const std::string& pattern,
                   Clock clock);

  // Calls the receiver's Write with the prefix and message.line as the line.
  void Write(const ZELMessage& message) override;

 private:
  ZELMessageSink& receiver;  // not owned
  const ZEL_TIME_ZONE zone;
  const std::string pattern;
  const Clock clock;
};

}  // namespace zel::zellib
