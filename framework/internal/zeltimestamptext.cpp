// SPDX-License-Identifier: MIT
#include "zeltimestamptext.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <limits>

namespace zel::zellib::internal {

namespace {

// 0000-01-01T00:00:00Z and 9999-12-31T23:59:59Z in seconds since 1970.
constexpr long long kFirstSecond = -62167219200LL;
constexpr long long kLastSecond = 253402300799LL;
// More than any zone's offset from UTC: a time held this far beyond the years of four digits
// lies beyond them in every zone too, and every C library breaks it down.
constexpr long long kMargin = 2LL * 24 * 60 * 60;

// The broken-down time of seconds in zone, its offset from UTC in offset; false when the C
// library cannot break it down.
bool BreakDown(long long seconds, ZEL_TIME_ZONE zone, std::tm& parts, long& offset) {
  const long long limited =
      std::clamp(std::clamp(seconds, kFirstSecond - kMargin, kLastSecond + kMargin),
                 static_cast<long long>(std::numeric_limits<std::time_t>::min()),
                 static_cast<long long>(std::numeric_limits<std::time_t>::max()));
  const auto time = static_cast<std::time_t>(limited);
  if (zone == TIME_ZONE_LOCAL) {
    if (::localtime_r(&time, &parts) == nullptr) {
      return false;
    }
    offset = parts.tm_gmtoff;
    return true;
  }
  offset = 0;
  return ::gmtime_r(&time, &parts) != nullptr;
}

// +HH:MM, or +HH:MM:SS when the offset has seconds; - for a zone west of UTC.
void AppendOffset(std::string& out, long offset) {
  const long magnitude = offset < 0 ? -offset : offset;
  const char sign = offset < 0 ? '-' : '+';
  std::array<char, 32> text{};
  const int length = magnitude % 60 == 0
                         ? std::snprintf(text.data(), text.size(), "%c%02ld:%02ld", sign,
                                         magnitude / 3600, magnitude / 60 % 60)
                         : std::snprintf(text.data(), text.size(), "%c%02ld:%02ld:%02ld", sign,
                                         magnitude / 3600, magnitude / 60 % 60, magnitude % 60);
  if (length > 0 && static_cast<std::size_t>(length) < text.size()) {
    out.append(text.data(), static_cast<std::size_t>(length));
  }
}

}  // namespace

StampTime ToStampTime(std::chrono::system_clock::time_point when) {
  const auto sinceEpoch = when.time_since_epoch();
  // Cut towards zero first: that second holds no more ticks than when does, so the remainder
  // needs no count beyond the clock's range, where rounding down could (min() itself).
  auto seconds = std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch);
  auto rest = sinceEpoch - seconds;
  if (rest < decltype(rest)::zero()) {
    rest += std::chrono::seconds{1};
    seconds -= std::chrono::seconds{1};
  }
  return StampTime{
      static_cast<long long>(seconds.count()),
      static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(rest).count())};
}

void AppendStampTime(std::string& out, StampTime time, ZEL_TIME_ZONE zone) {
  std::tm parts{};
  long offset = 0;
  if (!BreakDown(time.seconds, zone, parts, offset)) {
    return;
  }
  const long long year = static_cast<long long>(parts.tm_year) + 1900;
  if (year < 0) {
    out.append("0000-01-01T00:00:00.000");
  } else if (year > 9999) {
    out.append("9999-12-31T23:59:59.999");
  } else {
    std::array<char, 48> text{};
    const int length = std::snprintf(
        text.data(), text.size(), "%04lld-%02d-%02dT%02d:%02d:%02d.%03d", year, parts.tm_mon + 1,
        parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec, time.milliseconds);
    if (length <= 0 || static_cast<std::size_t>(length) >= text.size()) {
      return;
    }
    out.append(text.data(), static_cast<std::size_t>(length));
  }
  if (zone == TIME_ZONE_LOCAL) {
    AppendOffset(out, offset);
  } else {
    out.push_back('Z');
  }
}

}  // namespace zel::zellib::internal
