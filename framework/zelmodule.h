// SPDX-License-Identifier: MIT
// ZELModule is a named module. It hangs under a sub-module, or under nothing when it is the
// root of its tree. A message raised on it climbs to the root, which writes one line to
// standard output. The sub-module is not owned and must outlive this module's last message.
// Threads: once a tree is built, messages may be raised on its modules from several threads at
// once; each line is written whole by one write and a flush of std::cout, as long as standard
// output stays synchronised with C stdio (not after std::ios::sync_with_stdio(false)). Building
// or destroying a tree while others use it is not allowed. When an allocation, or a
// PutMessage or GetMessageText override, throws, the exception passes through; no part of the
// line has been written by this class, and the tree is unchanged.
// A root may be given a message sink, which then takes its lines in place of PutMessage, and a
// threshold, the least kind of message it prints; both are optional, and without them a root
// prints every message through PutMessage. Both may be changed at any time, from any thread,
// while messages are raised. Once any root of the process has either, every message, and the
// destruction of every module, takes a process-wide mutex for a moment to look up its root's
// settings; SetMessageSink waits for the messages inside the old sink.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "zelabsmodule.h"
#include "zellib_export.h"
#include "zelmessage.h"

namespace zel::zellib {

class ZELSubModule;
class ZELMainModule;
class ZELMessageSink;

class ZELLIB_EXPORT ZELModule : public ZELAbsModule {
 public:
  // subModule may be null: the module is then a root and prints its messages itself.
  ZELModule(const std::string& name, ZELSubModule* subModule);
  // A root forgets its sink and threshold.
  ~ZELModule() override;

  ZELModule(const ZELModule&) = delete;
  ZELModule& operator=(const ZELModule&) = delete;

  const std::string& GetModuleName() const override;

  // Relayed to the sub-module when there is one (with this module as the originator unless
  // one was given); printed otherwise.
  int InfoMessage(int code, const std::string& text = std::string(),
                  const ZELAbsModule* originator = nullptr) const override;
  int WarningMessage(int code, const std::string& text = std::string(),
                     const ZELAbsModule* originator = nullptr) const override;
  int ErrorMessage(int code, const std::string& text = std::string(),
                   const ZELAbsModule* originator = nullptr) const override;
  int DebugMessage(int code, const std::string& text = std::string(),
                   const ZELAbsModule* originator = nullptr) const override;
  int StrMessage(int code, const std::string& text = std::string(),
                 const ZELAbsModule* originator = nullptr) const override;

  // The default code text: the code in decimal followed by a line feed. Derived modules
  // answer the codes of their own table and hand every other code to this one.
  std::string GetMessageText(int code) const override;

  // Writes line to standard output unchanged and flushes it.
  virtual void PutMessage(const std::string& line) const;

  // The main module at the root of this module's tree, or null when the root is a plain module.
  const ZELMainModule* FindMainModule() const;

  // Gives a root a sink for its lines: every line it prints, the banner too, goes to
  // sink->Write with the message's parts instead of to PutMessage; a null sink takes it off and
  // brings PutMessage back. The sink is borrowed. It may be replaced or taken off at any time,
  // from any thread, while messages are raised in the tree: a message already inside the old
  // sink is finished there, later ones go to the new setting, and this returns only once no
  // message of this root is inside a sink it had before, so that the caller may then destroy
  // the old sink. Exception: called on a thread that is itself handing a message to a sink
  // (inside a Write, or in an override that a root calls for that message), it stores the sink
  // and returns at once, since waiting could wait for itself; other threads, and the caller's
  // own Write, may then still be inside the old sink. Only a root prints, so only a root takes
  // a sink: on a module that hangs under a sub-module this returns false and changes nothing;
  // true otherwise.
  bool SetMessageSink(ZELMessageSink* sink);
  // The root's sink, or null when it has none. On a module that is not a root always null: it
  // does not tell the sink of the tree's root.
  ZELMessageSink* GetMessageSink() const;

  // Tells a root the least kind of message it prints, in the order of ZEL_MESSAGE_KIND (debug,
  // info, plain, warning, error, banner): a message of a kind before it is neither formatted
  // nor written, and its operation still returns its result. MESSAGE_DEBUG, the default, prints
  // everything; the banner is always printed, whatever the threshold. A value outside the
  // enumeration is kept as given and compared as a number: one before MESSAGE_DEBUG prints
  // every message, one after MESSAGE_BANNER none but the banner. It may be changed at any time,
  // from any thread; a message raised meanwhile is filtered by the old or the new threshold. On
  // a module that is not a root this returns false and changes nothing; true otherwise.
  bool SetMessageThreshold(ZEL_MESSAGE_KIND least);
  // The root's threshold, as it was given; MESSAGE_DEBUG unless one was set. On a module that
  // is not a root always MESSAGE_DEBUG: it does not tell the threshold of the tree's root.
  ZEL_MESSAGE_KIND GetMessageThreshold() const;

 protected:
  ZELSubModule* GetSubModule() const { return subModule; }

  // The text of code from a table of the texts of the codes 0 to N - 1; any other code, and a
  // code whose entry is null, gets the default text. Derived modules answer GetMessageText
  // with it.
  template <std::size_t N>
  std::string TableMessageText(const std::array<const char*, N>& table, int code) const {
    if (code < 0 || static_cast<std::size_t>(code) >= N ||
        table[static_cast<std::size_t>(code)] == nullptr) {
      return ZELModule::GetMessageText(code);
    }
    return table[static_cast<std::size_t>(code)];
  }

 private:
  struct MessageKind;

  ZELLIB_NO_EXPORT int Raise(const MessageKind& kind, int code, const std::string& text,
                             const ZELAbsModule* originator) const;

  const std::string name;
  ZELSubModule* const subModule;  // not owned; null for a root
};

}  // namespace zel::zellib
