// SPDX-License-Identifier: MIT
#include "zeldeclaredparameter.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "scoped_state.h"

namespace zel::zellib {
namespace {

using namespace std::string_literals;

TEST(ZELDeclaredParameterTest, WithoutAValueEveryValueQueryIsEmpty) {
  const ZELParameter declaration("Port", PARAM_INTEGER, nullptr);
  const ZELDeclaredParameter parameter(declaration, nullptr);
  EXPECT_EQ(&parameter.GetDeclaration(), &declaration);
  EXPECT_EQ(parameter.GetName(), "Port");
  EXPECT_EQ(parameter.GetType(), PARAM_INTEGER);
  EXPECT_FALSE(parameter.IfHasValue());
  EXPECT_EQ(parameter.GetValue(), nullptr);
  EXPECT_EQ(parameter.GetInteger(), std::nullopt);
  EXPECT_EQ(parameter.GetDouble(), std::nullopt);
  EXPECT_EQ(parameter.GetString(), std::nullopt);
  EXPECT_EQ(parameter.GetValueText(), "");
}

// Each value comes out through the accessor of the declared type only, and as text.
TEST(ZELDeclaredParameterTest, ValueThroughItsTypeAndAsText) {
  const ZELParameter intDeclaration("I", PARAM_INTEGER, nullptr);
  const ZELIntegerParameter integer("I", -2147483647 - 1, nullptr);
  const ZELDeclaredParameter intParameter(intDeclaration, &integer);
  EXPECT_TRUE(intParameter.IfHasValue());
  EXPECT_EQ(intParameter.GetValue(), &integer);
  EXPECT_EQ(intParameter.GetInteger(), std::optional<int>(-2147483647 - 1));
  EXPECT_EQ(intParameter.GetDouble(), std::nullopt);
  EXPECT_EQ(intParameter.GetString(), std::nullopt);
  EXPECT_EQ(intParameter.GetValueText(), "-2147483648");

  const ZELParameter stringDeclaration("S", PARAM_STRING, nullptr);
  const ZELStringParameter text("S", "a b\0c"s, nullptr);
  const ZELDeclaredParameter stringParameter(stringDeclaration, &text);
  EXPECT_EQ(stringParameter.GetString(), std::optional<std::string>("a b\0c"s));
  EXPECT_EQ(stringParameter.GetInteger(), std::nullopt);
  EXPECT_EQ(stringParameter.GetValueText(), "a b\0c"s);
}

// A value entry of another type than the declared one is never read as the declared type.
TEST(ZELDeclaredParameterTest, ValueOfAnotherTypeGivesNoValue) {
  const ZELParameter declaration("D", PARAM_DOUBLE, nullptr);
  const ZELIntegerParameter integer("D", 7, nullptr);
  const ZELDeclaredParameter parameter(declaration, &integer);
  EXPECT_EQ(parameter.GetDouble(), std::nullopt);
  EXPECT_EQ(parameter.GetInteger(), std::nullopt);
  EXPECT_EQ(parameter.GetValueText(), "");
}

// Doubles are written as the parameter report writes them, whatever the global locale.
TEST(ZELDeclaredParameterTest, DoubleTextInTheGeneralFormat) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {{10.0, "10"},         {2.5, "2.5"},       {1234567.0, "1.23457e+06"},
                        {0.0001, "0.0001"},   {0.00001, "1e-05"}, {-0.5, "-0.5"},
                        {100000.0, "100000"}, {1e6, "1e+06"},     {1234.5, "1234.5"}};
  const ZELParameter declaration("D", PARAM_DOUBLE, nullptr);
  const testing::GlobalLocale commaDecimals(testing::CommaDecimalLocale());
  for (const Case& c : cases) {
    const ZELDoubleParameter real("D", c.value, nullptr);
    const ZELDeclaredParameter parameter(declaration, &real);
    EXPECT_EQ(parameter.GetValueText(), c.text) << c.value;
    EXPECT_EQ(parameter.GetDouble(), std::optional<double>(c.value));
  }
}

}  // namespace
}  // namespace zel::zellib
