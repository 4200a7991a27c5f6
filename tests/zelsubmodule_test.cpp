// SPDX-License-Identifier: MIT
#include "zelsubmodule.h"

#include <gtest/gtest.h>

#include <climits>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "stdout_capture.h"
#include "table_modules.h"
#include "zelmainmodule.h"
#include "zelmodule.h"

namespace zel::zellib {
namespace {

using zel::testing::ApplicationCodes;
using zel::testing::kKinds;
using zel::testing::MessageKind;
using zel::testing::MessageOperation;
using zel::testing::StdoutCapture;
using zel::testing::TableMainModule;
using zel::testing::TableModule;

// A root that records what reaches each of its message operations instead of printing, and
// answers with a result of its own per kind, so a relay's arguments and result can be checked.
class SpyModule : public ZELModule {
 public:
  // Text is copied into strings, so a recorded call outlives the arguments it came from. The
  // originator is kept as a bare address, not owned, and is compared by identity: two modules of
  // the same name still count as different.
  struct Call {
    std::string kind;
    int code;
    std::string text;
    const ZELAbsModule* originator;

    bool operator==(const Call& other) const {
      return kind == other.kind && code == other.code && text == other.text &&
             originator == other.originator;
    }
  };

  SpyModule() : ZELModule("Spy", nullptr) {}

  // The five results differ from one another and from the 0 and 1 the real kinds give, so a relay
  // that reaches the wrong operation, or makes up its own result, is noticed.
  int InfoMessage(int code, const std::string& text,
                  const ZELAbsModule* originator) const override {
    return Record("Info", code, text, originator, 11);
  }
  int WarningMessage(int code, const std::string& text,
                     const ZELAbsModule* originator) const override {
    return Record("Warning", code, text, originator, 12);
  }
  int ErrorMessage(int code, const std::string& text,
                   const ZELAbsModule* originator) const override {
    return Record("Error", code, text, originator, 13);
  }
  int DebugMessage(int code, const std::string& text,
                   const ZELAbsModule* originator) const override {
    return Record("Debug", code, text, originator, 14);
  }
  int StrMessage(int code, const std::string& text,
                 const ZELAbsModule* originator) const override {
    return Record("Str", code, text, originator, 15);
  }

  // Mutable because the message operations are const, yet must append here.
  mutable std::vector<Call> calls;

