// SPDX-License-Identifier: MIT
// ZELMessage is what a root hands its message sink for each line it prints: the kind, the code,
// the originating module's name, its code text, the extra text and the finished line. It only
// refers to these; they live until the sink's Write returns, so a sink that keeps anything
// copies it.
#pragma once

#include <cstdint>
#include <string>

namespace zel::zellib {

class ZELAbsModule;
class ZELModule;

// The kinds of lines a root prints, in the order a threshold compares them: a root told the
// least kind it prints drops every message of a kind before that one. The banner comes last and
// is therefore never dropped.
enum ZEL_MESSAGE_KIND : std::int32_t {
  MESSAGE_DEBUG = 0,    // DebugMessage, "DEBUG: "
  MESSAGE_INFO = 1,     // InfoMessage, "INFO: "
  MESSAGE_PLAIN = 2,    // StrMessage, without prefix and name
  MESSAGE_WARNING = 3,  // WarningMessage, "WARNING: "
  MESSAGE_ERROR = 4,    // ErrorMessage, "ERROR: "
  MESSAGE_BANNER = 5,   // ZELMainModule::ShowBanner
};

struct ZELMessage {
  ZEL_MESSAGE_KIND kind;
  int code;                       // 0 for the banner
  const std::string& moduleName;  // the originator's name; the main module's for the banner
  const std::string& codeText;    // the originator's text of code; empty for the banner
  const std::string& text;        // the extra text, empty for none; empty for the banner
  const std::string& line;        // the finished line, exactly what PutMessage would be given
  const ZELModule& root;          // the root that prints the line
  const ZELAbsModule& originator;  // the module whose name and code text the line shows
};

}  // namespace zel::zellib
