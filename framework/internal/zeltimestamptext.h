// SPDX-License-Identifier: MIT
// The time of a time stamp as ISO 8601 text, what ZELTimestampSink writes for %t: split from a
// time_point into whole seconds and milliseconds, then broken down in UTC or local time and
// written. Apart from the sink so that times beyond what any clock holds can be tested.
// Local time is the process's time zone as the C library last read it (tzset); the functions
// may run from any number of threads at once and throw nothing.
#pragma once

#include <chrono>
#include <string>

#include "zeltimestampsink.h"

namespace zel::zellib::internal {

// A time as whole seconds since 1970-01-01T00:00:00Z, rounded down, and the milliseconds
// within that second, 0 to 999.
struct StampTime {
  long long seconds = 0;
  int milliseconds = 0;
};

// The stamp time of when, for every time_point, system_clock's min() and max() included: the
// split needs no count beyond the clock's own range.
StampTime ToStampTime(std::chrono::system_clock::time_point when);

// Appends time as YYYY-MM-DDTHH:MM:SS.mmm, followed in UTC by Z, in local time by the offset
// from UTC, +HH:MM or -HH:MM, and +HH:MM:SS or -HH:MM:SS where the zone's offset has seconds
// (local mean times of old), so that the text always names the instant. A zone outside
// ZEL_TIME_ZONE counts as UTC. The years are those of four digits: a time whose year, in the
// zone shown, comes before 0000 is written as 0000-01-01T00:00:00.000, one after 9999 as
// 9999-12-31T23:59:59.999, the nearest time the text can show, with the zone's Z or offset.
// Appends nothing when the C library cannot break the time down.
void AppendStampTime(std::string& out, StampTime time, ZEL_TIME_ZONE zone);

}  // namespace zel::zellib::internal
