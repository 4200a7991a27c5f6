// SPDX-License-Identifier: MIT
#include "testModuleAppl.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <locale>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "scoped_state.h"
#include "show.h"
#include "stdout_capture.h"
#include "temp_dir.h"

namespace zel::testappl {
namespace {

using zel::testing::CommaDecimalLocale;
using zel::testing::GlobalLocale;
using zel::testing::Show;
using zel::testing::WorkingDirectory;
using zel::testing::StdoutCapture;
using zel::testing::TempDir;

// Tests the main module in stages: construction, message texts, source marks, the copy step, the
// report, and finally complete runs on real files. Each parameter has a value field and a mark
// that records where the value came from: 0 default, 1 main file, 2 project file, 3 copied. The
// stage tests set these fields directly and call UpdateParameters or PrintParameters alone, while
// the run tests let Run fill them from test.config and then the project file. State and StateWith
// turn all nine pairs into text, so one comparison also catches unwanted changes.
const char kBanner[] = "  TestApplication 1.0.0 BETA 2004 - 2006\n";
const char kStarted[] = "INFO: TestApplication   Test program started.\n";

// Only the path varies; the remaining arguments are the ones that produce kBanner, so the two must
// change together.
std::unique_ptr<TestModuleAppl> MakeModule(const std::string& projectConfigPath) {
  return std::make_unique<TestModuleAppl>(projectConfigPath, "TestApplication", 1, 0, 0, 2004,
                                          2006, zellib::VERSION_BETA);
}

// Builds the exact report line, for example "INFO: TestApplication  Parameter IntValue2 from file
// test.config: 22" and a newline. The file name is inserted as given.
std::string ReportLine(const std::string& key, const std::string& file, const std::string& value) {
  return "INFO: TestApplication  Parameter " + key + " from file " + file + ": " + value + "\n";
}

// Adds no separator, because each line from ReportLine already ends with a newline.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
  }
  return text;
}

// The nine parameters in their fixed order: key, mark field and the value field as text.
struct Field {
  const char* key;
  // A pointer to the member rather than a copy of it, so tests can both read and set the mark of
  // whichever module they hold.
  int TestModuleAppl::*mark;
  std::string (*value)(const TestModuleAppl&);
};

const Field kFields[] = {
    {"IntValue1", &TestModuleAppl::intValue1Source,
     [](const TestModuleAppl& m) { return Show(m.intValue1); }},
    {"DoubleValue1", &TestModuleAppl::doubleValue1Source,
     [](const TestModuleAppl& m) { return Show(m.doubleValue1); }},
    {"StringValue1", &TestModuleAppl::stringValue1Source,
     [](const TestModuleAppl& m) { return m.stringValue1; }},
    {"IntValue2", &TestModuleAppl::intValue2Source,
     [](const TestModuleAppl& m) { return Show(m.intValue2); }},
    {"DoubleValue2", &TestModuleAppl::doubleValue2Source,
     [](const TestModuleAppl& m) { return Show(m.doubleValue2); }},
    {"StringValue2", &TestModuleAppl::stringValue2Source,
     [](const TestModuleAppl& m) { return m.stringValue2; }},
    {"IntValue3", &TestModuleAppl::intValue3Source,
     [](const TestModuleAppl& m) { return Show(m.intValue3); }},
    {"DoubleValue3", &TestModuleAppl::doubleValue3Source,
     [](const TestModuleAppl& m) { return Show(m.doubleValue3); }},
    {"StringValue3", &TestModuleAppl::stringValue3Source,
     [](const TestModuleAppl& m) { return m.stringValue3; }},
};

// Each parameter as "Key=value@mark", in the fixed order.
std::vector<std::string> State(const TestModuleAppl& module) {
  std::vector<std::string> state;
  for (const Field& field : kFields) {
    // A value of 7 taken from the project file becomes "IntValue1=7@2". Including the mark
    // distinguishes a default from an equal value that was read from a file.
    state.push_back(std::string(field.key) + "=" + field.value(module) + "@" +
                    Show(module.*field.mark));
  }
  return state;
}

