// SPDX-License-Identifier: MIT
#include "zelmodule.h"

#include <cstring>
#include <iostream>

#include "zelmainmodule.h"
#include "zelmessagesettings.h"
#include "zelmessagesink.h"
#include "zelsubmodule.h"

namespace zel::zellib {

// What distinguishes the five message operations: how the line starts, what the root
// answers, and which operation relays the message one step up.
struct ZELModule::MessageKind {
  using Relay = int (ZELAbsModule::*)(int, const std::string&, const ZELAbsModule*) const;

  const char* prefix;  // null: no prefix and no module name
  // Returned by the root even when the threshold drops the message.
  int result;
  // A pointer to a virtual method of the base, so the call through it reaches the sub-module's own
  // override.
  Relay relay;
  ZEL_MESSAGE_KIND kind;
};

ZELModule::ZELModule(const std::string& name, ZELSubModule* subModule)
    : name(name), subModule(subModule) {}

// Settings are looked up by the module's address, so an entry left behind could be picked up by a
// later module at the same address.
ZELModule::~ZELModule() { internal::ZELMessageSettings::Forget(this); }

const std::string& ZELModule::GetModuleName() const { return name; }

int ZELModule::InfoMessage(int code, const std::string& text,
                           const ZELAbsModule* originator) const {
  // Built once and shared by all modules; it holds only constants, so concurrent callers can read
  // it together.
  static const MessageKind kind{"INFO: ", 0, &ZELAbsModule::InfoMessage, MESSAGE_INFO};
  return Raise(kind, code, text, originator);
}

int ZELModule::WarningMessage(int code, const std::string& text,
                              const ZELAbsModule* originator) const {
  static const MessageKind kind{"WARNING: ", 0, &ZELAbsModule::WarningMessage, MESSAGE_WARNING};
  return Raise(kind, code, text, originator);
}

int ZELModule::ErrorMessage(int code, const std::string& text,
                            const ZELAbsModule* originator) const {
  static const MessageKind kind{"ERROR: ", 1, &ZELAbsModule::ErrorMessage, MESSAGE_ERROR};
  return Raise(kind, code, text, originator);
}

int ZELModule::DebugMessage(int code, const std::string& text,
                            const ZELAbsModule* originator) const {
  static const MessageKind kind{"DEBUG: ", 0, &ZELAbsModule::DebugMessage, MESSAGE_DEBUG};
  return Raise(kind, code, text, originator);
}

int ZELModule::StrMessage(int code, const std::string& text,
                          const ZELAbsModule* originator) const {
  static const MessageKind kind{nullptr, 0, &ZELAbsModule::StrMessage, MESSAGE_PLAIN};
  return Raise(kind, code, text, originator);
}

// All five message operations end here. Below the root the message is handed one step up and the
// answer from above is returned unchanged; at the root it is filtered, built into one line and
// delivered.
int ZELModule::Raise(const MessageKind& kind, int code, const std::string& text,
                     const ZELAbsModule* originator) const {
  const ZELAbsModule& shown = originator != nullptr ? *originator : *this;
  if (subModule != nullptr) {
    // Passing shown instead of originator fixes the first module as the source, so modules further
    // up do not replace it with themselves.
    return (subModule->*kind.relay)(code, text, &shown);
  }
  const internal::ZELMessageDelivery delivery(this, kind.kind);
  // Checked before any text is fetched, so a dropped message costs no formatting.
  if (!delivery.Prints()) {
    return kind.result;
  }

  // The line is built in one allocation: prefix, name and blank, code text, blank and text.
  const std::string& name = shown.GetModuleName();
  // Asked of the originator, not the root, so the code is looked up in the table of the module
  // that raised it.
  const std::string codeText = shown.GetMessageText(code);
  const std::size_t prefixSize = kind.prefix != nullptr ? std::strlen(kind.prefix) : 0;
  std::string line;
  // The 2 covers the blanks after the name and before the text. "INFO: ", "net", "7\n" and "up"
  // need 6 + 3 + 2 + 2 + 2 = 15 bytes.
  line.reserve(prefixSize + name.size() + codeText.size() + text.size() + 2);
  if (kind.prefix != nullptr) {
    line.append(kind.prefix, prefixSize).append(name).push_back(' ');
  }
  line.append(codeText);
  // No line feed is added here; it has to come from the code text or the extra text.
  if (!text.empty()) {
    line.append(1, ' ').append(text);
  }
  if (delivery.Sink() != nullptr) {
    delivery.Sink()->Write(ZELMessage{kind.kind, code, name, codeText, text, line, *this, shown});
  } else {
    PutMessage(line);
  }
  return kind.result;
}

std::string ZELModule::GetMessageText(int code) const { return std::to_string(code) + '\n'; }

void ZELModule::PutMessage(const std::string& line) const {
  // Unformatted output: the stream's width and fill settings do not alter the line.
  std::cout.write(line.data(), static_cast<std::streamsize>(line.size()));
  std::cout.flush();
}

const ZELMainModule* ZELModule::FindMainModule() const {
  const ZELModule* root = this;
  while (root->subModule != nullptr) {
    root = root->subModule->GetOwner();
  }
  // The cast gives null when the topmost module is not a ZELMainModule.
  return dynamic_cast<const ZELMainModule*>(root);
}

bool ZELModule::SetMessageSink(ZELMessageSink* sink) {
  if (subModule != nullptr) {
    return false;
  }
  internal::ZELMessageSettings::SetSink(this, sink);
  return true;
}

ZELMessageSink* ZELModule::GetMessageSink() const {
  // Needs no root check: the setters refuse modules under a sub-module, so such a module has no
  // entry to find.
  return internal::ZELMessageSettings::Find(this).sink;
}

bool ZELModule::SetMessageThreshold(ZEL_MESSAGE_KIND least) {
  if (subModule != nullptr) {
    return false;
  }
  internal::ZELMessageSettings::SetThreshold(this, least);
  return true;
}

ZEL_MESSAGE_KIND ZELModule::GetMessageThreshold() const {
  return internal::ZELMessageSettings::Find(this).threshold;
}

}  // namespace zel::zellib
