// SPDX-License-Identifier: MIT
#include "testConfig.h"

#include <gtest/gtest.h>

#include <string>

#include "show.h"

namespace zel::testappl {
namespace {

using zel::testing::Show;

using zellib::PARAM_DOUBLE;
using zellib::PARAM_INTEGER;
using zellib::PARAM_STRING;
using zellib::PARAM_TYPE;

// What a getter did to an argument that held a sentinel: its status and the argument
// afterwards, written as text so that getters of all three types fit one table.
struct GetterResult {
  // 0 when the getter delivered a value, 1 when it had none to deliver.
  int status;
  std::string value;
};

// The argument only selects the overload by its type. Each result must differ from every value the
// tests store, or an untouched argument could pass for a delivered one.
int Sentinel(int) { return -99; }
double Sentinel(double) { return -9.5; }
std::string Sentinel(const std::string&) { return "untouched"; }

// The getter is a template argument rather than a function argument, so each instantiation is an
// ordinary function taking just the store. That gives getters of all three value types one pointer
// type, which the table's get field can hold.
template <class Value, int (TestConfig::*Get)(Value&) const>
GetterResult Call(const TestConfig& config) {
  // Value() picks the matching Sentinel overload; the variable has to be filled before the call so
  // that a getter that writes nothing leaves a recognisable value.
  Value value = Sentinel(Value());
  const int status = (config.*Get)(value);
  return {status, Show(value)};
}

struct Parameter {
  const char* name;
  PARAM_TYPE type;
  GetterResult (*get)(const TestConfig&);
  // Must equal the text of Sentinel for this parameter's type, since tests compare it with the
  // value that Call returns.
  std::string sentinel;
};

// The nine parameters with their declared types and getters, in declaration order.
const Parameter kParameters[] = {
    {"IntValue1", PARAM_INTEGER, &Call<int, &TestConfig::GetInt1>, "-99"},
    {"DoubleValue1", PARAM_DOUBLE, &Call<double, &TestConfig::GetDouble1>, "-9.5"},
    {"StringValue1", PARAM_STRING, &Call<std::string, &TestConfig::GetString1>, "untouched"},
    {"IntValue2", PARAM_INTEGER, &Call<int, &TestConfig::GetInt2>, "-99"},
    {"DoubleValue2", PARAM_DOUBLE, &Call<double, &TestConfig::GetDouble2>, "-9.5"},
    {"StringValue2", PARAM_STRING, &Call<std::string, &TestConfig::GetString2>, "untouched"},
    {"IntValue3", PARAM_INTEGER, &Call<int, &TestConfig::GetInt3>, "-99"},
    {"DoubleValue3", PARAM_DOUBLE, &Call<double, &TestConfig::GetDouble3>, "-9.5"},
    {"StringValue3", PARAM_STRING, &Call<std::string, &TestConfig::GetString3>, "untouched"},
};

// Stores a value of the parameter's own type that differs from row to row and returns it as
// its getter shows it.
std::string StoreDistinctValue(TestConfig& config, const Parameter& parameter, int row) {
  // The row number makes each value unique: row 0 stores 100, row 4 stores 4.25 and row 8 stores
  // "value8". A getter wired to another parameter of its own type would therefore return visibly
  // different text.
  switch (parameter.type) {
    case PARAM_INTEGER:
      config.AddIntegerParameter(parameter.name, 100 + row);
      return Show(100 + row);
    case PARAM_DOUBLE:
      config.AddDoubleParameter(parameter.name, row + 0.25);
      return Show(row + 0.25);
    case PARAM_STRING:
      config.AddStringParameter(parameter.name, "value" + Show(row));
      return "value" + Show(row);
  }
  // Reached only if type holds none of the three listed values; it keeps every path returning a
  // string.
  return std::string();
}

TEST(TestConfigTest, FreshStoreDeclaresTheNineParametersWithTheirTypesAndNoValues) {
  const TestConfig config;
  for (const Parameter& parameter : kParameters) {
    SCOPED_TRACE(parameter.name);
    // Declaration and value are separate: the lookup finds the parameter although
    // IfExistsParameter reports that nothing is stored under it.
    const zellib::ZELParameter* declared = config.FindParameter(parameter.name);
    // Ends the test on null, because the next lines dereference the pointer.
    ASSERT_NE(declared, nullptr);
    EXPECT_EQ(declared->name, parameter.name);
    EXPECT_EQ(declared->GetType(), parameter.type);
    EXPECT_FALSE(config.IfExistsParameter(parameter.name));
  }
}

TEST(TestConfigTest, FreshStoreDeclaresNoOtherNames) {
  const TestConfig config;
  // Covers a number past the last declared one, a name that differs only in case, an unrelated
  // name and the empty name.
  for (const char* name : {"IntValue4", "intvalue1", "Speed", ""}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(config.FindParameter(name), nullptr);
  }
}

TEST(TestConfigTest, GettersOfAFreshStoreReturnOneAndLeaveTheArgumentUntouched) {
  const TestConfig config;
  for (const Parameter& parameter : kParameters) {
    SCOPED_TRACE(parameter.name);
    const GetterResult result = parameter.get(config);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.value, parameter.sentinel);
  }
}

TEST(TestConfigTest, StoredIntValue1IsSeenByGetInt1Only) {
  TestConfig config;
  config.AddIntegerParameter("IntValue1", 7);
  for (const Parameter& parameter : kParameters) {
    SCOPED_TRACE(parameter.name);
    const GetterResult result = parameter.get(config);
    if (std::string(parameter.name) == "IntValue1") {
      EXPECT_EQ(result.status, 0);
      EXPECT_EQ(result.value, "7");
    } else {
      EXPECT_EQ(result.status, 1);
      EXPECT_EQ(result.value, parameter.sentinel);
    }
  }
}

TEST(TestConfigTest, EachGetterReadsItsOwnParameter) {
  for (int row = 0; row < 9; ++row) {
    SCOPED_TRACE(kParameters[row].name);
    // A new store for each row keeps values from earlier rows out, so exactly one of the nine
    // getters may return 0.
    TestConfig config;
    const std::string stored = StoreDistinctValue(config, kParameters[row], row);
    for (int other = 0; other < 9; ++other) {
      SCOPED_TRACE(kParameters[other].name);
      const GetterResult result = kParameters[other].get(config);
      EXPECT_EQ(result.status, other == row ? 0 : 1);
      // With row 3 stored, GetInt2 must show "103" while GetInt1 and GetInt3, of the same type,
      // still show "-99".
      EXPECT_EQ(result.value, other == row ? stored : kParameters[other].sentinel);
    }
  }
}

// No conversion takes place between types: integer 4 stored under DoubleValue3 is not widened to
// 4.0, and the string "7" under IntValue1 is not parsed. The getter returns 1 as if nothing were
// stored.
TEST(TestConfigTest, GettersIgnoreValuesOfAnotherTypeUnderTheirName) {
  struct Case {
    const char* description;
    void (*store)(TestConfig&);
    // An index into kParameters, so reordering that table means renumbering these rows.
    int row;  // the parameter whose getter must not see the value
  };
  const Case cases[] = {
      {"integer under StringValue1", [](TestConfig& c) { c.AddIntegerParameter("StringValue1", 5); },
       2},
      {"string under IntValue1", [](TestConfig& c) { c.AddStringParameter("IntValue1", "7"); }, 0},
      {"double under IntValue2", [](TestConfig& c) { c.AddDoubleParameter("IntValue2", 2.0); }, 3},
      {"integer under DoubleValue3", [](TestConfig& c) { c.AddIntegerParameter("DoubleValue3", 4); },
       7},
      {"string under DoubleValue1", [](TestConfig& c) { c.AddStringParameter("DoubleValue1", "1.5"); },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    TestConfig config;
    c.store(config);
    const GetterResult result = kParameters[c.row].get(config);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.value, kParameters[c.row].sentinel);
  }
}

TEST(TestConfigTest, DeclaringAnyOfTheNineAgainIsRejected) {
  TestConfig config;
  for (const Parameter& parameter : kParameters) {
    SCOPED_TRACE(parameter.name);
    for (PARAM_TYPE type : {PARAM_INTEGER, PARAM_DOUBLE, PARAM_STRING}) {
      // The name alone decides: even a repeat with the type already declared returns 2.
      EXPECT_EQ(config.AddParameter(parameter.name, type), 2);
    }
    // Checked after all three attempts, so a rejected call that still replaced the type would show
    // here.
    EXPECT_EQ(config.FindParameter(parameter.name)->GetType(), parameter.type);
  }
}

}  // namespace
}  // namespace zel::testappl