// The state of a fresh module with some parameters replaced, each given as "value@mark".
std::vector<std::string> StateWith(const std::map<std::string, std::string>& changed) {
  // These texts repeat the constructor's defaults with mark 0 and must follow them if they change.
  const std::map<std::string, std::string> defaults = {
      {"IntValue1", "1@0"},    {"DoubleValue1", "10@0"}, {"StringValue1", "DefaultString1@0"},
      {"IntValue2", "2@0"},    {"DoubleValue2", "20@0"}, {"StringValue2", "DefaultString2@0"},
      {"IntValue3", "3@0"},    {"DoubleValue3", "30@0"}, {"StringValue3", "DefaultString3@0"},
  };
  std::vector<std::string> state;
  for (const Field& field : kFields) {
    // The loop asks only for the nine known keys. A misspelled key in changed is therefore ignored
    // without notice, and the default is expected in its place.
    const auto found = changed.find(field.key);
    state.push_back(std::string(field.key) + "=" +
                    (found != changed.end() ? found->second : defaults.at(field.key)));
  }
  return state;
}

TEST(TestModuleApplTest, ConstructorSetsDefaultsMarksAndIdentityAndPrintsNothing) {
  // Starts before construction, unlike in the run tests, because the constructor's own silence is
  // being checked.
  StdoutCapture capture;
  const auto module = MakeModule("./proj.cfg");
  EXPECT_EQ(capture.Text(), "");

  EXPECT_EQ(State(*module), StateWith({}));
  EXPECT_EQ(module->projectConfigPath, "./proj.cfg");
  EXPECT_EQ(module->GetModuleName(), "TestApplication");
  std::string banner;
  module->GetModuleInfo(banner, 0);
  EXPECT_EQ(banner, kBanner);
  // Stops the test on null, since both pointers are dereferenced below.
  ASSERT_NE(module->implementationSubModule, nullptr);
  ASSERT_NE(module->configReadSubModule, nullptr);
  // Each sub-module must point back to the module that holds it; messages raised on a sub-module
  // reach the main module over this link.
  EXPECT_EQ(module->implementationSubModule->GetOwner(), module.get());
  EXPECT_EQ(module->configReadSubModule->GetOwner(), module.get());
}

TEST(TestModuleApplTest, ConstructorPassesNameNumbersAndStageUpInOrder) {
  // All the numbers differ from each other and from the usual ones, so two swapped arguments would
  // change the banner.
  const TestModuleAppl module("p.cfg", "Other", 2, 3, 4, 1999, 2001, zellib::VERSION_ALPHA);
  std::string banner;
  module.GetModuleInfo(banner, 0);
  EXPECT_EQ(banner, "  Other 2.3.4 ALPHA 1999 - 2001\n");
  EXPECT_EQ(module.projectConfigPath, "p.cfg");
}

// Codes 0 to 4 have texts and code 5 is known but empty; from 6 upwards, and for negative codes,
// the number itself is the text. INT_MIN has no positive int counterpart, so it shows that the
// sign is handled over the full range.
TEST(TestModuleApplTest, MessageTextsOfTheTestProgram) {
  const struct {
    int code;
    std::string text;
  } cases[] = {
      {0, "No error.\n"},
      {1, "Error in implementation module.\n"},
      {2, "Init module.\n"},
      {3, "  Test program started.\n"},
      {4, "  Test program finished.\n"},
      {5, ""},
      {6, "6\n"},
      {-1, "-1\n"},
      {100, "100\n"},
      {INT_MIN, "-2147483648\n"},
  };
  const auto module = MakeModule("proj.cfg");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(module->GetMessageText(c.code), c.text);
  }
}

