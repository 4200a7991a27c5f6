// SPDX-License-Identifier: MIT
#include "testImplementation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "show.h"
#include "stdout_capture.h"
#include "testModuleAppl.h"
#include "testModuleImplementation.h"

namespace zel::testappl {
namespace {

using zel::testing::Show;
using zel::testing::StdoutCapture;
using zellib::ZELAbsModule;

using MessageOperation = int (ZELAbsModule::*)(int, const std::string&,
                                               const ZELAbsModule*) const;

// The implementation module hung under the implementation sub-module of a test main module, as
// the application object sets it up.
class TestModuleImplementationTest : public ::testing::Test {
 protected:
  // Must be declared before module, which is constructed from this object's sub-module pointer.
  TestModuleAppl main{"proj.cfg", "TestApplication", 1, 0, 0, 2004, 2006, zellib::VERSION_BETA};
  TestModuleImplementation module{main.implementationSubModule};
};

// Codes 0 and 1 have texts of their own; any other tested code, negative ones included, comes back
// as its decimal number and a newline.
TEST_F(TestModuleImplementationTest, NameAndMessageTexts) {
  EXPECT_EQ(module.GetModuleName(), "TestImplementation");
  const struct {
    int code;
    std::string text;
  } cases[] = {
      {0, "No error.\n"}, {1, "Hello world.\n"}, {2, "2\n"}, {-1, "-1\n"}, {7, "7\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(module.GetMessageText(c.code), c.text);
  }
}

TEST_F(TestModuleImplementationTest, MessagesClimbToTheMainModuleWithThisModulesNameAndTexts) {
  const struct {
    const char* kind;
    // A pointer to a base class member, so one loop can drive all five kinds of message.
    MessageOperation operation;
    int code;
    // Extra text is written after the message and a space. As the message already ends with a
    // newline, "x" appears as " x" on the next line; an empty text adds nothing, not even the
    // space.
    std::string text;
    std::string output;
    // Only the error kind returns 1; the others return 0, whatever the code.
    int result;
  } cases[] = {
      {"str", &ZELAbsModule::StrMessage, 1, "", "Hello world.\n", 0},
      {"info with text", &ZELAbsModule::InfoMessage, 1, "x",
       "INFO: TestImplementation Hello world.\n x", 0},
      {"warning", &ZELAbsModule::WarningMessage, 0, "", "WARNING: TestImplementation No error.\n",
       0},
      {"error", &ZELAbsModule::ErrorMessage, 1, "", "ERROR: TestImplementation Hello world.\n", 1},
      {"debug outside the table", &ZELAbsModule::DebugMessage, 7, "",
       "DEBUG: TestImplementation 7\n", 0},
      {"info of a negative code", &ZELAbsModule::InfoMessage, -1, "",
       "INFO: TestImplementation -1\n", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    StdoutCapture capture;
    // Calls go through the base type, the way code that knows only ZELAbsModule would make them.
    const ZELAbsModule& raiser = module;
    // The originator is null, yet the output names TestImplementation: the module has to put
    // itself in as originator on the way up, or the main module's name and texts would appear.
    EXPECT_EQ((raiser.*c.operation)(c.code, c.text, nullptr), c.result);
    EXPECT_EQ(capture.Text(), c.output);
  }
}

// Checks both links of the upward chain, from module to sub-module and from sub-module to main
// module; the getters and messages depend on it.
TEST_F(TestModuleImplementationTest, PointersLeadToTheSubModuleAndTheMainModule) {
  EXPECT_EQ(module.GetTestImplementationSubModulePtr(), main.implementationSubModule);
  EXPECT_EQ(main.implementationSubModule->GetTestModuleApplPtr(), &main);
}

// A value getter of the implementation module and the sub-module getter of the same name,
// each with its result written as text.
struct Getter {
  const char* name;
  // The table entries are lambdas without captures, which convert to plain function pointers; they
  // turn int, double and string getters into one signature.
  std::string (*viaModule)(const TestModuleImplementation&);
  std::string (*viaSubModule)(const TestImplementationSubModule&);
};

const Getter kGetters[] = {
    {"GetInt1", [](const TestModuleImplementation& m) { return Show(m.GetInt1()); },
     [](const TestImplementationSubModule& s) { return Show(s.GetInt1()); }},
    {"GetDouble1", [](const TestModuleImplementation& m) { return Show(m.GetDouble1()); },
     [](const TestImplementationSubModule& s) { return Show(s.GetDouble1()); }},
    {"GetString1", [](const TestModuleImplementation& m) { return m.GetString1(); },
     [](const TestImplementationSubModule& s) { return s.GetString1(); }},
    {"GetInt2", [](const TestModuleImplementation& m) { return Show(m.GetInt2()); },
     [](const TestImplementationSubModule& s) { return Show(s.GetInt2()); }},
    {"GetDouble2", [](const TestModuleImplementation& m) { return Show(m.GetDouble2()); },
     [](const TestImplementationSubModule& s) { return Show(s.GetDouble2()); }},
    {"GetString2", [](const TestModuleImplementation& m) { return m.GetString2(); },
     [](const TestImplementationSubModule& s) { return s.GetString2(); }},
    {"GetInt3", [](const TestModuleImplementation& m) { return Show(m.GetInt3()); },
     [](const TestImplementationSubModule& s) { return Show(s.GetInt3()); }},
    {"GetDouble3", [](const TestModuleImplementation& m) { return Show(m.GetDouble3()); },
     [](const TestImplementationSubModule& s) { return Show(s.GetDouble3()); }},
    {"GetString3", [](const TestModuleImplementation& m) { return m.GetString3(); },
     [](const TestImplementationSubModule& s) { return s.GetString3(); }},
};

TEST_F(TestModuleImplementationTest, GettersReadTheMainModulesCurrentValues) {
  // Listed in the order of kGetters, since both are indexed by the same row; Show writes the
  // double 10.0 as "10".
  const std::string defaults[] = {"1",  "10", "DefaultString1", "2", "20",
                                  "DefaultString2", "3", "30", "DefaultString3"};
  for (int row = 0; row < 9; ++row) {
    SCOPED_TRACE(kGetters[row].name);
    EXPECT_EQ(kGetters[row].viaModule(module), defaults[row]);
    EXPECT_EQ(kGetters[row].viaSubModule(*main.implementationSubModule), defaults[row]);
  }

  // The fields change after the modules were built. A getter that returned a value copied at
  // construction would still give the defaults in the second loop.
  main.intValue1 = 11;
  main.doubleValue1 = 1.5;
  main.stringValue1 = "s1";
  main.intValue2 = -22;
  main.doubleValue2 = 2.5;
  main.stringValue2 = "s2";
  main.intValue3 = 33;
  main.doubleValue3 = -3.5;
  main.stringValue3 = "s3";
  const std::string changed[] = {"11", "1.5", "s1", "-22", "2.5", "s2", "33", "-3.5", "s3"};
  for (int row = 0; row < 9; ++row) {
    SCOPED_TRACE(kGetters[row].name);
    EXPECT_EQ(kGetters[row].viaModule(module), changed[row]);
    EXPECT_EQ(kGetters[row].viaSubModule(*main.implementationSubModule), changed[row]);
  }
}

TEST_F(TestModuleImplementationTest, StringGettersReferToTheMainModulesFields) {
  const TestImplementationSubModule& sub = *main.implementationSubModule;
  // Compares addresses, not contents: the getters must return references to the main module's own
  // strings. The reference is therefore tied to the main module's lifetime and shows later changes
  // to the field.
  EXPECT_EQ(&module.GetString1(), &main.stringValue1);
  EXPECT_EQ(&module.GetString2(), &main.stringValue2);
  EXPECT_EQ(&module.GetString3(), &main.stringValue3);
  EXPECT_EQ(&sub.GetString1(), &main.stringValue1);
  EXPECT_EQ(&sub.GetString2(), &main.stringValue2);
  EXPECT_EQ(&sub.GetString3(), &main.stringValue3);
}

TEST_F(TestModuleImplementationTest, ImplementationRunWritesHelloWorldAndSucceeds) {
  // Works from the sub-module pointer alone and does not use the fixture's module, yet prints the
  // same name and text.
  TestImplementation implementation(main.implementationSubModule);
  StdoutCapture capture;
  EXPECT_EQ(implementation.Run(), 0);
  EXPECT_EQ(capture.Text(), "INFO: TestImplementation Hello world.\n");
}

// Runs each case on the implementation sub-module and on the configuration sub-module, expecting
// identical output, so the first may not treat warnings differently from the second.
TEST_F(TestModuleImplementationTest, SubModuleWarningsPrintLikeThoseOfAPlainSubModule) {
  // The table stores a choice instead of a pointer because kSubModuleItself stands for a different
  // object in each pass of the inner loop.
  enum Originator { kNone, kImplementationModule, kSubModuleItself };
  const struct {
    const char* description;
    int code;
    std::string text;
    Originator originator;
    // The originator decides both name and text: with none, code 2 gives the main module's "Init
    // module."; with the implementation module, code 1 gives "Hello world.". A sub-module as
    // originator yields the Unknown wording, which has no newline at the end.
    std::string output;
  } cases[] = {
      {"no originator shows the main module", 2, "", kNone,
       "WARNING: TestApplication Init module.\n"},
      {"implementation module as originator", 1, "x", kImplementationModule,
       "WARNING: TestImplementation Hello world.\n x"},
      {"code outside the main module's table", -3, "", kNone, "WARNING: TestApplication -3\n"},
      {"the sub-module itself as originator", 0, "", kSubModuleItself,
       "WARNING: Unknown Unknown message"},
  };
  const zellib::ZELSubModule* subModules[] = {main.implementationSubModule,
                                               main.configReadSubModule};
  for (const auto& c : cases) {
    for (const zellib::ZELSubModule* sub : subModules) {
      SCOPED_TRACE(std::string(c.description) +
                   (sub == main.configReadSubModule ? " (plain)" : " (implementation)"));
      // Stays null for kNone, which makes the main module speak for itself.
      const ZELAbsModule* originator = nullptr;
      if (c.originator == kImplementationModule) {
        originator = &module;
      } else if (c.originator == kSubModuleItself) {
        originator = sub;
      }
      StdoutCapture capture;
      EXPECT_EQ(sub->WarningMessage(c.code, c.text, originator), 0);
      EXPECT_EQ(capture.Text(), c.output);
    }
  }
}

// A main module that records the warnings reaching it and answers with a result of its own,
// so that the sub-module's relay of arguments and result can be seen.
class RecordingMainModule : public TestModuleAppl {
 public:
  // Uses the same identity arguments as the fixture; only the handling of warnings differs from
  // the real main module.
  RecordingMainModule()
      : TestModuleAppl("proj.cfg", "TestApplication", 1, 0, 0, 2004, 2006,
                       zellib::VERSION_BETA) {}

  // Replaces the printing altogether, so these calls write nothing and the test needs no capture.
  int WarningMessage(int code, const std::string& text,
                     const ZELAbsModule* originator) const override {
    ++calls;
    lastCode = code;
    lastText = text;
    lastOriginator = originator;
    // Differs from the 0 that warnings return elsewhere in these tests, so a relay that dropped
    // the result and returned its own would be noticed.
    return 5;
  }

  // The recorded fields are mutable because the override is const and could not write to them
  // otherwise.
  mutable int calls = 0;
  mutable int lastCode = 0;
  // Has to be a copy: a literal such as "t" becomes a temporary string that is gone once the
  // call's full expression ends.
  mutable std::string lastText;
  mutable const ZELAbsModule* lastOriginator = nullptr;
};

TEST(TestImplementationSubModuleTest, WarningPassesArgumentsAndResultUnchanged) {
  RecordingMainModule main;
  const TestModuleImplementation module(main.implementationSubModule);

  EXPECT_EQ(main.implementationSubModule->WarningMessage(9, "t", nullptr), 5);
  EXPECT_EQ(main.calls, 1);
  EXPECT_EQ(main.lastCode, 9);
  EXPECT_EQ(main.lastText, "t");
  // The sub-module hands null on unchanged; it does not put itself in as originator.
  EXPECT_EQ(main.lastOriginator, nullptr);

  EXPECT_EQ(main.implementationSubModule->WarningMessage(-4, "", &module), 5);
  // The count rises by exactly one for each call, so a warning relayed twice would fail here.
  EXPECT_EQ(main.calls, 2);
  EXPECT_EQ(main.lastCode, -4);
  EXPECT_EQ(main.lastText, "");
  EXPECT_EQ(main.lastOriginator, &module);

  EXPECT_EQ(module.WarningMessage(3, "y", nullptr), 5);
  EXPECT_EQ(main.calls, 3);
  EXPECT_EQ(main.lastCode, 3);
  EXPECT_EQ(main.lastText, "y");
  // Null was passed here too, but this call started at the module, which fills in its own address
  // before handing the warning up.
  EXPECT_EQ(main.lastOriginator, &module);
}

}  // namespace
}  // namespace zel::testappl
