// SPDX-License-Identifier: MIT
#include "zelsettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "forgiving_name.h"
#include "temp_dir.h"

namespace zel::zellib {
namespace {

using zel::testing::ForgivingReaderSetsName;
using zel::testing::TempDir;

// Each token goes through the three converters in turn, and every out variable starts from a known
// value. A converter must both report whether it took the token and leave the variable as it was
// when it did not. The token 1 is taken by all three, as 1, 1.0 and true, while 2147483648 is one
// past the largest 32-bit int and is taken as a double alone.
TEST(StrictConversionTest, TakesANumberOrBoolWordAndNothingElse) {
  struct Case {
    std::string token;
    // An empty optional means that the converter has to refuse the token.
    std::optional<int> integer;
    std::optional<double> number;
    std::optional<bool> truth;
  };
  const Case cases[] = {
      {"4", 4, 4.0, std::nullopt},
      {"-17", -17, -17.0, std::nullopt},
      {"+3", 3, 3.0, std::nullopt},
      {"1", 1, 1.0, true},
      {"0", 0, 0.0, false},
      {"2.5", std::nullopt, 2.5, std::nullopt},
      {".5", std::nullopt, 0.5, std::nullopt},
      {"-1e3", std::nullopt, -1000.0, std::nullopt},
      {"2147483647", 2147483647, 2147483647.0, std::nullopt},
      {"2147483648", std::nullopt, 2147483648.0, std::nullopt},
      {"1e999", std::nullopt, std::nullopt, std::nullopt},
      {"4x", std::nullopt, std::nullopt, std::nullopt},
      {" 4", std::nullopt, std::nullopt, std::nullopt},
      {"4 ", std::nullopt, std::nullopt, std::nullopt},
      {"0x1A", std::nullopt, std::nullopt, std::nullopt},
      {"1,5", std::nullopt, std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt, std::nullopt},
      {"yes", std::nullopt, std::nullopt, true},
      {"on", std::nullopt, std::nullopt, true},
      {"true", std::nullopt, std::nullopt, true},
      {"no", std::nullopt, std::nullopt, false},
      {"off", std::nullopt, std::nullopt, false},
      {"false", std::nullopt, std::nullopt, false},
      {"TRUE", std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.token);
    // No row holds -5 as its integer, nor -5.5 as its number, so value_or with the same constant
    // tells an untouched variable from a written one.
    int integer = -5;
    EXPECT_EQ(ConvertStrictInteger(c.token, integer), c.integer.has_value());
    EXPECT_EQ(integer, c.integer.value_or(-5));
    double number = -5.5;
    EXPECT_EQ(ConvertStrictDouble(c.token, number), c.number.has_value());
    EXPECT_EQ(number, c.number.value_or(-5.5));
    // For a refused token this must still be true afterwards, so a converter that cleared its
    // result on failure would show here.
    bool truth = true;
    EXPECT_EQ(ConvertStrictBool(c.token, truth), c.truth.has_value());
    EXPECT_EQ(truth, c.truth.value_or(true));
  }
}

// The settings of a small tool, one of each type.
void DeclareTool(ZELSettings& settings) {
  // The assertions return from this helper alone, not from the test that calls it, and they
  // compile here because it returns void. The order of the declarations matters as well:
  // WriteConfig writes the names in this order, and the expected texts below rely on it.
  ASSERT_EQ(settings.Declare("Title", PARAM_STRING), PARAMETER_ADDED);
  ASSERT_EQ(settings.Declare("Jobs", PARAM_INTEGER), PARAMETER_ADDED);
  ASSERT_EQ(settings.Declare("Timeout", PARAM_DOUBLE), PARAMETER_ADDED);
  ASSERT_EQ(settings.Declare("Mirror", PARAM_BOOL), PARAMETER_ADDED);
}

// argv as main gets it, pointing into arguments, which must outlive it.
std::vector<const char*> Argv(std::vector<std::string>&& arguments) = delete;
// The entries are the c_str() pointers of the caller's strings, so a temporary list would leave
// them dangling; the deleted overload above turns such a call into a compile error. The strings
// must also stay unchanged while the result is in use.
std::vector<const char*> Argv(const std::vector<std::string>& arguments) {
  // The first entry stands for the program name, which the readers pass over: it never turns up in
  // rest.
  std::vector<const char*> argv{"tool"};
  for (const std::string& argument : arguments) {
    argv.push_back(argument.c_str());
  }
  // As in main, a null pointer follows the last argument. It adds one to size() and is not part of
  // argc, which is why callers pass size() - 1.
  argv.push_back(nullptr);
  return argv;
}

// Reads the arguments as one command line and returns the read's result code. Callers may pass a
// braced list, because the temporary lives until the call is over, and argv is needed no longer
// than that. For {"--set", "Jobs=4"} argv has four entries, with the name and the null, and argc
// is 3.
int ReadArgs(ZELSettings& settings, const std::vector<std::string>& arguments,
             std::vector<std::string>& rest) {
  const std::vector<const char*> argv = Argv(arguments);
  return settings.ReadArguments(static_cast<int>(argv.size() - 1), argv.data(), rest);
}

// A second declaration is refused even when it asks for another type, and a refused name leaves no
// trace: Odd is not found afterwards.
TEST(ZELSettingsTest, DeclareRefusesWhatAStoreRefuses) {
  ZELSettings settings;
  DeclareTool(settings);
  EXPECT_EQ(settings.Declare("Jobs", PARAM_STRING), PARAMETER_ALREADY_DECLARED);
  EXPECT_EQ(settings.Declare("Odd", static_cast<PARAM_TYPE>(7)), PARAMETER_BAD_TYPE);
  EXPECT_EQ(settings.GetDeclarations().FindParameter("Mirror")->GetType(), PARAM_BOOL);
  EXPECT_EQ(settings.GetDeclarations().FindParameter("Odd"), nullptr);
}

// A name that no line of the file format holds could be set by no file, nor written: Declare
// refuses it, where a store declares it as it always did.
TEST(ZELSettingsTest, DeclareRefusesANameNoFileLineCanHold) {
  // White space anywhere, a leading # and the empty name are refused, since a line would split
  // there or be taken as a comment. A # further in, an equals sign, quotes and bytes above 127 are
  // accepted.
  const struct {
    std::string name;
    int result;
  } cases[] = {
      {"", PARAMETER_BAD_TYPE},          {"two words", PARAMETER_BAD_TYPE},
      {"tab\there", PARAMETER_BAD_TYPE}, {"line\nfeed", PARAMETER_BAD_TYPE},
      {"#hash", PARAMETER_BAD_TYPE},     {"a#b", PARAMETER_ADDED},
      {"key=value", PARAMETER_ADDED},    {"\"quoted\"", PARAMETER_ADDED},
      {"caf\xC3\xA9", PARAMETER_ADDED},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ZELSettings settings;
    // The layer exists before Declare is called, so the checks below can see both places a name
    // goes to: an accepted name must be in the declarations and in the layer's store, a refused
    // one in neither.
    settings.AddLayer("defaults");
    EXPECT_EQ(settings.Declare(c.name, PARAM_BOOL), c.result);
    EXPECT_EQ(settings.GetDeclarations().FindParameter(c.name) != nullptr,
              c.result == PARAMETER_ADDED);
    EXPECT_EQ(settings.GetLayer(0).GetStore().FindParameter(c.name) != nullptr,
              c.result == PARAMETER_ADDED);
    // The plain store takes each of these names, the empty one included, so the refusal belongs to
    // ZELSettings::Declare and not to AddParameter.
    ZELConfig store;
    EXPECT_EQ(store.AddParameter(c.name, PARAM_STRING), PARAMETER_ADDED);
  }
}

// Each source sets every type from the same texts, and tells the same value text.
TEST(ZELSettingsTest, EverySourceTakesTheSameValues) {
  struct Value {
    const char* name;
    std::string text;   // as each source gives it (a file quotes a string with spaces)
    std::string shown;  // GetValueText
  };
  const Value values[] = {
      {"Title", "Nightly backup", "\"Nightly backup\""},
      {"Jobs", "-8", "-8"},
      {"Timeout", "0.1", "0.1"},
      {"Mirror", "yes", "true"},
  };
  TempDir dir;
  std::string file;
  std::vector<std::string> variables, arguments;
  for (const Value& value : values) {
    const std::string name = value.name;
    // Only the file needs quotes around the title, because a space would end the value there. In
    // the other two sources the value is the whole text after the equals sign.
    file += name + ' ' + (name == "Title" ? '"' + value.text + '"' : value.text) + '\n';
    // The environment is searched for the upper-cased name behind the prefix, so Jobs becomes
    // TOOL_JOBS=-8.
    std::string upper = name;
    for (char& c : upper) {
      c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    variables.push_back("TOOL_" + upper + '=' + value.text);
    arguments.push_back("--set");
    arguments.push_back(name + '=' + value.text);
  }
  // The pointers are taken in a loop of their own, after variables has its final size. Taken while
  // it was still growing, they could dangle, as a reallocation moves the strings.
  std::vector<const char*> environment;
  for (const std::string& variable : variables) {
    environment.push_back(variable.c_str());
  }
  environment.push_back(nullptr);
  const std::string path = dir.Write("tool.cfg", file);

  // Each source gets fresh settings, so a value can only have come from the source under test. The
  // index also picks the row of expectedSources.
  for (int source = 0; source < 3; ++source) {
    SCOPED_TRACE(source);
    ZELSettings settings;
    DeclareTool(settings);
    std::vector<std::string> rest;
    const int result = source == 0   ? settings.ReadFile(path)
                       : source == 1 ? settings.ReadEnvironment("TOOL_", environment.data())
                                     : ReadArgs(settings, arguments, rest);
    ASSERT_EQ(result, READ_OK) << settings.DescribeFailure();
    EXPECT_EQ(settings.GetString("Title"), "Nightly backup");
    EXPECT_EQ(settings.GetInteger("Jobs"), -8);
    EXPECT_EQ(settings.GetDouble("Timeout"), 0.1);
    EXPECT_EQ(settings.GetBool("Mirror"), true);
    // The getters do not convert between types: a string asked for as an integer, or an integer
    // asked for as a bool, comes back empty even though the name has a value.
    EXPECT_EQ(settings.GetInteger("Title"), std::nullopt);
    EXPECT_EQ(settings.GetBool("Jobs"), std::nullopt);
    // A file is told as path and line, a variable by its name without the value, and an argument
    // as it was given. The argument for Mirror therefore still says yes, where GetValueText says
    // true.
    const std::string expectedSources[3][4] = {
        {path + ":1", path + ":2", path + ":3", path + ":4"},
        {"TOOL_TITLE", "TOOL_JOBS", "TOOL_TIMEOUT", "TOOL_MIRROR"},
        {"--set Title=Nightly backup", "--set Jobs=-8", "--set Timeout=0.1", "--set Mirror=yes"},
    };
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(settings.GetValueText(values[i].name), values[i].shown);
      EXPECT_EQ(settings.GetSource(values[i].name), expectedSources[source][i]);
    }
    EXPECT_TRUE(rest.empty());
  }
}

// Five layers, lowest first; for every combination of layers that set Jobs, the highest wins
// and is named. Every layer sets Title, so that each is added and has a value. The command
// line, read first or last, stays on top.
TEST(ZELSettingsTest, HighestLayerThatSetsANameWins) {
  TempDir dir;
  for (unsigned run = 0; run < 64; ++run) {
    const unsigned mask = run % 32;
    const bool argumentsFirst = run >= 32;
    SCOPED_TRACE(run);
    ZELSettings settings;
    DeclareTool(settings);
    // Bit n of the mask stands for layer n, counted from the lowest.
    const auto sets = [mask](unsigned layer) { return (mask & (1U << layer)) != 0; };
    std::vector<std::string> arguments{"--set", "Title=a"};
    if (sets(4)) {
      arguments.insert(arguments.end(), {"--set", "Jobs=14"});
    }
    std::vector<std::string> rest;
    // Reading the arguments before any other layer exists checks that later layers are put beneath
    // them; the expected results are the same for both orders.
    if (argumentsFirst) {
      ASSERT_EQ(ReadArgs(settings, arguments, rest), READ_OK);
    }
    ZELConfig& defaults = settings.AddLayer("defaults");
    defaults.AddStringParameter("Title", "d");
    if (sets(0)) {
      defaults.AddIntegerParameter("Jobs", 10);
    }
    const std::string user =
        dir.Write("user.cfg", std::string("Title u\n") + (sets(1) ? "Jobs 11\n" : ""));
    const std::string project = dir.Write(
        "project.cfg", std::string("# project\n\nTitle p\n") + (sets(2) ? "Jobs 12\n" : ""));
    ASSERT_EQ(settings.ReadFile(user), READ_OK);
    ASSERT_EQ(settings.ReadFile(project), READ_OK);
    // OTHER_JOBS lacks the prefix and must be passed over. APP_TITLE still gives the environment a
    // value, so its layer is there in every run and the indexes below hold.
    const char* environment[] = {"APP_TITLE=e", sets(3) ? "APP_JOBS=13" : "OTHER_JOBS=1", nullptr};
    ASSERT_EQ(settings.ReadEnvironment("APP_", environment), READ_OK);
    if (!argumentsFirst) {
      ASSERT_EQ(ReadArgs(settings, arguments, rest), READ_OK);
    }

    // This has to be an assertion that stops the test, since the lines below index layers 3 and 4.
    ASSERT_EQ(settings.GetLayerCount(), 5U);
    EXPECT_EQ(settings.GetSource("Title"), "--set Title=a");
    EXPECT_EQ(settings.GetLayer(3).GetName(), "environment");
    EXPECT_EQ(settings.GetLayer(4).GetName(), "command line");
    const std::string sources[] = {"defaults", user + ":2", project + ":4", "APP_JOBS",
                                   "--set Jobs=14"};
    const std::string layers[] = {"defaults", user, project, "environment", "command line"};
    // Layers are walked from the lowest up, so the last one found to set Jobs is the winner. It
    // stays -1 in runs 0 and 32, where no layer does.
    int highest = -1;
    for (int layer = 0; layer < 5; ++layer) {
      highest = sets(static_cast<unsigned>(layer)) ? layer : highest;
    }
    // A declared name without a value is no error: the getter returns an empty optional, FindLayer
    // a null pointer, and the two text functions empty strings.
    if (highest < 0) {
      EXPECT_EQ(settings.GetInteger("Jobs"), std::nullopt);
      EXPECT_EQ(settings.FindLayer("Jobs"), nullptr);
      EXPECT_EQ(settings.GetSource("Jobs"), "");
      EXPECT_EQ(settings.GetValueText("Jobs"), "");
      continue;
    }
    // Layer n sets Jobs to 10 + n, so the value alone tells which layer it came from.
    EXPECT_EQ(settings.GetInteger("Jobs"), 10 + highest);
    ASSERT_NE(settings.FindLayer("Jobs"), nullptr);
    EXPECT_EQ(settings.FindLayer("Jobs")->GetName(), layers[highest]);
    EXPECT_EQ(settings.GetSource("Jobs"), sources[highest]);
  }
}

// A bad value from any source is told with that source, and adds no layer.
TEST(ZELSettingsTest, BadValueIsToldWithItsSource) {
  TempDir dir;
  // A good Title stands ahead of the bad Jobs line, so the test can see that a failed read drops
  // the values it had already taken. The column told for it is 7, where the x of "Jobs 4x" is.
  const std::string bad = dir.Write("bad.cfg", "Title ok\nJobs 4x\n");
  // The second line names its type, which moves the name to column 5, and the fault points at the
  // name and not at the value.
  const std::string twice = dir.Write("twice.cfg", "Jobs 1\nint Jobs 2\n");
  struct Case {
    int source;  // 0 file, 1 environment, 2 command line
    std::string text;
    int code;
    std::string described;
  };
  // The expected texts give the place first and then the fault. An argument joined as
  // --set=name=value is told in the two-word form, so --set=Timeout=1e999 shows up as --set
  // Timeout=1e999.
  const Case cases[] = {
      {0, bad, READ_BAD_VALUE,
       bad + ":2:7: Jobs takes an integer, not \"4x\": unexpected 'x' after the number\n"},
      {0, twice, READ_VALUE_EXISTS, twice + ":2:5: Jobs is set twice; first set on line 1\n"},
      {0, dir.File("none.cfg"), READ_FILE_NOT_FOUND,
       dir.File("none.cfg") + ": cannot read the file: No such file or directory\n"},
      {1, "T_JOBS=4x", READ_BAD_VALUE,
       "environment: T_JOBS=4x: Jobs takes an integer, not \"4x\": unexpected 'x' after the "
       "number\n"},
      {1, "T_TIMEOUT=fast", READ_BAD_VALUE,
       "environment: T_TIMEOUT=fast: Timeout takes a number, not \"fast\"\n"},
      {1, "T_MIRROR=maybe", READ_BAD_VALUE,
       "environment: T_MIRROR=maybe: Mirror takes true or false (or yes/no, on/off, 1/0), not "
       "\"maybe\"\n"},
      {1, "T_JOBS=99999999999", READ_BAD_VALUE,
       "environment: T_JOBS=99999999999: the value \"99999999999\" of Jobs is out of range for "
       "an integer\n"},
      {2, "--set Jobs=4x", READ_BAD_VALUE,
       "command line: --set Jobs=4x: Jobs takes an integer, not \"4x\": unexpected 'x' after "
       "the number\n"},
      {2, "--set=Timeout=1e999", READ_BAD_VALUE,
       "command line: --set Timeout=1e999: the value \"1e999\" of Timeout is out of range for "
       "a double\n"},
      {2, "--set Jbos=4", READ_UNDECLARED_NAME,
       "command line: --set Jbos=4: unknown setting \"Jbos\"\n"},
      {2, "--set Jobs", READ_PARSE_ERROR, "command line: --set Jobs: Jobs has no value\n"},
      {2, "--set", READ_PARSE_ERROR, "command line: --set: the line needs a name and a value\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ZELSettings settings;
    DeclareTool(settings);
    // This layer must come through each failed read unharmed: at the end there is still one layer
    // and Jobs is still 1.
    settings.AddLayer("defaults").AddIntegerParameter("Jobs", 1);
    int result = READ_OK;
    if (c.source == 0) {
      result = settings.ReadFile(c.text);
    } else if (c.source == 1) {
      // T_TITLE is valid and comes before the bad variable, so that a layer kept half filled would
      // show up as a Title.
      const char* environment[] = {"T_TITLE=fine", c.text.c_str(), nullptr};
      result = settings.ReadEnvironment("T_", environment);
    } else {
      // The case text is split at white space into separate arguments, so "--set Jobs=4x" becomes
      // two. A value with a space in it cannot be given in this table.
      std::istringstream words(c.text);
      std::vector<std::string> arguments;
      for (std::string word; words >> word;) {
        arguments.push_back(word);
      }
      std::vector<std::string> rest;
      result = ReadArgs(settings, arguments, rest);
    }
    EXPECT_EQ(result, c.code);
    // The code returned is also kept in the failure record, from which DescribeFailure makes its
    // text.
    EXPECT_EQ(settings.GetFailure().code, c.code);
    EXPECT_EQ(settings.DescribeFailure(), c.described);
    EXPECT_EQ(settings.GetLayerCount(), 1U);
    EXPECT_EQ(settings.GetInteger("Jobs"), 1);
    EXPECT_EQ(settings.GetString("Title"), std::nullopt);
  }
}

// A missing file and a path that cannot be read as a file share one result code; systemError is
// what tells them apart.
TEST(ZELSettingsTest, MissingFileTellsItsSystemError) {
  TempDir dir;
  ZELSettings settings;
  DeclareTool(settings);
  EXPECT_EQ(settings.ReadFile(dir.File("none.cfg")), READ_FILE_NOT_FOUND);
  EXPECT_EQ(settings.GetFailure().systemError, ENOENT);
  // A directory exists, so its error must be something other than ENOENT. Which one it is depends
  // on the platform, and the test does not fix it.
  EXPECT_EQ(settings.ReadFile(dir.Path().string()), READ_FILE_NOT_FOUND);
  EXPECT_NE(settings.GetFailure().systemError, ENOENT);
  // Adding a layer clears the last failure, so a caller has to look at GetFailure or
  // DescribeFailure before the next successful step.
  settings.AddLayer("defaults");
  EXPECT_EQ(settings.GetFailure().code, READ_OK);
  EXPECT_EQ(settings.DescribeFailure(), "");
}

// ReadArguments takes the --set forms and nothing else, so --Jobs 5 is returned although Jobs is
// declared. A bare -- ends the reading and is itself returned, with what follows it, which is why
// Jobs stays 3 and does not become 9.
TEST(ZELSettingsTest, ArgumentsNotConsumedAreReturnedInOrder) {
  ZELSettings settings;
  DeclareTool(settings);
  std::vector<std::string> rest;
  ASSERT_EQ(ReadArgs(settings,
                     {"-v", "--set", "Jobs=2", "project.cfg", "--set=Title=a=b", "--Jobs", "5",
                      "--set", "Jobs=3", "--", "--set", "Jobs=9"},
                     rest),
            READ_OK);
  EXPECT_EQ(rest, (std::vector<std::string>{"-v", "project.cfg", "--Jobs", "5", "--", "--set",
                                            "Jobs=9"}));
  EXPECT_EQ(settings.GetInteger("Jobs"), 3);
  EXPECT_EQ(settings.GetSource("Jobs"), "--set Jobs=3");
  // The argument is split at the first equals sign after the name, so later ones belong to the
  // value.
  EXPECT_EQ(settings.GetString("Title"), "a=b");
  EXPECT_EQ(settings.GetSource("Title"), "--set Title=a=b");
}

// Here a declared name is itself an option that takes the next argument as its value. An option
// with an undeclared name goes to rest, and so does the word after it, for the caller to make
// sense of.
TEST(ZELSettingsTest, NamedArgumentsSetDeclaredNames) {
  ZELSettings settings;
  DeclareTool(settings);
  const std::vector<std::string> arguments{"--Jobs", "5", "--Other", "x", "--Mirror", "off"};
  const std::vector<const char*> argv = Argv(arguments);
  std::vector<std::string> rest;
  ASSERT_EQ(settings.ReadNamedArguments(static_cast<int>(argv.size() - 1), argv.data(), rest),
            READ_OK);
  EXPECT_EQ(rest, (std::vector<std::string>{"--Other", "x"}));
  EXPECT_EQ(settings.GetInteger("Jobs"), 5);
  EXPECT_EQ(settings.GetSource("Jobs"), "--Jobs 5");
  EXPECT_EQ(settings.GetBool("Mirror"), false);

  const std::vector<std::string> cutArguments{"--Timeout"};
  const std::vector<const char*> cut = Argv(cutArguments);
  // The count of 2 covers the program name and --Timeout, so no argument is left to be the value
  // and the read fails.
  EXPECT_EQ(settings.ReadNamedArguments(2, cut.data(), rest), READ_PARSE_ERROR);
  EXPECT_EQ(settings.DescribeFailure(), "command line: --Timeout: Timeout has no value\n");
}

// One case for each part of the name rule: max-retry.count is looked up as BK_MAX_RETRY_COUNT, and
// the digit in logLevel2 is kept.
TEST(ZELSettingsTest, EnvironmentNamesAreUpperCasedWithPunctuationMadeUnderscore) {
  ZELSettings settings;
  ASSERT_EQ(settings.Declare("max-retry.count", PARAM_INTEGER), PARAMETER_ADDED);
  ASSERT_EQ(settings.Declare("logLevel2", PARAM_STRING), PARAMETER_ADDED);
  ASSERT_EQ(settings.Declare("Unset", PARAM_STRING), PARAMETER_ADDED);
  // Among these, the first of two equal variables wins, a lower-case bk_unset does not match, and
  // variables that stand for no declared name are passed over. BK_MAX is only the beginning of a
  // declared name, so its 4x is never converted and causes no fault.
  const char* environment[] = {
      "BK_MAX_RETRY_COUNT=3", "BK_LOGLEVEL2=debug", "BK_UNKNOWN=x", "BK_LOGLEVEL2=second",
      "bk_unset=lower",       "BK_MAX=4x",          "PATH=/bin",    nullptr};
  ASSERT_EQ(settings.ReadEnvironment("BK_", environment), READ_OK) << settings.DescribeFailure();
  EXPECT_EQ(settings.GetInteger("max-retry.count"), 3);
  EXPECT_EQ(settings.GetSource("max-retry.count"), "BK_MAX_RETRY_COUNT");
  EXPECT_EQ(settings.GetString("logLevel2"), "debug");
  EXPECT_EQ(settings.GetString("Unset"), std::nullopt);
  EXPECT_EQ(settings.GetLayerCount(), 1U);
  EXPECT_EQ(settings.GetLayer(0).GetName(), "environment");
}

// The lines come out in the order of declaration, whichever layer a value is from, and each names
// its source in a trailing comment. A name without a value is written as a comment line, so the
// text can be read as a configuration again.
TEST(ZELSettingsTest, WritesTheEffectiveConfigurationWithSources) {
  TempDir dir;
  ZELSettings settings;
  DeclareTool(settings);
  ASSERT_EQ(settings.Declare("Note", PARAM_STRING), PARAMETER_ADDED);
  ZELConfig& defaults = settings.AddLayer("defaults");
  // The value holds the characters that matter in a quoted string: quotes and the backslash are
  // escaped in the output, while the # is written as it is, since inside quotes it starts no
  // comment.
  defaults.AddStringParameter("Title", "say \"hi\" # \\");
  defaults.AddDoubleParameter("Timeout", 30.0);
  const std::string path = dir.Write("p.cfg", "int Jobs 4\n");
  ASSERT_EQ(settings.ReadFile(path), READ_OK);
  const char* environment[] = {"X_MIRROR=on", nullptr};
  ASSERT_EQ(settings.ReadEnvironment("X_", environment), READ_OK);
  std::ostringstream out;
  settings.WriteConfig(out);
  EXPECT_EQ(out.str(),
            "string Title \"say \\\"hi\\\" # \\\\\"  # defaults\n"
            "int Jobs 4  # " +
                path +
                ":1\n"
                "double Timeout 30  # defaults\n"
                "bool Mirror true  # X_MIRROR\n"
                "# Note is not set\n");
}

// A stream buffer in front of a device that takes room bytes and then fails, as a full disk
// does: what is written waits in a buffer of bufferSize bytes until the buffer is full or
// synced, as in a file's buffer, and only then goes to the device.
class DeviceBuffer : public std::streambuf {
 public:
  // The put area covers the whole vector, which is never resized, so the pointers given to setp
  // stay valid. The size must be at least 1, because overflow stores a byte in the buffer it has
  // just emptied.
  DeviceBuffer(std::size_t bufferSize, std::size_t room) : buffer(bufferSize), room(room) {
    setp(buffer.data(), buffer.data() + buffer.size());
  }
  const std::string& Device() const { return device; }

 protected:
  // The stream calls this when the put area is full. The buffer is drained first and c is then
  // stored as the first byte of the empty one; if the device did not take everything, c is not
  // stored and eof reports the failure.
  int_type overflow(int_type c) override {
    if (!Drain()) {
      return traits_type::eof();
    }
    // An eof argument asks for a drain without a byte to store.
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    // Returning c unchanged would turn a successful call with eof into a failure; not_eof maps it
    // to some other value.
    return traits_type::not_eof(c);
  }
  // A flush of the stream ends up here, and -1 makes the stream set its badbit.
  int sync() override { return Drain() ? 0 : -1; }

 private:
  // Moves the buffered bytes to the device; false when it took only some of them.
  bool Drain() {
    const auto pending = static_cast<std::size_t>(pptr() - pbase());
    // The subtraction cannot wrap, since the device never grows past room. With room 40 and a
    // buffer of 16, the first two drains move 16 bytes each and the third moves 8 and returns
    // false.
    const std::size_t taken = std::min(pending, room - device.size());
    device.append(pbase(), taken);
    // The buffer is emptied even after a partial drain: the bytes the device did not take are
    // dropped and not tried again.
    setp(buffer.data(), buffer.data() + buffer.size());
    return taken == pending;
  }

  std::vector<char> buffer;
  std::size_t room;
  std::string device;
};

// A write that fails, when the buffer fills or only when WriteConfig is done, leaves the stream
// failed, and what did not fail has reached the device when WriteConfig returns.
TEST(ZELSettingsTest, WriteConfigLeavesTheStreamFailedWhenTheDeviceFails) {
  ZELSettings settings;
  DeclareTool(settings);
  ZELConfig& defaults = settings.AddLayer("defaults");
  defaults.AddStringParameter("Title", "Nightly backup");
  defaults.AddIntegerParameter("Jobs", 4);
  // The text is 106 bytes long, so it fits in a buffer of 256 but fills one of 16 several times.
  const std::string text =
      "string Title \"Nightly backup\"  # defaults\n"
      "int Jobs 4  # defaults\n"
      "# Timeout is not set\n"
      "# Mirror is not set\n";
  const struct {
    std::size_t bufferSize;
    std::size_t room;
    bool failed;
    std::string device;
  } cases[] = {
      {256, 1000, false, text},
      // The whole text fits in the buffer: only the flush at the end meets the full device.
      {256, 0, true, ""},
      {256, 30, true, text.substr(0, 30)},
      // The buffer fills and fails in the middle; nothing after that is written.
      {16, 40, true, text.substr(0, 40)},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(::testing::Message() << test.bufferSize << " " << test.room);
    DeviceBuffer buffer(test.bufferSize, test.room);
    std::ostream out(&buffer);
    settings.WriteConfig(out);
    // bad() is checked rather than fail(), since an error of the stream buffer sets badbit.
    EXPECT_EQ(out.bad(), test.failed);
    EXPECT_EQ(buffer.Device(), test.device);
  }
}

// The == operator finds 0.0 and -0.0 equal and a NaN unequal to itself, so neither would do for a
// comparison to the bit.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Random declarations, names and values, written and read back: every value comes back the
// same, to the bit, or the writer says it cannot write it; every name Declare refuses is one
// that a file cannot set. The strings hold every byte value between them.
TEST(ZELSettingsTest, WrittenConfigurationReadsBackToTheSameValues) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  constexpr double kLeastSubnormal = std::numeric_limits<double>::denorm_min();
  const double specialDoubles[] = {0.0,
                                   -0.0,
                                   std::numeric_limits<double>::max(),
                                   std::numeric_limits<double>::lowest(),
                                   std::numeric_limits<double>::min(),
                                   std::numeric_limits<double>::min() - kLeastSubnormal,
                                   kLeastSubnormal,
                                   -kLeastSubnormal,
                                   kInfinity,
                                   -kInfinity,
                                   std::numeric_limits<double>::quiet_NaN()};
  const int specialIntegers[] = {std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                                 0, -1};
  const std::string nameBytes = "aZ09 #\"'=\t.\xC3\xA9\x01";
  // The length is given because the last byte is a NUL; without it the string would end before
  // that byte and NUL would be missing from the edge cases.
  const std::string edgeBytes("#\"\\ \t\r\n\x7F=a\0", 11);
  TempDir dir;
  // The seed is fixed, so the round told by the trace of a failure can be run again with the same
  // data.
  std::mt19937 random(20261218);
  // Counts on through all the rounds, not from zero in each, so that the strings work their way
  // through the byte values.
  unsigned nextByte = 0;
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    ZELSettings settings;
    std::vector<std::string> names;
    for (int i = 1 + static_cast<int>(random() % 8); i > 0; --i) {
      std::string name;
      for (std::size_t n = random() % 4; n > 0; --n) {
        name += nameBytes[random() % nameBytes.size()];
      }
      // The number is a single digit from 1 to 8, different for each name of a round, so the names
      // differ in their last byte and none is empty. A duplicate would otherwise be refused by
      // Declare.
      name += std::to_string(i);
      const auto type = static_cast<PARAM_TYPE>(random() % 4);
      // The forgiving reader is asked about both outcomes: a refused name must be one it cannot
      // set, and an accepted name one it can. Declare may thus be neither too strict nor too lax.
      if (settings.Declare(name, type) == PARAMETER_BAD_TYPE) {
        EXPECT_FALSE(ForgivingReaderSetsName(name)) << name;
        continue;
      }
      EXPECT_TRUE(ForgivingReaderSetsName(name)) << name;
      names.push_back(name);
    }
    ZELConfig& values = settings.AddLayer("random");
    std::string refusals;  // the lines that say a value cannot be written, in order
    for (const std::string& name : names) {
      // About one name in five gets no value, so that unset names go through the round trip as
      // well.
      if (random() % 5 == 0) {
        continue;
      }
      switch (settings.GetDeclarations().FindParameter(name)->GetType()) {
        case PARAM_INTEGER:
          values.AddIntegerParameter(
              name, random() % 4 == 0 ? specialIntegers[random() % 4] : static_cast<int>(random()));
          break;
        case PARAM_DOUBLE: {
          // Two 32-bit draws fill the 64 bits of a double, which reaches all exponents, among them
          // those of subnormals, infinities and NaNs. A third of the values are then replaced by
          // the special ones, as chance would rarely hit them.
          const std::uint64_t bits = (std::uint64_t{random()} << 32) | random();
          double number = 0.0;
          std::memcpy(&number, &bits, sizeof number);
          if (random() % 3 == 0) {
            number = specialDoubles[random() % std::size(specialDoubles)];
          }
          values.AddDoubleParameter(name, number);
          if (!std::isfinite(number)) {
            // The expected refusal is built in step with the values, in declaration order. NaN is
            // tested first because it compares false with 0 and would otherwise be told as inf.
            refusals += "# " + name + ": " +
                        (std::isnan(number) ? "nan"
                         : number < 0       ? "-inf"
                                            : "inf") +
                        " cannot be written in the file format\n";
          }
          break;
        }
        case PARAM_STRING: {
          // Up to five bytes at random, the bytes a line treats apart as often as all the
          // others; then, mostly, the next two of every byte value in turn.
          std::string text;
          for (std::size_t n = random() % 6; n > 0; --n) {
            text += random() % 2 == 0 ? edgeBytes[random() % edgeBytes.size()]
                                      : static_cast<char>(random() % 256);
          }
          if (random() % 4 != 0) {
            text += static_cast<char>(nextByte++ % 256);
            text += static_cast<char>(nextByte++ % 256);
          }
          values.AddStringParameter(name, text);
          // A line feed is the one byte that makes a string impossible to write; the others, NUL
          // and carriage return among them, have to come back unchanged.
          if (text.find('\n') != std::string::npos) {
            refusals +=
                "# " + name + ": a string with a line feed cannot be written in the file format\n";
          }
          break;
        }
        default:
          // What is left here is the bool type, whose value is stored as an integer, 0 or 1.
          values.AddIntegerParameter(name, static_cast<int>(random() % 2));
          break;
      }
    }
    std::ostringstream out;
    settings.WriteConfig(out);
    std::string written;  // the refusals the writer wrote
    // Walks the output line by line. The + 1 keeps the line feed in the line, so that the pieces
    // put together can be compared with refusals as they are.
    for (std::size_t begin = 0, end = 0; begin < out.str().size(); begin = end + 1) {
      end = out.str().find('\n', begin);
      const std::string line = out.str().substr(begin, end + 1 - begin);
      if (line.find(" cannot be written in the file format\n") != std::string::npos) {
        written += line;
      }
    }
    // Equality of the whole text shows that no refusal is missing, none is too many, and they come
    // in the order of declaration.
    EXPECT_EQ(written, refusals);
    ZELSettings back;
    for (const std::string& name : names) {
      // The types must match those the file was written with, since its lines name them.
      back.Declare(name, settings.GetDeclarations().FindParameter(name)->GetType());
    }
    ASSERT_EQ(back.ReadFile(dir.Write("round.cfg", out.str())), READ_OK)
        << back.DescribeFailure() << out.str();
    for (const std::string& name : names) {
      SCOPED_TRACE(name);
      // A refused value was written as a comment, so after reading back no layer may have the
      // name: a missing value is accepted, a changed one is not.
      if (refusals.find("# " + name + ": ") != std::string::npos) {
        EXPECT_EQ(back.FindLayer(name), nullptr);
        continue;
      }
      EXPECT_EQ(back.GetInteger(name), settings.GetInteger(name));
      // Presence is compared first because value_or(1.0) below would make a missing value look the
      // same as a real 1.0.
      EXPECT_EQ(back.GetDouble(name).has_value(), settings.GetDouble(name).has_value());
      EXPECT_TRUE(
          SameBits(back.GetDouble(name).value_or(1.0), settings.GetDouble(name).value_or(1.0)));
      EXPECT_EQ(back.GetString(name), settings.GetString(name));
      EXPECT_EQ(back.GetBool(name), settings.GetBool(name));
      EXPECT_EQ(back.GetValueText(name), settings.GetValueText(name));
    }
  }
  // Two bytes are added at a time, so this confirms that the rounds really got through all 256
  // byte values; with fewer rounds or strings the test would claim more than it tried.
  EXPECT_GE(nextByte, 256U);
}

// Simple values stay short and hard ones get as many digits as they need: 1/3 takes 16 and the
// largest double 17. The sign of -0.0 is kept. GetValueText also shows inf and nan, which
// WriteConfig refuses to write as values.
TEST(ZELSettingsTest, DoubleTextHasTheFewestDigitsThatReadBack) {
  const struct {
    double value;
    std::string text;
  } cases[] = {
      {30.0, "30"},
      {2.5, "2.5"},
      {0.1, "0.1"},
      {1.0 / 3.0, "0.3333333333333333"},
      {1234567.0, "1234567"},
      {1e-7, "1e-07"},
      {100000.0, "100000"},
      {-0.0, "-0"},
      {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
      {std::numeric_limits<double>::denorm_min(), "5e-324"},
      {2.5e-320, "2.5e-320"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {std::numeric_limits<double>::quiet_NaN(), "nan"},
  };
  for (const auto& c : cases) {
    ZELSettings settings;
    settings.Declare("D", PARAM_DOUBLE);
    settings.AddLayer("defaults").AddDoubleParameter("D", c.value);
    EXPECT_EQ(settings.GetValueText("D"), c.text);
  }
}

// A value no line can hold is not written as a value that would read back as another: the
// writer says it cannot, and the rest reads back.
TEST(ZELSettingsTest, WriteConfigSaysWhatNoLineCanHold) {
  TempDir dir;
  ZELSettings settings;
  for (const char* name : {"Up", "Down", "Odd", "Fine"}) {
    ASSERT_EQ(settings.Declare(name, PARAM_DOUBLE), PARAMETER_ADDED);
  }
  ASSERT_EQ(settings.Declare("Lines", PARAM_STRING), PARAMETER_ADDED);
  ASSERT_EQ(settings.Declare("Line", PARAM_STRING), PARAMETER_ADDED);
  ZELConfig& defaults = settings.AddLayer("defaults");
  defaults.AddDoubleParameter("Up", std::numeric_limits<double>::infinity());
  defaults.AddDoubleParameter("Down", -std::numeric_limits<double>::infinity());
  defaults.AddDoubleParameter("Odd", std::nan(""));
  // This literal rounds to the smallest subnormal double, for which 5e-324 is the shortest text.
  // The comparison after reading back holds because both texts give the same double.
  defaults.AddDoubleParameter("Fine", 4.9e-324);
  defaults.AddStringParameter("Lines", "one\ntwo");
  // A carriage return between quotes does not end the line, so this string is written raw and must
  // come back whole, unlike the one with a line feed.
  defaults.AddStringParameter("Line", "one\rtwo");
  std::ostringstream out;
  settings.WriteConfig(out);
  EXPECT_EQ(out.str(),
            "# Up: inf cannot be written in the file format\n"
            "# Down: -inf cannot be written in the file format\n"
            "# Odd: nan cannot be written in the file format\n"
            "double Fine 5e-324  # defaults\n"
            "# Lines: a string with a line feed cannot be written in the file format\n"
            "string Line \"one\rtwo\"  # defaults\n");
  ZELSettings back;
  for (const char* name : {"Up", "Down", "Odd", "Fine"}) {
    back.Declare(name, PARAM_DOUBLE);
  }
  back.Declare("Lines", PARAM_STRING);
  back.Declare("Line", PARAM_STRING);
  ASSERT_EQ(back.ReadFile(dir.Write("back.cfg", out.str())), READ_OK) << back.DescribeFailure();
  EXPECT_EQ(back.GetDouble("Fine"), 4.9e-324);
  EXPECT_EQ(back.GetString("Line"), "one\rtwo");
  // The refused names were declared in back too, so what is checked is that the file gave them no
  // value, not that they are unknown.
  for (const char* name : {"Up", "Down", "Odd", "Lines"}) {
    EXPECT_EQ(back.FindLayer(name), nullptr) << name;
  }
}

// Declared after a layer exists, a name is declared in it too and may be set above it.
TEST(ZELSettingsTest, NameDeclaredLaterReachesEveryLayer) {
  ZELSettings settings;
  // The reference is used again after Declare, so a later declaration must reach this same store
  // and not a copy of it.
  ZELConfig& defaults = settings.AddLayer("defaults");
  ASSERT_EQ(settings.Declare("Late", PARAM_INTEGER), PARAMETER_ADDED);
  EXPECT_EQ(defaults.FindParameter("Late")->GetType(), PARAM_INTEGER);
  defaults.AddIntegerParameter("Late", 1);
  std::vector<std::string> rest;
  ASSERT_EQ(ReadArgs(settings, {"--set", "Late=2"}, rest), READ_OK);
  EXPECT_EQ(settings.GetInteger("Late"), 2);
  // A higher layer hides a value without overwriting it: the defaults still hold 1 in their own
  // store while the settings answer 2.
  EXPECT_EQ(settings.GetLayer(0).GetStore().GetInteger("Late"), 1);
}

// Layers added after the command line's go beneath them, and every layer tells its own level.
TEST(ZELSettingsTest, LayerBeneathTheCommandLineTellsItsLevel) {
  ZELSettings settings;
  DeclareTool(settings);
  std::vector<std::string> rest;
  ASSERT_EQ(ReadArgs(settings, {"--set", "Jobs=1"}, rest), READ_OK);
  ASSERT_EQ(ReadArgs(settings, {"--set", "Jobs=2"}, rest), READ_OK);
  settings.AddLayer("defaults").AddIntegerParameter("Jobs", 3);
  const char* environment[] = {"APP_JOBS=4", nullptr};
  ASSERT_EQ(settings.ReadEnvironment("APP_", environment), READ_OK);

  const std::string names[] = {"defaults", "environment", "command line", "command line"};
  ASSERT_EQ(settings.GetLayerCount(), 4U);
  for (std::size_t level = 0; level < 4; ++level) {
    EXPECT_EQ(settings.GetLayer(level).GetName(), names[level]);
    EXPECT_EQ(settings.GetLayer(level).GetLevel(), level);
  }
  EXPECT_EQ(settings.GetInteger("Jobs"), 2);
  EXPECT_EQ(settings.GetSource("Jobs"), "--set Jobs=2");
  // The address is compared because two layers share the name "command line", which could not tell
  // them apart.
  EXPECT_EQ(settings.FindLayer("Jobs"), &settings.GetLayer(3));
}

// Goes through the options one by one to pin the defaults, for other tests and callers start from
// them and change a field or two.
TEST(ZELSettingsTest, ReadOptionsAreTheForgivingOnesSilentWithALongestLine) {
  const ZELSettings settings;
  const ZELReadOptions& options = settings.GetReadOptions();
  const ZELReadOptions forgiving = ForgivingReadOptions();
  EXPECT_EQ(options.strictNumbers, forgiving.strictNumbers);
  EXPECT_EQ(options.lineNumbers, forgiving.lineNumbers);
  EXPECT_EQ(options.quotedStrings, forgiving.quotedStrings);
  EXPECT_EQ(options.skipByteOrderMark, forgiving.skipByteOrderMark);
  EXPECT_EQ(options.skipBlankLines, forgiving.skipBlankLines);
  EXPECT_EQ(options.comments, forgiving.comments);
  EXPECT_EQ(options.boolValues, forgiving.boolValues);
  EXPECT_EQ(options.untypedLines, forgiving.untypedLines);
  EXPECT_FALSE(options.allFaults);
  EXPECT_TRUE(options.silent);
  EXPECT_EQ(options.maxLineLength, 65536U);
}

// A line longer than the longest the options take ends the read as a fault of that line, and
// the reader keeps no more of it than the limit: a source that never ends a line fails fast.
TEST(ZELSettingsTest, LineLongerThanTheLimitIsAFaultOfTheFile) {
  TempDir dir;
  const struct {
    std::size_t limit;  // 0: the default
    std::size_t length;
    int result;
  } cases[] = {
      {0, 65536, READ_OK},
      {0, 65537, READ_PARSE_ERROR},
      {16, 16, READ_OK},
      {16, 17, READ_PARSE_ERROR},
      {16, 4 << 20, READ_PARSE_ERROR},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.limit) + " " + std::to_string(c.length));
    ZELSettings settings;
    DeclareTool(settings);
    if (c.limit != 0) {
      // Starting from the current options changes the limit alone and leaves the other fields at
      // their defaults.
      ZELReadOptions options = settings.GetReadOptions();
      options.maxLineLength = c.limit;
      settings.SetReadOptions(options);
    }
    // "Title " is 6 bytes, so a value of length - 6 makes the line exactly as long as the case
    // says: for 16, ten times x. The file has no line feed at its end, so the limit also holds for
    // a last line that is not terminated.
    const std::string path = dir.Write("long.cfg", "Title " + std::string(c.length - 6, 'x'));
    ASSERT_EQ(settings.ReadFile(path), c.result);
    if (c.result == READ_OK) {
      EXPECT_EQ(settings.GetString("Title"), std::string(c.length - 6, 'x'));
      continue;
    }
    EXPECT_EQ(settings.GetFailure().reason, REASON_LINE_TOO_LONG);
    EXPECT_EQ(settings.GetFailure().lineNumber, 1U);
    const std::size_t limit = c.limit == 0 ? 65536 : c.limit;
    // The column told is the first byte past the limit, whatever the length of the line: with a
    // limit of 16 it is 17 for a line of 17 bytes and for one of 4 MiB.
    EXPECT_EQ(settings.DescribeFailure(), path + ":1:" + std::to_string(limit + 1) +
                                              ": the line is longer than the limit of " +
                                              std::to_string(limit) + " bytes\n");
    EXPECT_EQ(settings.GetLayerCount(), 0U);
  }
}

// The options a program sets are the ones the files are read with, as they are; the layers
// read before stay as they were read.
TEST(ZELSettingsTest, FilesAreReadWithTheOptionsSet) {
  TempDir dir;
  ZELSettings settings;
  DeclareTool(settings);
  const std::string path = dir.Write("tool.cfg", "# comment\nJobs 4\n");
  ASSERT_EQ(settings.ReadFile(path), READ_OK);
  ZELReadOptions options = settings.GetReadOptions();
  options.comments = false;
  // With a limit of 8 the same file fails on its first line, as "# comment" has 9 bytes. The
  // length is told as the fault, although without comments that line would not parse either.
  options.maxLineLength = 8;
  settings.SetReadOptions(options);
  EXPECT_FALSE(settings.GetReadOptions().comments);
  EXPECT_EQ(settings.GetReadOptions().maxLineLength, 8U);
  EXPECT_TRUE(settings.GetReadOptions().silent);

  EXPECT_EQ(settings.ReadFile(path), READ_PARSE_ERROR);
  EXPECT_EQ(settings.DescribeFailure(),
            path + ":1:9: the line is longer than the limit of 8 bytes\n");
  // A limit of 0 does not mean that no byte is allowed: the 13 bytes of "Jobs 5 # five" get past
  // the length check, and the line fails because the # now counts as text after the value.
  options.maxLineLength = 0;
  settings.SetReadOptions(options);
  const std::string other = dir.Write("other.cfg", "Jobs 5 # five\n");
  EXPECT_EQ(settings.ReadFile(other), READ_PARSE_ERROR);
  EXPECT_EQ(settings.GetFailure().reason, REASON_TEXT_AFTER_VALUE);
  // Both failed reads added nothing, and the first file's layer keeps its value and source,
  // although its comment line would no longer be accepted.
  ASSERT_EQ(settings.GetLayerCount(), 1U);
  EXPECT_EQ(settings.GetInteger("Jobs"), 4);
  EXPECT_EQ(settings.GetSource("Jobs"), path + ":2");
}

}  // namespace
}  // namespace zel::zellib