TEST(TestModuleApplTest, SourceQueriesAreTrueForEveryMarkButTheDefault) {
  const struct {
    const char* name;
    bool (TestModuleAppl::*query)() const;
    int TestModuleAppl::*mark;
  } queries[] = {
      {"IfIntValue1", &TestModuleAppl::IfIntValue1, &TestModuleAppl::intValue1Source},
      {"IfDoubleValue1", &TestModuleAppl::IfDoubleValue1, &TestModuleAppl::doubleValue1Source},
      {"IfStringValue1", &TestModuleAppl::IfStringValue1, &TestModuleAppl::stringValue1Source},
      {"IfStringValue3", &TestModuleAppl::IfStringValue3, &TestModuleAppl::stringValue3Source},
  };
  for (const auto& q : queries) {
    // Stepping from the first mark to the last relies on the marks being consecutive integers.
    for (int mark = SOURCE_DEFAULT; mark <= SOURCE_COPIED; ++mark) {
      SCOPED_TRACE(std::string(q.name) + " with mark " + Show(mark));
      const auto module = MakeModule("proj.cfg");
      // Every other parameter came from a file, so a query that reads the wrong mark shows.
      for (const Field& field : kFields) {
        (*module).*field.mark = SOURCE_MAIN_CONFIG;
      }
      (*module).*q.mark = mark;
      // A copied value counts as set, just like one from a file; only the default mark gives
      // false.
      EXPECT_EQ(((*module).*q.query)(), mark != SOURCE_DEFAULT);
    }
  }
}

// The copy needs both conditions: StringValue1 marked with either file, and StringValue3 still at
// its default mark. With marks 2 and 0, "three" becomes "one" and its mark becomes 3; with marks 2
// and 1, StringValue3 keeps both its value and its mark.
TEST(TestModuleApplTest, UpdateCopiesStringValue1OnlyWhenItCameFromAFileAndStringValue3DidNot) {
  const struct {
    int stringValue1Source;
    int stringValue3Source;
    std::string stringValue3;
    int stringValue3SourceAfter;
  } cases[] = {
      {SOURCE_DEFAULT, SOURCE_DEFAULT, "three", SOURCE_DEFAULT},
      {SOURCE_MAIN_CONFIG, SOURCE_DEFAULT, "one", SOURCE_COPIED},
      {SOURCE_PROJECT_CONFIG, SOURCE_DEFAULT, "one", SOURCE_COPIED},
      {SOURCE_DEFAULT, SOURCE_MAIN_CONFIG, "three", SOURCE_MAIN_CONFIG},
      {SOURCE_MAIN_CONFIG, SOURCE_MAIN_CONFIG, "three", SOURCE_MAIN_CONFIG},
      {SOURCE_MAIN_CONFIG, SOURCE_PROJECT_CONFIG, "three", SOURCE_PROJECT_CONFIG},
      {SOURCE_PROJECT_CONFIG, SOURCE_PROJECT_CONFIG, "three", SOURCE_PROJECT_CONFIG},
      {SOURCE_PROJECT_CONFIG, SOURCE_COPIED, "three", SOURCE_COPIED},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("marks " + Show(c.stringValue1Source) + " and " + Show(c.stringValue3Source));
    const auto module = MakeModule("proj.cfg");
    // The two strings differ, so the value left in StringValue3 shows whether the copy happened.
    // The marks alone would not prove that the text moved.
    module->stringValue1 = "one";
    module->stringValue1Source = c.stringValue1Source;
    module->stringValue3 = "three";
    module->stringValue3Source = c.stringValue3Source;

    StdoutCapture capture;
    module->UpdateParameters();
    // The copy is silent; nothing tells the user that StringValue3 was filled in.
    EXPECT_EQ(capture.Text(), "");

    EXPECT_EQ(module->stringValue3, c.stringValue3);
    EXPECT_EQ(module->stringValue3Source, c.stringValue3SourceAfter);
    // The source of the copy must keep its value and mark, because the report that follows relies
    // on them.
    EXPECT_EQ(module->stringValue1, "one");
    EXPECT_EQ(module->stringValue1Source, c.stringValue1Source);
  }
}

