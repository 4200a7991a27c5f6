// SPDX-License-Identifier: MIT
#include "zeltimestampsink.h"

#include <utility>

#include "zeltimestamptext.h"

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
  // Reached only by a value outside the listed kinds; %k then adds nothing to the prefix.
  return "";
}

}  // namespace

ZELTimestampSink::ZELTimestampSink(ZELMessageSink& receiver, ZEL_TIME_ZONE zone,
                                   const std::string& pattern)
    : ZELTimestampSink(receiver, zone, pattern, Clock()) {}

ZELTimestampSink::ZELTimestampSink(ZELMessageSink& receiver, ZEL_TIME_ZONE zone,
                                   const std::string& pattern, Clock clock)
    : receiver(receiver), zone(zone), pattern(pattern), clock(std::move(clock)) {}

void ZELTimestampSink::Write(const ZELMessage& message) {
  // Taken once per message, before the loop, so that each %t in a pattern shows the same instant.
  const auto when = clock ? clock() : std::chrono::system_clock::now();
  std::string line;
  line.reserve(pattern.size() + 32 + message.line.size());
  for (std::size_t at = 0; at < pattern.size(); ++at) {
    // A pair counts as a field only when a character follows the percent sign; ordinary characters
    // and a final percent sign give '\0' and fall to the default case.
    const char field = at + 1 < pattern.size() && pattern[at] == '%' ? pattern[at + 1] : '\0';
    switch (field) {
      case 't':
        internal::AppendStampTime(line, internal::ToStampTime(when), zone);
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
        // Skips the extra step below, so that only one character is consumed: for "%x" the percent
        // sign is copied now and x on the next pass.
        continue;
    }
    ++at;
  }
  // Appended after the loop, so percent signs in the message itself are never read as fields.
  line.append(message.line);
  receiver.Write(ZELMessage{message.kind, message.code, message.moduleName, message.codeText,
                            message.text, line, message.root, message.originator});
}

}  // namespace zel::zellib
