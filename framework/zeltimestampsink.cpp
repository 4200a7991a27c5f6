// SPDX-License-Identifier: MIT
#include "zeltimestampsink.h"

#include <array>
#include <cstdio>
#include <ctime>
#include <utility>

namespace zel::zellib {

namespace {

const char* KindName(ZEL_MESSAGE_KIND kind) {
  switch (kind) {
    case MESSAGE_DEBUG:
      return "DEBUG";
    case MESSAGE_INFO:
      return "INFO";
    case MESSAGE_PLAIN:
      return "PLAIN";
    case MESSAGE_WARNING:
      return "WARNING";
    case MESSAGE_ERROR:
      return "ERROR";
    case MESSAGE_BANNER:
      return "BANNER";
  }
  return "";
}

// Appends the ISO 8601 form of when, with milliseconds, in UTC or local time. A time the C
// library cannot break down (years far beyond any log) appends nothing.
void AppendTime(std::string& out, std::chrono::system_clock::time_point when, ZEL_TIME_ZONE zone) {
  const auto seconds = std::chrono::floor<std::chrono::seconds>(when);
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(when - seconds).count();
  const std::time_t time = std::chrono::system_clock::to_time_t(seconds);
  std::tm parts{};
  const bool local = zone == TIME_ZONE_LOCAL;
  if ((local ? ::localtime_r(&time, &parts) : ::gmtime_r(&time, &parts)) == nullptr) {
    return;
  }
  std::array<char, 48> text{};
  int length = std::snprintf(text.data(), text.size(), "%04lld-%02d-%02dT%02d:%02d:%02d.%03d",
                             static_cast<long long>(parts.tm_year) + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour,
                             parts.tm_min, parts.tm_sec, static_cast<int>(millis));
  if (length < 0 || static_cast<std::size_t>(length) >= text.size()) {
    return;
  }
  out.append(text.data(), static_cast<std::size_t>(length));
  if (!local) {
    out.push_back('Z');
    return;
  }
  const long offset = parts.tm_gmtoff;
  const long minutes = (offset < 0 ? -offset : offset) / 60;
  length = std::snprintf(text.data(), text.size(), "%c%02ld:%02ld", offset < 0 ? '-' : '+',
                         minutes / 60, minutes % 60);
  if (length > 0 && static_cast<std::size_t>(length) < text.size()) {
    out.append(text.data(), static_cast<std::size_t>(length));
  }
}

}  // namespace

ZELTimestampSink::ZELTimestampSink(ZELMessageSink& receiver, ZEL_TIME_ZONE zone,
                                   const std::string& pattern)
    : ZELTimestampSink(receiver, zone, pattern, Clock()) {}

ZELTimestampSink::ZELTimestampSink(ZELMessageSink& receiver, ZEL_TIME_ZONE zone,
                                   const std::string& pattern, Clock clock)
    : receiver(receiver), zone(zone), pattern(pattern), clock(std::move(clock)) {}

void ZELTimestampSink::Write(const ZELMessage& message) {
  const auto when = clock ? clock() : std::chrono::system_clock::now();
  std::string line;
  line.reserve(pattern.size() + 32 + message.line.size());
  for (std::size_t at = 0; at < pattern.size(); ++at) {
    const char field = at + 1 < pattern.size() && pattern[at] == '%' ? pattern[at + 1] : '\0';
    switch (field) {
      case 't':
        AppendTime(line, when, zone);
        break;
      case 'k':
        line.append(KindName(message.kind));
        break;
      case 'o':
        line.append(message.moduleName);
        break;
      case '%':
        line.push_back('%');
        break;
      default:
        line.push_back(pattern[at]);
        continue;
    }
    ++at;
  }
  line.append(message.line);
  receiver.Write(ZELMessage{message.kind, message.code, message.moduleName, message.codeText,
                            message.text, line, message.root, message.originator});
}

}  // namespace zel::zellib