// Marks one parameter at a time and leaves the other eight at default, so the whole output is
// either that parameter's line or empty. Marks 0 and 3 print nothing; marks 1 and 2 differ only in
// the file named.
TEST(TestModuleApplTest, ReportPrintsOneLineForAParameterMarkedFromAFile) {
  const char* defaults[] = {"1",  "10", "DefaultString1", "2",
                            "20", "DefaultString2",     "3",
                            "30", "DefaultString3"};
  for (int row = 0; row < 9; ++row) {
    const Field& field = kFields[row];
    for (int mark = SOURCE_DEFAULT; mark <= SOURCE_COPIED; ++mark) {
      SCOPED_TRACE(std::string(field.key) + " with mark " + Show(mark));
      const auto module = MakeModule("./x.cfg");
      (*module).*field.mark = mark;
      std::string expected;
      if (mark == SOURCE_MAIN_CONFIG) {
        // The value is still the default because only the mark was changed: the report trusts the
        // mark and does not compare values.
        expected = ReportLine(field.key, "test.config", defaults[row]);
      } else if (mark == SOURCE_PROJECT_CONFIG) {
        // The path is printed as passed in, with its leading "./".
        expected = ReportLine(field.key, "./x.cfg", defaults[row]);
      }
      StdoutCapture capture;
      module->PrintParameters();
      EXPECT_EQ(capture.Text(), expected);
    }
  }
}

TEST(TestModuleApplTest, ReportListsTheValuesInForceInTheFixedOrder) {
  const auto module = MakeModule("proj.cfg");
  module->intValue1 = 11;
  module->doubleValue1 = 1.5;
  module->stringValue1 = "s1";
  module->intValue2 = 22;
  module->doubleValue2 = 2.5;
  module->stringValue2 = "s2";
  module->intValue3 = 33;
  module->doubleValue3 = 3.5;
  module->stringValue3 = "s3";
  // Alternates the sources, even rows from the project file and odd rows from the main file. A
  // report grouped by file instead of by parameter order would come out differently.
  for (int row = 0; row < 9; ++row) {
    (*module).*kFields[row].mark = row % 2 == 0 ? SOURCE_PROJECT_CONFIG : SOURCE_MAIN_CONFIG;
  }

  StdoutCapture capture;
  module->PrintParameters();
  EXPECT_EQ(capture.Text(), Joined({
                                ReportLine("IntValue1", "proj.cfg", "11"),
                                ReportLine("DoubleValue1", "test.config", "1.5"),
                                ReportLine("StringValue1", "proj.cfg", "s1"),
                                ReportLine("IntValue2", "test.config", "22"),
                                ReportLine("DoubleValue2", "proj.cfg", "2.5"),
                                ReportLine("StringValue2", "test.config", "s2"),
                                ReportLine("IntValue3", "proj.cfg", "33"),
                                ReportLine("DoubleValue3", "test.config", "3.5"),
                                ReportLine("StringValue3", "proj.cfg", "s3"),
                            }));
}

TEST(TestModuleApplTest, ReportIsEmptyWhenNoValueCameFromAFile) {
  const auto module = MakeModule("proj.cfg");
  // A copied value has no file to name, so it stays out of the report even though it is in force.
  module->stringValue3Source = SOURCE_COPIED;
  StdoutCapture capture;
  module->PrintParameters();
  EXPECT_EQ(capture.Text(), "");
}

struct NumberCase {
  // The double and the integer of a row are independent inputs, reported together only to save
  // runs.
  double doubleValue;
  int intValue;
  std::string doubleText;
  std::string intText;
};

// Doubles follow the stream default of six significant digits: 1234567.0 becomes 1.23457e+06, and
// 999999.5 rounds up to 1e+06. The switch to exponents lies between 100000 and 1000000 at the
// upper end, and between 0.0001 and 0.00001 at the lower. Integers are written in full, so 1234567
// keeps all its digits.
const NumberCase kNumberCases[] = {
    {10.0, 0, "10", "0"},
    {2.5, -7, "2.5", "-7"},
    {1234567.0, 1234567, "1.23457e+06", "1234567"},
    {0.0001, INT_MAX, "0.0001", "2147483647"},
    {0.00001, INT_MIN, "1e-05", "-2147483648"},
    {-0.5, -1000, "-0.5", "-1000"},
    {100000.0, 100000, "100000", "100000"},
    {1000000.0, 1000000, "1e+06", "1000000"},
    {999999.5, 42, "1e+06", "42"},
    {1234.5, 1234, "1234.5", "1234"},
    {-1e-7, 7, "-1e-07", "7"},
};

