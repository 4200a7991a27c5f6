// SPDX-License-Identifier: MIT
#include "testModuleAppl.h"

#include <array>
#include <charconv>
#include <ios>
#include <locale>
#include <memory>
#include <new>
#include <sstream>
#include <string>

#include "zelreadcfg.h"

namespace zel::testappl {

const std::string MAIN_CONFIG_PATH = "test.config";

namespace {

constexpr int kStartedMessage = 3;
constexpr int kReportMessage = 5;

const std::array<const char*, 6> kCodeTexts = {
    "No error.\n",                        // 0
    "Error in implementation module.\n",  // 1
    "Init module.\n",                     // 2
    "  Test program started.\n",          // 3
    "  Test program finished.\n",         // 4
    "",                                   // 5: parameter report, the line follows as extra text
};

// The text of a value as an output stream in the classic locale writes it by default, whatever
// the program's global locale is: integers in decimal, doubles in the general format with six
// significant digits (printf's %g).
std::string ValueText(int value) { return std::to_string(value); }

const std::string& ValueText(const std::string& value) { return value; }

std::string ValueText(double value) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
  std::array<char, 32> text{};  // the longest, "-2.22507e-308", takes 13
  char* const end =
      std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::general, 6)
          .ptr;
  return {text.data(), end};
#else
  std::ostringstream stream;
  // A failed allocation comes out as that failure: left to the stream, it would only set the
  // bad flag, and a cut-off number would be printed. libc++'s string buffer absorbs the
  // allocation failure itself, so for a string stream the bad flag means memory ran out.
  stream.exceptions(std::ios_base::badbit);
  try {
    stream.imbue(std::locale::classic());
    stream << value;
  } catch (const std::ios_base::failure&) {
    throw std::bad_alloc();
  }
  return stream.str();
#endif
}

// Sets mark to source when the getter that returned status found a value.
void MarkFound(int status, int& mark, PARAM_SOURCE source) {
  if (status == zellib::VALUE_FOUND) {
    mark = source;
  }
}

}  // namespace

TestModuleAppl::TestModuleAppl(const std::string& projectConfigPath,
                               const std::string& moduleName, int major, int minor, int revision,
                               int firstYear, int lastYear,
                               zellib::ZEL_PROGRAM_VERSION_TYPE versionType)
    : ZELMainModule(moduleName, major, minor, revision, firstYear, lastYear, versionType),
      implementationSubModule(nullptr),
      configReadSubModule(nullptr),
      projectConfigPath(projectConfigPath),
      intValue1(1),
      doubleValue1(10.0),
      stringValue1("DefaultString1"),
      intValue2(2),
      doubleValue2(20.0),
      stringValue2("DefaultString2"),
      intValue3(3),
      doubleValue3(30.0),
      stringValue3("DefaultString3"),
      intValue1Source(SOURCE_DEFAULT),
      doubleValue1Source(SOURCE_DEFAULT),
      stringValue1Source(SOURCE_DEFAULT),
      intValue2Source(SOURCE_DEFAULT),
      doubleValue2Source(SOURCE_DEFAULT),
      stringValue2Source(SOURCE_DEFAULT),
      intValue3Source(SOURCE_DEFAULT),
      doubleValue3Source(SOURCE_DEFAULT),
      stringValue3Source(SOURCE_DEFAULT) {
  // Both are made before either is handed over, so running out of memory leaks neither.
  auto implementation = std::make_unique<TestImplementationSubModule>(this);
  auto configRead = std::make_unique<TestConfigReadSubModule>(this);
  implementationSubModule = implementation.release();
  configReadSubModule = configRead.release();
}

TestModuleAppl::~TestModuleAppl() {
  delete configReadSubModule;
  delete implementationSubModule;
}

std::string TestModuleAppl::GetMessageText(int code) const {
  return TableMessageText(kCodeTexts, code);
}

int TestModuleAppl::Run() {
  ShowBanner();
  InfoMessage(kStartedMessage, "", nullptr);

  // Each store outlives its reader; both pairs live until the run ends.
  TestConfig mainConfig;
  zellib::ZELReadConfig mainReader(configReadSubModule, MAIN_CONFIG_PATH);
  if (const int result = mainReader.Read(&mainConfig); result != zellib::READ_OK) {
    return result;
  }
  TakeParameters(mainConfig, SOURCE_MAIN_CONFIG);

  TestConfig projectConfig;
  zellib::ZELReadConfig projectReader(configReadSubModule, projectConfigPath);
  if (const int result = projectReader.Read(&projectConfig); result != zellib::READ_OK) {
    return result;
  }
  TakeParameters(projectConfig, SOURCE_PROJECT_CONFIG);

  UpdateParameters();
  PrintParameters();
  return 0;
}

void TestModuleAppl::TakeParameters(const TestConfig& config, PARAM_SOURCE source) {
  MarkFound(config.GetInt1(intValue1), intValue1Source, source);
  MarkFound(config.GetDouble1(doubleValue1), doubleValue1Source, source);
  MarkFound(config.GetString1(stringValue1), stringValue1Source, source);
  MarkFound(config.GetInt2(intValue2), intValue2Source, source);
  MarkFound(config.GetDouble2(doubleValue2), doubleValue2Source, source);
  MarkFound(config.GetString2(stringValue2), stringValue2Source, source);
  MarkFound(config.GetInt3(intValue3), intValue3Source, source);
  MarkFound(config.GetDouble3(doubleValue3), doubleValue3Source, source);
  MarkFound(config.GetString3(stringValue3), stringValue3Source, source);
}

void TestModuleAppl::UpdateParameters() {
  if (IfStringValue1() && !IfStringValue3()) {
    stringValue3 = stringValue1;
    stringValue3Source = SOURCE_COPIED;
  }
}

void TestModuleAppl::PrintParameters() const {
  PrintParameter("IntValue1", intValue1Source, intValue1);
  PrintParameter("DoubleValue1", doubleValue1Source, doubleValue1);
  PrintParameter("StringValue1", stringValue1Source, stringValue1);
  PrintParameter("IntValue2", intValue2Source, intValue2);
  PrintParameter("DoubleValue2", doubleValue2Source, doubleValue2);
  PrintParameter("StringValue2", stringValue2Source, stringValue2);
  PrintParameter("IntValue3", intValue3Source, intValue3);
  PrintParameter("DoubleValue3", doubleValue3Source, doubleValue3);
  PrintParameter("StringValue3", stringValue3Source, stringValue3);
}

template <class Value>
void TestModuleAppl::PrintParameter(const char* key, int source, const Value& value) const {
  if (source != SOURCE_MAIN_CONFIG && source != SOURCE_PROJECT_CONFIG) {
    return;
  }
  const std::string& path = source == SOURCE_MAIN_CONFIG ? MAIN_CONFIG_PATH : projectConfigPath;
  const auto& text = ValueText(value);
  std::string line;
  line.reserve(std::char_traits<char>::length(key) + path.size() + text.size() + 24);
  line.append("Parameter ").append(key).append(" from file ").append(path).append(": ");
  line.append(text).push_back('\n');
  InfoMessage(kReportMessage, line, nullptr);
}

bool TestModuleAppl::IfIntValue1() const { return intValue1Source != SOURCE_DEFAULT; }
bool TestModuleAppl::IfDoubleValue1() const { return doubleValue1Source != SOURCE_DEFAULT; }
bool TestModuleAppl::IfStringValue1() const { return stringValue1Source != SOURCE_DEFAULT; }
bool TestModuleAppl::IfStringValue3() const { return stringValue3Source != SOURCE_DEFAULT; }

}  // namespace zel::testappl
