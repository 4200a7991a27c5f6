// SPDX-License-Identifier: MIT
#include "zelmodule.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <cstdint>
#include <functional>
#include <map>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "stdout_capture.h"
#include "table_modules.h"
#include "zelforwardsink.h"
#include "zelmainmodule.h"
#include "zelsubmodule.h"

namespace zel::zellib {
namespace {

using zel::testing::ApplicationCodes;
using zel::testing::CodeTable;
using zel::testing::kKinds;
using zel::testing::MessageKind;
using zel::testing::MessageOperation;
using zel::testing::StdoutCapture;
using zel::testing::TableMainModule;
using zel::testing::TableModule;

// A plain module that keeps every line handed to its PutMessage instead of printing it.
class RecordingModule : public ZELModule {
 public:
  RecordingModule(const std::string& name, ZELSubModule* subModule)
      : ZELModule(name, subModule) {}

  void PutMessage(const std::string& line) const override { lines.push_back(line); }

  mutable std::vector<std::string> lines;
};

const CodeTable kImplementationCodes = {{0, "No error.\n"}, {1, "Hello world.\n"}};
const CodeTable kConfigReaderCodes = {
    {0, "No error\n"},          {1, "Parse error:"},          {2, "Wrong parameter type:"},
    {3, "Parameter not found:"}, {4, "Parameter exists:"},     {5, "Wrong parameter value:"},
    {6, ""},                    {7, "Wrong type:"},
};

// The module tree of the test program: the application main module with an implementation
// sub-module and a configuration-read sub-module, one module hanging under each.
struct ApplicationTree {
  TableMainModule application{"TestApplication", ApplicationCodes()};
  ZELSubModule implementationSub{&application};
  TableModule implementation{"TestImplementation", &implementationSub, kImplementationCodes};
  ZELSubModule configReadSub{&application};
  TableModule configReader{"ZELModuleConfigReader", &configReadSub, kConfigReaderCodes};
};

// A chain three modules long: leaf, sub-module, middle, sub-module, root. Each module gives
// code 1 a text of its own, so a line shows whose table was used.
struct ThreeLevelTree {
  TableMainModule root{"Root", {{1, "Root one.\n"}, {3, "Root three.\n"}}};
  ZELSubModule rootSub{&root};
  TableModule middle{"Middle", &rootSub, {{1, "Middle one.\n"}}};
  ZELSubModule middleSub{&middle};
  TableModule leaf{"Leaf", &middleSub, {{1, "Leaf one.\n"}}};
};

TEST(ZELModuleTest, WorkedExamplesPrintExactBytes) {
  struct Case {
    const char* description;
    std::function<int(const ApplicationTree&)> raise;
    std::string output;
    int result;
  };
  const Case cases[] = {
      {"implementation info 1",
       [](const ApplicationTree& t) { return t.implementation.InfoMessage(1, "", nullptr); },
       "INFO: TestImplementation Hello world.\n", 0},
      {"application info 3",
       [](const ApplicationTree& t) { return t.application.InfoMessage(3, "", nullptr); },
       "INFO: TestApplication   Test program started.\n", 0},
      {"application info 5 with report text",
       [](const ApplicationTree& t) {
         return t.application.InfoMessage(5, "Parameter IntValue1 from file test.config: 5\n",
                                          nullptr);
       },
       "INFO: TestApplication  Parameter IntValue1 from file test.config: 5\n", 0},
      {"implementation warning 0",
       [](const ApplicationTree& t) { return t.implementation.WarningMessage(0, "", nullptr); },
       "WARNING: TestImplementation No error.\n", 0},
      {"reader error 1",
       [](const ApplicationTree& t) {
         return t.configReader.ErrorMessage(1, "File test.config. String: abc\n", nullptr);
       },
       "ERROR: ZELModuleConfigReader Parse error: File test.config. String: abc\n", 1},
      {"reader error 6",
       [](const ApplicationTree& t) {
         return t.configReader.ErrorMessage(6, "File test.config not found\n", nullptr);
       },
       "ERROR: ZELModuleConfigReader  File test.config not found\n", 1},
      {"implementation debug 7 outside its table",
       [](const ApplicationTree& t) { return t.implementation.DebugMessage(7, "", nullptr); },
       "DEBUG: TestImplementation 7\n", 0},
      {"implementation str 1",
       [](const ApplicationTree& t) { return t.implementation.StrMessage(1, "", nullptr); },
       "Hello world.\n", 0},
      {"application str 5 with extra text",
       [](const ApplicationTree& t) { return t.application.StrMessage(5, "abc", nullptr); },
       " abc", 0},
      {"extra text after a code text ending in a line feed",
       [](const ApplicationTree& t) { return t.implementation.InfoMessage(1, "x", nullptr); },
       "INFO: TestImplementation Hello world.\n x", 0},
      {"negative code outside the table",
       [](const ApplicationTree& t) { return t.implementation.InfoMessage(-1, "", nullptr); },
       "INFO: TestImplementation -1\n", 0},
  };
  const ApplicationTree tree;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    StdoutCapture capture;
    const int result = c.raise(tree);
    EXPECT_EQ(capture.Text(), c.output);
    EXPECT_EQ(result, c.result);
  }
}

// Every kind, raised on each module of the chain, prints the raising module's name and text
// once, through the root, and hands back the root's result.
TEST(ZELModuleTest, MessageClimbsThreeLevelsToTheRoot) {
  const ThreeLevelTree tree;
  const struct {
    const ZELModule* module;
    std::string name;
    std::string codeText;
  } raisers[] = {
      {&tree.root, "Root", "Root one.\n"},
      {&tree.middle, "Middle", "Middle one.\n"},
      {&tree.leaf, "Leaf", "Leaf one.\n"},
  };
  for (const MessageKind& kind : kKinds) {
    for (const auto& raiser : raisers) {
      for (const std::string extra : {"", "detail\n"}) {
        SCOPED_TRACE(std::string(kind.name) + " on " + raiser.name + " extra '" + extra + "'");
        const std::string shown = kind.prefix.empty() ? "" : kind.prefix + raiser.name + " ";
        const std::string tail = extra.empty() ? "" : " " + extra;
        StdoutCapture capture;
        const int result = (raiser.module->*kind.operation)(1, extra, nullptr);
        EXPECT_EQ(capture.Text(), shown + raiser.codeText + tail);
        EXPECT_EQ(result, kind.result);
      }
    }
  }
}

TEST(ZELModuleTest, CallerNamedOriginatorIsKeptAllTheWayUp) {
  const ThreeLevelTree tree;
  const struct {
    const char* description;
    const ZELModule* raiser;
    MessageOperation operation;
    const ZELAbsModule* originator;
    std::string text;
    std::string output;
    int result;
  } cases[] = {
      {"root names the leaf", &tree.root, &ZELAbsModule::InfoMessage, &tree.leaf, "",
       "INFO: Leaf Leaf one.\n", 0},
      {"leaf names the middle", &tree.leaf, &ZELAbsModule::WarningMessage, &tree.middle, "",
       "WARNING: Middle Middle one.\n", 0},
      {"middle names the leaf", &tree.middle, &ZELAbsModule::ErrorMessage, &tree.leaf, "e",
       "ERROR: Leaf Leaf one.\n e", 1},
      {"leaf names the root", &tree.leaf, &ZELAbsModule::StrMessage, &tree.root, "",
       "Root one.\n", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    StdoutCapture capture;
    const int result = (c.raiser->*c.operation)(1, c.text, c.originator);
    EXPECT_EQ(capture.Text(), c.output);
    EXPECT_EQ(result, c.result);
  }
}

// The same code means different things in different classes: the originator's table decides,
// never the root's or a module's on the way.
TEST(ZELModuleTest, CodeTextComesFromTheOriginatorsClass) {
  const ThreeLevelTree tree;
  const struct {
    const ZELModule* raiser;
    int code;
    std::string output;
  } cases[] = {
      {&tree.leaf, 3, "INFO: Leaf 3\n"},
      {&tree.middle, 3, "INFO: Middle 3\n"},
      {&tree.root, 3, "INFO: Root Root three.\n"},
      {&tree.middle, -1, "INFO: Middle -1\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.output);
    StdoutCapture capture;
    c.raiser->InfoMessage(c.code, "", nullptr);
    EXPECT_EQ(capture.Text(), c.output);
  }
}

TEST(ZELModuleTest, DefaultCodeTextIsDecimalCodeAndLineFeed) {
  const ZELModule module("M", nullptr);
  const struct {
    int code;
    std::string text;
  } cases[] = {
      {0, "0\n"},   {7, "7\n"},
      {-2, "-2\n"}, {10, "10\n"},
      {-1, "-1\n"}, {INT_MAX, "2147483647\n"},
      {INT_MIN, "-2147483648\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(module.GetMessageText(c.code), c.text) << "code " << c.code;
  }
}

// A table of four entries given three texts: the entry left null reads as the default text of
// its code, as codes outside the table do.
TEST(ZELModuleTest, NullTableEntryReadsAsTheDefaultText) {
  class ShortTableModule : public ZELModule {
   public:
    ShortTableModule() : ZELModule("Short", nullptr) {}
    std::string GetMessageText(int code) const override {
      static constexpr std::array<const char*, 4> kTexts = {"zero\n", "one\n", "two\n"};
      return TableMessageText(kTexts, code);
    }
  };
  const ShortTableModule module;
  const struct {
    int code;
    std::string text;
  } cases[] = {{0, "zero\n"}, {2, "two\n"}, {3, "3\n"}, {4, "4\n"}, {-1, "-1\n"}};
  for (const auto& c : cases) {
    EXPECT_EQ(module.GetMessageText(c.code), c.text) << "code " << c.code;
  }
}

TEST(ZELModuleTest, PlainRootPrintsEveryCodeInDecimal) {
  ZELModule root("M", nullptr);
  StdoutCapture capture;
  EXPECT_EQ(root.ErrorMessage(0, "", nullptr), 1);
  EXPECT_EQ(root.WarningMessage(-5, "tail", nullptr), 0);
  EXPECT_EQ(root.StrMessage(12, "", nullptr), 0);
  EXPECT_EQ(capture.Text(), "ERROR: M 0\nWARNING: M -5\n tail12\n");
}

TEST(ZELModuleTest, PlainRootPrintsMessagesOfModulesBelowIt) {
  ZELModule root("M", nullptr);
  ZELSubModule sub(&root);
  const TableModule leaf("Leaf", &sub, {{1, "One.\n"}});
  StdoutCapture capture;
  EXPECT_EQ(leaf.ErrorMessage(1, "", nullptr), 1);
  EXPECT_EQ(capture.Text(), "ERROR: Leaf One.\n");
}

TEST(ZELModuleTest, EmptyNameStillGetsItsBlank) {
  ZELModule root("", nullptr);
  ZELSubModule sub(&root);
  const TableModule leaf("", &sub, {{1, "One.\n"}, {2, ""}});
  StdoutCapture capture;
  root.InfoMessage(3, "", nullptr);
  leaf.WarningMessage(1, "", nullptr);
  leaf.DebugMessage(2, "x\n", nullptr);
  EXPECT_EQ(capture.Text(), "INFO:  3\nWARNING:  One.\nDEBUG:   x\n");
}

TEST(ZELModuleTest, NameIsKeptByteForByte) {
  for (const std::string& name : {std::string(), std::string(" two words "),
                                 std::string("tab\there"), std::string("nul\0byte", 8)}) {
    const ZELModule module(name, nullptr);
    EXPECT_EQ(module.GetModuleName(), name);
  }
}

TEST(ZELModuleTest, PutMessageWritesTheLineUnchanged) {
  const ZELModule module("M", nullptr);
  for (const std::string& line :
       {std::string(), std::string("no line end"), std::string("two\nlines\n"),
        std::string("nul\0byte\n", 9)}) {
    StdoutCapture capture;
    module.PutMessage(line);
    EXPECT_EQ(capture.Text(), line);
  }
}

// A message without line end must still be on the descriptor before the operation returns;
// the capture is read here without flushing anything first.
TEST(ZELModuleTest, EachMessageIsFlushedBeforeTheOperationReturns) {
  ZELModule root("M", nullptr);
  StdoutCapture capture;
  root.StrMessage(3, "no line end", nullptr);
  char buffer[64] = {};
  const ssize_t count = ::pread(STDOUT_FILENO, buffer, sizeof buffer, 0);
  const std::string onDescriptor(buffer, count > 0 ? static_cast<size_t>(count) : 0);
  capture.Text();
  EXPECT_EQ(onDescriptor, "3\n no line end");
}

// Only the root prints: an originator's own PutMessage is never called, and the root's is
// called once per message with the whole line.
TEST(ZELModuleTest, RootsPutMessagePrintsNotTheOriginators) {
  {
    RecordingModule root("Root", nullptr);
    ZELSubModule sub(&root);
    const RecordingModule leaf("Leaf", &sub);
    StdoutCapture capture;
    EXPECT_EQ(leaf.InfoMessage(5, "x", nullptr), 0);
    EXPECT_EQ(leaf.ErrorMessage(6, "", nullptr), 1);
    EXPECT_EQ(capture.Text(), "");
    EXPECT_EQ(root.lines, (std::vector<std::string>{"INFO: Leaf 5\n x", "ERROR: Leaf 6\n"}));
    EXPECT_TRUE(leaf.lines.empty());
  }
  {
    ZELModule root("Root", nullptr);
    ZELSubModule sub(&root);
    const RecordingModule leaf("Leaf", &sub);
    StdoutCapture capture;
    leaf.StrMessage(1, "", nullptr);
    EXPECT_EQ(capture.Text(), "1\n");
    EXPECT_TRUE(leaf.lines.empty());
  }
}

// A root with a threshold and no sink still hands every line it prints to its own PutMessage,
// an override included; the messages below the threshold give their results without a line.
TEST(ZELModuleTest, PutMessageOverrideGetsEveryLineAboveTheThreshold) {
  RecordingModule root("Root", nullptr);
  ZELSubModule sub(&root);
  const RecordingModule leaf("Leaf", &sub);
  ASSERT_TRUE(root.SetMessageThreshold(MESSAGE_WARNING));
  EXPECT_EQ(root.GetMessageThreshold(), MESSAGE_WARNING);
  EXPECT_EQ(root.GetMessageSink(), nullptr);
  StdoutCapture capture;
  EXPECT_EQ(leaf.DebugMessage(1, "d", nullptr), 0);
  EXPECT_EQ(leaf.InfoMessage(1, "i", nullptr), 0);
  EXPECT_EQ(leaf.StrMessage(1, "s", nullptr), 0);
  EXPECT_EQ(leaf.WarningMessage(1, "w", nullptr), 0);
  EXPECT_EQ(leaf.ErrorMessage(1, "e", nullptr), 1);
  EXPECT_EQ(capture.Text(), "");
  EXPECT_EQ(root.lines, (std::vector<std::string>{"WARNING: Leaf 1\n w", "ERROR: Leaf 1\n e"}));
  EXPECT_TRUE(leaf.lines.empty());
}

// Only a root prints, so only a root takes a sink or a threshold: a module under a sub-module
// refuses both, keeps the defaults, and its messages still go to the root as before.
TEST(ZELModuleTest, ModuleThatIsNotARootRefusesSinkAndThreshold) {
  ThreeLevelTree tree;
  std::vector<std::string> forwarded;
  ZELForwardSink sink([&forwarded](const ZELMessage& message) { forwarded.push_back(message.line); });
  EXPECT_FALSE(tree.middle.SetMessageSink(&sink));
  EXPECT_FALSE(tree.middle.SetMessageThreshold(MESSAGE_ERROR));
  EXPECT_EQ(tree.middle.GetMessageSink(), nullptr);
  EXPECT_EQ(tree.middle.GetMessageThreshold(), MESSAGE_DEBUG);
  StdoutCapture capture;
  EXPECT_EQ(tree.leaf.InfoMessage(1, "", nullptr), 0);
  EXPECT_EQ(tree.middle.DebugMessage(1, "", nullptr), 0);
  EXPECT_EQ(capture.Text(), "INFO: Leaf Leaf one.\nDEBUG: Middle Middle one.\n");
  EXPECT_TRUE(forwarded.empty());
}

// Taking the sink off and setting the threshold back to debug restores the root's own output.
TEST(ZELModuleTest, NullSinkAndDebugThresholdRestoreTheDefaults) {
  ThreeLevelTree tree;
  std::vector<std::string> forwarded;
  ZELForwardSink sink([&forwarded](const ZELMessage& message) { forwarded.push_back(message.line); });
  ASSERT_TRUE(tree.root.SetMessageSink(&sink));
  ASSERT_TRUE(tree.root.SetMessageThreshold(MESSAGE_ERROR));
  EXPECT_EQ(tree.root.GetMessageSink(), &sink);
  EXPECT_EQ(tree.root.GetMessageThreshold(), MESSAGE_ERROR);
  ASSERT_TRUE(tree.root.SetMessageSink(nullptr));
  ASSERT_TRUE(tree.root.SetMessageThreshold(MESSAGE_DEBUG));
  EXPECT_EQ(tree.root.GetMessageSink(), nullptr);
  StdoutCapture capture;
  EXPECT_EQ(tree.leaf.DebugMessage(1, "", nullptr), 0);
  EXPECT_EQ(capture.Text(), "DEBUG: Leaf Leaf one.\n");
  EXPECT_TRUE(forwarded.empty());
}

// A root's sink and threshold go with it: a module built later at the same address starts
// with the defaults and prints everything to standard output.
TEST(ZELModuleTest, DestroyedRootTakesItsSettingsAlong) {
  alignas(ZELModule) unsigned char storage[sizeof(ZELModule)];
  std::vector<std::string> forwarded;
  ZELForwardSink sink([&forwarded](const ZELMessage& message) { forwarded.push_back(message.line); });
  auto* first = new (storage) ZELModule("First", nullptr);
  ASSERT_TRUE(first->SetMessageSink(&sink));
  ASSERT_TRUE(first->SetMessageThreshold(MESSAGE_ERROR));
  first->~ZELModule();

  auto* second = new (storage) ZELModule("Second", nullptr);
  ASSERT_EQ(static_cast<void*>(second), static_cast<void*>(first));
  EXPECT_EQ(second->GetMessageSink(), nullptr);
  EXPECT_EQ(second->GetMessageThreshold(), MESSAGE_DEBUG);
  StdoutCapture capture;
  EXPECT_EQ(second->InfoMessage(1, "", nullptr), 0);
  EXPECT_EQ(capture.Text(), "INFO: Second 1\n");
  EXPECT_TRUE(forwarded.empty());
  second->~ZELModule();
}

// A threshold outside the kinds is kept as given and compared as a number: one before
// MESSAGE_DEBUG prints every message, one past MESSAGE_BANNER none; the banner is printed
// whatever the threshold, and the operations return their results.
TEST(ZELModuleTest, ThresholdOutsideTheKindsIsComparedAsANumber) {
  const std::string banner = "  Root 1.0.0 BETA 2004 - 2006\n";
  const struct {
    std::int32_t threshold;
    std::string output;
  } cases[] = {
      {-1, banner + "DEBUG: Leaf Leaf one.\nERROR: Leaf Leaf one.\n"},
      {INT32_MIN, banner + "DEBUG: Leaf Leaf one.\nERROR: Leaf Leaf one.\n"},
      {MESSAGE_BANNER + 1, banner},
      {INT32_MAX, banner},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.threshold);
    ThreeLevelTree tree;
    ASSERT_TRUE(tree.root.SetMessageThreshold(static_cast<ZEL_MESSAGE_KIND>(c.threshold)));
    EXPECT_EQ(tree.root.GetMessageThreshold(), c.threshold);
    StdoutCapture capture;
    tree.root.ShowBanner();
    EXPECT_EQ(tree.leaf.DebugMessage(1, "", nullptr), 0);
    EXPECT_EQ(tree.leaf.ErrorMessage(1, "", nullptr), 1);
    EXPECT_EQ(capture.Text(), c.output);
  }
}

// Settings belong to one root: another root in the same program keeps printing everything.
TEST(ZELModuleTest, SettingsOfOneRootLeaveOtherRootsAlone) {
  ZELModule quiet("Quiet", nullptr);
  const ZELModule loud("Loud", nullptr);
  ASSERT_TRUE(quiet.SetMessageThreshold(MESSAGE_BANNER));
  StdoutCapture capture;
  EXPECT_EQ(quiet.ErrorMessage(1, "", nullptr), 1);
  EXPECT_EQ(loud.DebugMessage(1, "", nullptr), 0);
  EXPECT_EQ(capture.Text(), "DEBUG: Loud 1\n");
}

TEST(ZELModuleTest, FindMainModuleReturnsTheMainModuleAtTheRoot) {
  const ThreeLevelTree mainRooted;
  ZELModule plainRoot("Plain", nullptr);
  ZELSubModule plainRootSub(&plainRoot);
  ZELModule plainMiddle("PlainMiddle", &plainRootSub);
  ZELSubModule plainMiddleSub(&plainMiddle);
  const ZELModule plainLeaf("PlainLeaf", &plainMiddleSub);

  const struct {
    const char* description;
    const ZELModule* module;
    const ZELMainModule* expected;
  } cases[] = {
      {"the main module itself", &mainRooted.root, &mainRooted.root},
      {"one level below a main module", &mainRooted.middle, &mainRooted.root},
      {"two levels below a main module", &mainRooted.leaf, &mainRooted.root},
      {"a plain root itself", &plainRoot, nullptr},
      {"one level below a plain root", &plainMiddle, nullptr},
      {"two levels below a plain root", &plainLeaf, nullptr},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.module->FindMainModule(), c.expected) << c.description;
  }
}

}  // namespace
}  // namespace zel::zellib