// Reports DoubleValue1 and IntValue2 from the main file with the given values.
std::string ReportOfNumbers(double doubleValue, int intValue) {
  // The other seven parameters keep the default mark, so the output is exactly two lines, with
  // DoubleValue1 first because the fixed order puts it before IntValue2.
  const auto module = MakeModule("proj.cfg");
  module->doubleValue1 = doubleValue;
  module->doubleValue1Source = SOURCE_MAIN_CONFIG;
  module->intValue2 = intValue;
  module->intValue2Source = SOURCE_MAIN_CONFIG;
  StdoutCapture capture;
  module->PrintParameters();
  return capture.Text();
}

TEST(TestModuleApplTest, ReportWritesNumbersInTheDefaultStreamFormat) {
  for (const NumberCase& c : kNumberCases) {
    SCOPED_TRACE(c.doubleText);
    EXPECT_EQ(ReportOfNumbers(c.doubleValue, c.intValue),
              ReportLine("DoubleValue1", "test.config", c.doubleText) +
                  ReportLine("IntValue2", "test.config", c.intText));
  }
}

TEST(TestModuleApplTest, ReportNumbersIgnoreTheGlobalLocale) {
  const GlobalLocale comma(CommaDecimalLocale());
  // Created after the global locale was changed, since a stream takes the global locale in force
  // at its construction.
  std::ostringstream probe;
  probe << 1234567 << ' ' << 2.5;
  // Proves that the locale really alters ordinary streams. Without this the loop below could pass
  // merely because the locale had no effect, so the test stops here if the probe looks wrong.
  ASSERT_EQ(probe.str(), "1.234.567 2,5");

  for (const NumberCase& c : kNumberCases) {
    SCOPED_TRACE(c.doubleText);
    // The expected texts are those of the default format: 1234567 without grouping dots and 2.5
    // with a point. The module's number formatting must therefore not depend on the global locale.
    EXPECT_EQ(ReportOfNumbers(c.doubleValue, c.intValue),
              ReportLine("DoubleValue1", "test.config", c.doubleText) +
                  ReportLine("IntValue2", "test.config", c.intText));
  }
}

TEST(TestModuleApplTest, ReportWritesStringsAsStored) {
  // No quoting, escaping or trimming is applied. An empty string still produces a line, which then
  // ends in a colon and a space before the newline.
  for (const std::string value : {"", "\"quoted\"", "two words", "tab\there"}) {
    SCOPED_TRACE(value);
    const auto module = MakeModule("proj.cfg");
    module->stringValue2 = value;
    module->stringValue2Source = SOURCE_PROJECT_CONFIG;
    StdoutCapture capture;
    module->PrintParameters();
    EXPECT_EQ(capture.Text(), ReportLine("StringValue2", "proj.cfg", value));
  }
}

TEST(TestModuleApplTest, MessageOnTheConfigReadSubModuleShowsTheMainModule) {
  const auto module = MakeModule("proj.cfg");
  {
    // Each capture has its own block so that it ends before the next begins and holds just one
    // message.
    StdoutCapture capture;
    // The configuration sub-module has no name or texts of its own to show here: code 2 is looked
    // up in the main module's table.
    EXPECT_EQ(module->configReadSubModule->InfoMessage(2, "", nullptr), 0);
    EXPECT_EQ(capture.Text(), "INFO: TestApplication Init module.\n");
  }
  {
    StdoutCapture capture;
    // Returns 1 because it is an error; the 1 passed as code selects only the text.
    EXPECT_EQ(module->configReadSubModule->ErrorMessage(1, "x", nullptr), 1);
    EXPECT_EQ(capture.Text(), "ERROR: TestApplication Error in implementation module.\n x");
  }
}