 private:
  int Record(const char* kind, int code, const std::string& text,
             const ZELAbsModule* originator, int result) const {
    calls.push_back({kind, code, text, originator});
    return result;
  }
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SpyModule; it makes a failed comparison of calls readable.
void PrintTo(const SpyModule::Call& call, std::ostream* out) {
  *out << call.kind << '(' << call.code << ", \"" << call.text << "\", " << call.originator
       << ')';
}

// What the spy answers to a kind: 11 to 15, in the order of kKinds.
int SpyResult(const MessageKind& kind) {
  // The index comes from the address, so kind must be an element of kKinds itself; a copy would
  // give a meaningless difference. The third element, for example, gives 11 + 2 = 13, which must
  // be what the spy returns for that kind.
  return 11 + static_cast<int>(&kind - std::begin(kKinds));
}

TEST(ZELSubModuleTest, UnknownNameIsUnknown) { EXPECT_EQ(UnknownName, "Unknown"); }

// Name and code texts of a sub-module are its own, whatever its owner is called or answers.
TEST(ZELSubModuleTest, ReportsUnknownNameAndTextWhateverItsOwner) {
  TableMainModule application{"TestApplication", ApplicationCodes()};
  ZELModule plain("Owner", nullptr);
  ZELModule unnamed("", nullptr);
  const ZELSubModule subs[] = {ZELSubModule(&application), ZELSubModule(&plain),
                               ZELSubModule(&unnamed)};
  for (const ZELSubModule& sub : subs) {
    EXPECT_EQ(sub.GetModuleName(), UnknownName);
    // Equal addresses show that the name is one string shared by all sub-modules, not a copy in
    // each.
    EXPECT_EQ(&sub.GetModuleName(), &subs[0].GetModuleName());
    // Code 2 has a text in the application's table, so an answer borrowed from the owner would
    // show up here.
    for (const int code : {0, 1, 2, 5, -1, INT_MAX, INT_MIN}) {
      EXPECT_EQ(sub.GetMessageText(code), "Unknown message") << "code " << code;
    }
  }
}

// Each operation reaches the same operation of the owner with code, text and originator
// untouched (a null originator stays null) and hands back the owner's own result.
TEST(ZELSubModuleTest, RelaysEveryKindUnchangedToItsOwner) {
  const ZELModule someOriginator("Other", nullptr);
  for (const MessageKind& kind : kKinds) {
    // The casts give both list elements one type; a bare nullptr beside a module pointer would not
    // deduce.
    for (const ZELAbsModule* originator : {static_cast<const ZELAbsModule*>(nullptr),
                                           static_cast<const ZELAbsModule*>(&someOriginator)}) {
      SCOPED_TRACE(std::string(kind.name) + (originator == nullptr ? " null" : " named"));
      // A new spy for each round keeps its list at exactly one entry, so a message delivered twice
      // fails too.
      SpyModule owner;
      const ZELSubModule sub(&owner);
      EXPECT_EQ((sub.*kind.operation)(-7, "extra", originator), SpyResult(kind));
      // The parentheses keep the preprocessor from splitting the braced list at its commas.
      EXPECT_EQ(owner.calls,
                (std::vector<SpyModule::Call>{{kind.name, -7, "extra", originator}}));
    }
  }
}

// Raised on a sub-module with no originator, a message shows the owner, the first module on
// its way, and is printed by the root.
TEST(ZELSubModuleTest, MessageRaisedOnASubModuleShowsItsOwner) {
  // Each module takes the address of the one declared before it, so the declaration order must
  // follow the chain from the root down.
  TableMainModule application{"TestApplication", ApplicationCodes()};
  const ZELSubModule configReadSub(&application);
  ZELSubModule applicationSub(&application);
  TableModule middle("Middle", &applicationSub, {{2, "Middle two.\n"}});
  const ZELSubModule middleSub(&middle);
  for (const MessageKind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    // A kind without a prefix shows no module name either; with "INFO: " this becomes "INFO:
    // TestApplication ".
    const std::string applicationShown =
        kind.prefix.empty() ? "" : kind.prefix + "TestApplication ";
    const std::string middleShown = kind.prefix.empty() ? "" : kind.prefix + "Middle ";
    StdoutCapture capture;
    EXPECT_EQ((configReadSub.*kind.operation)(2, "", nullptr), kind.result);
    // Middle supplies both name and code text although the root prints. Extra text follows after
    // one space, hence "Middle two.\n x\n"; the empty text above adds no space.
    EXPECT_EQ((middleSub.*kind.operation)(2, "x\n", nullptr), kind.result);
    EXPECT_EQ(capture.Text(),
              applicationShown + "Init module.\n" + middleShown + "Middle two.\n x\n");
  }
}

// An explicit originator replaces the raiser as the source of name and code text, so even code 0,
// which Leaf has a text for, comes out as "Unknown message".
TEST(ZELSubModuleTest, SubModuleAsOriginatorShowsUnknownAndUnknownMessage) {
  TableMainModule application{"TestApplication", ApplicationCodes()};
  ZELSubModule applicationSub(&application);
  TableModule leaf("Leaf", &applicationSub, {{0, "Leaf zero.\n"}});
  const struct {
    const char* description;
    const ZELAbsModule* raiser;
    MessageOperation operation;
    int code;
    std::string text;
    std::string output;
    int result;
  } cases[] = {
      {"info on the root", &application, &ZELAbsModule::InfoMessage, 0, "",
       "INFO: Unknown Unknown message", 0},
      {"error with extra text", &application, &ZELAbsModule::ErrorMessage, 7, "x\n",
       "ERROR: Unknown Unknown message x\n", 1},
      {"str on the root", &application, &ZELAbsModule::StrMessage, 3, "",
       "Unknown message", 0},
      {"warning on a module below", &leaf, &ZELAbsModule::WarningMessage, 0, "",
       "WARNING: Unknown Unknown message", 0},
      {"debug relayed by the sub-module itself", &applicationSub, &ZELAbsModule::DebugMessage,
       0, "", "DEBUG: Unknown Unknown message", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    StdoutCapture capture;
    // The raiser only decides where the message enters the chain. The call must come before the
    // captured text is read.
    const int result = (c.raiser->*c.operation)(c.code, c.text, &applicationSub);
    EXPECT_EQ(capture.Text(), c.output);
    EXPECT_EQ(result, c.result);
  }
}

}  // namespace
}  // namespace zel::zellib