// Runs the main module in a fresh temporary working directory.
class TestModuleApplRunTest : public ::testing::Test {
 protected:
  // Writes name into the working directory unless content is null.
  void WriteFile(const std::string& name, const char* content) {
    // Null and "" mean different things: null leaves the file absent, which makes a read fail,
    // while "" stands for a file that exists but sets no values.
    if (content != nullptr) {
      dir.Write(name, content);
    }
  }

  TempDir dir;
  // Takes its path from dir and so must remain declared after it.
  WorkingDirectory cwd{dir.Path()};
};

TEST_F(TestModuleApplRunTest, ResolvesReportsAndCopiesStringValue1) {
  struct Case {
    const char* description;
    const char* mainConfig;
    std::string projectPath;
    // Null in the last row, where the project path is test.config itself: writing again would
    // replace the content just stored for the main file.
    const char* projectConfig;
    // Lines are in the fixed parameter order, not in the order of the files. In the first row
    // DoubleValue2 precedes IntValue1 in the project file but is reported last.
    std::vector<std::string> report;
    // Lists only the parameters that leave their defaults; StateWith supplies the others, so an
    // unexpected change fails too.
    std::map<std::string, std::string> state;
  };
  // In the first row IntValue1 is 5 with mark 1 after the main file, then 7 with mark 2 after the
  // project file. StringValue1 keeps "hello" with mark 1 because the project file does not set it.
  // StringValue3 then receives "hello" with mark 3 but gets no report line. In the last row the
  // second reading of the same file raises the marks from 1 to 2.
  const Case cases[] = {
      {"project file wins over the main file",
       "# main configuration\nint IntValue1 5\nstring StringValue1 hello\n",
       "proj.cfg",
       "double DoubleValue2 2.5\nint IntValue1 7\n",
       {ReportLine("IntValue1", "proj.cfg", "7"),
        ReportLine("StringValue1", "test.config", "hello"),
        ReportLine("DoubleValue2", "proj.cfg", "2.5")},
       {{"IntValue1", "7@2"},
        {"StringValue1", "hello@1"},
        {"DoubleValue2", "2.5@2"},
        {"StringValue3", "hello@3"}}},
      {"copy takes the final StringValue1; project path printed as given",
       "string StringValue1 first\nint IntValue3 4\n",
       "./x.cfg",
       "string StringValue1 second\ndouble DoubleValue3 -0.5\n",
       {ReportLine("StringValue1", "./x.cfg", "second"),
        ReportLine("IntValue3", "test.config", "4"),
        ReportLine("DoubleValue3", "./x.cfg", "-0.5")},
       {{"StringValue1", "second@2"},
        {"IntValue3", "4@1"},
        {"DoubleValue3", "-0.5@2"},
        {"StringValue3", "second@3"}}},
      {"StringValue3 from a file is never overwritten",
       "string StringValue3 own\nstring StringValue2 two\n",
       "proj.cfg",
       "string StringValue1 one\nint IntValue2 -8\n",
       {ReportLine("StringValue1", "proj.cfg", "one"),
        ReportLine("IntValue2", "proj.cfg", "-8"),
        ReportLine("StringValue2", "test.config", "two"),
        ReportLine("StringValue3", "test.config", "own")},
       {{"StringValue1", "one@2"},
        {"IntValue2", "-8@2"},
        {"StringValue2", "two@1"},
        {"StringValue3", "own@1"}}},
      {"StringValue3 from the project file stays when StringValue1 is set too",
       "string StringValue1 one\n",
       "proj.cfg",
       "string StringValue3 three\n",
       {ReportLine("StringValue1", "test.config", "one"),
        ReportLine("StringValue3", "proj.cfg", "three")},
       {{"StringValue1", "one@1"}, {"StringValue3", "three@2"}}},
      {"no value in either file", "# nothing\n\n", "proj.cfg", "", {}, {}},
      {"StringValue3 set alone keeps its value without a copy",
       "",
       "proj.cfg",
       "string StringValue3 alone\n",
       {ReportLine("StringValue3", "proj.cfg", "alone")},
       {{"StringValue3", "alone@2"}}},
      {"the main file named as project file is read twice",
       "int IntValue2 9\nstring StringValue1 x\n",
       "test.config",
       nullptr,
       {ReportLine("StringValue1", "test.config", "x"),
        ReportLine("IntValue2", "test.config", "9")},
       {{"IntValue2", "9@2"}, {"StringValue1", "x@2"}, {"StringValue3", "x@3"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    std::filesystem::remove(dir.File("test.config"));
    // May name the file just removed, when the project path is test.config; the second removal
    // then finds nothing and does no harm.
    std::filesystem::remove(dir.File(c.projectPath));
    WriteFile("test.config", c.mainConfig);
    WriteFile(c.projectPath, c.projectConfig);
    const auto module = MakeModule(c.projectPath);

    StdoutCapture capture;
    EXPECT_EQ(module->Run(), 0);
    // The text ends with the report: the finish line is not part of the module's own Run, though
    // it does appear when TestAppl runs.
    EXPECT_EQ(capture.Text(), kBanner + std::string(kStarted) + Joined(c.report));
    // Compared after the run because the copy to StringValue3 leaves no trace in the output.
    EXPECT_EQ(State(*module), StateWith(c.state));
  }
}

TEST_F(TestModuleApplRunTest, FailedReadReturnsItsCodeAndReportsNothing) {
  struct Case {
    const char* description;
    const char* mainConfig;  // null: no such file
    const char* projectConfig;
    // The reader's code comes back unchanged: 6 for a file not found, 1 for a line that cannot be
    // parsed, 7 for a wrong type. TestAppl reduces such failures to 2.
    int result;
    std::string errorLine;
    // A file counts as a whole. When it fails, the good lines before the failure are dropped too,
    // so IntValue2 stays 2 with mark 0 in the last row. Values from a main file that was read
    // successfully remain, such as DoubleValue1 at 1.5 with mark 1.
    std::map<std::string, std::string> state;
  };
  // In the row without a project file, StringValue1 is already "hello" with mark 1, yet
  // StringValue3 keeps its default: the failure ends the run before the copy step.
  const Case cases[] = {
      {"main file missing", nullptr, "int IntValue1 7\n", 6,
       "ERROR: ZELModuleConfigReader  File test.config not found\n", {}},
      {"both files missing: the project file is not opened", nullptr, nullptr, 6,
       "ERROR: ZELModuleConfigReader  File test.config not found\n", {}},
      {"main file malformed after a good line", "string StringValue1 a\nint IntValue1\n",
       "int IntValue2 7\n", 1,
       "ERROR: ZELModuleConfigReader Parse error: File test.config. String: int IntValue1\n", {}},
      {"project file missing", "int IntValue1 5\nstring StringValue1 hello\n", nullptr, 6,
       "ERROR: ZELModuleConfigReader  File proj.cfg not found\n",
       {{"IntValue1", "5@1"}, {"StringValue1", "hello@1"}}},
      {"project file fails after a good line", "double DoubleValue1 1.5\n",
       "int IntValue2 9\nstring IntValue3 x\n", 7,
       "ERROR: ZELModuleConfigReader Wrong type: File proj.cfg. Parameter name `IntValue3` must "
       "be not string.\n",
       {{"DoubleValue1", "1.5@1"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    // Clears what the previous row wrote, since several rows depend on a file being absent.
    std::filesystem::remove(dir.File("test.config"));
    std::filesystem::remove(dir.File("proj.cfg"));
    WriteFile("test.config", c.mainConfig);
    WriteFile("proj.cfg", c.projectConfig);
    const auto module = MakeModule("proj.cfg");

    StdoutCapture capture;
    EXPECT_EQ(module->Run(), c.result);
    // A single error line follows the start line even when both files are absent, and values
    // already taken from the main file are not reported.
    EXPECT_EQ(capture.Text(), kBanner + std::string(kStarted) + c.errorLine);
    EXPECT_EQ(State(*module), StateWith(c.state));
  }
}

}  // namespace
}  // namespace zel::testappl
