// SPDX-License-Identifier: MIT
#include "zeldeclaredparameter.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>

#include "scoped_state.h"

namespace zel::zellib {
namespace {

using namespace std::string_literals;

// The view keeps the address of its declaration: a declaration the program keeps binds, a
// temporary one does not compile. Views copy as two pointers.
static_assert(
    std::is_constructible_v<ZELDeclaredParameter, const ZELParameter&, const ZELAbsParameter*>);
// A null literal arrives as std::nullptr_t rather than as a pointer type, so passing nullptr
// straight in, as the first test does, is checked apart from passing a pointer.
static_assert(std::is_constructible_v<ZELDeclaredParameter, ZELParameter&, std::nullptr_t>);
static_assert(!std::is_constructible_v<ZELDeclaredParameter, ZELParameter, const ZELAbsParameter*>);
// A const temporary needs its own check: it does not bind to a ZELParameter&& overload, so ruling
// out that one alone would let it through to a const ZELParameter& and leave a dangling address.
static_assert(!std::is_constructible_v<ZELDeclaredParameter, const ZELParameter, std::nullptr_t>);
// Adding an owning member, such as a std::string or a smart pointer, would break this assertion.
static_assert(std::is_trivially_copyable_v<ZELDeclaredParameter>);

// An empty text alone does not mean that no value is set, since a string setting may hold "";
// IfHasValue tells the two apart.
TEST(ZELDeclaredParameterTest, WithoutAValueEveryValueQueryIsEmpty) {
  const ZELParameter declaration("Port", PARAM_INTEGER, nullptr);
  const ZELDeclaredParameter parameter(declaration, nullptr);
  // Comparing addresses shows that the view refers to the caller's declaration and not to a copy.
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
  // The lowest 32-bit int is spelled as -2147483647 - 1 because the literal 2147483648 does not
  // fit an int and would take a wider type before the minus applies.
  const ZELIntegerParameter integer("I", -2147483647 - 1, nullptr);
  const ZELDeclaredParameter intParameter(intDeclaration, &integer);
  EXPECT_TRUE(intParameter.IfHasValue());
  EXPECT_EQ(intParameter.GetValue(), &integer);
  EXPECT_EQ(intParameter.GetInteger(), std::optional<int>(-2147483647 - 1));
  EXPECT_EQ(intParameter.GetDouble(), std::nullopt);
  EXPECT_EQ(intParameter.GetString(), std::nullopt);
  EXPECT_EQ(intParameter.GetValueText(), "-2147483648");

  const ZELParameter stringDeclaration("S", PARAM_STRING, nullptr);
  // The s suffix keeps all five bytes, the zero byte included; a plain literal turned into a
  // std::string would end after "a b".
  const ZELStringParameter text("S", "a b\0c"s, nullptr);
  const ZELDeclaredParameter stringParameter(stringDeclaration, &text);
  EXPECT_EQ(stringParameter.GetString(), std::optional<std::string>("a b\0c"s));
  EXPECT_EQ(stringParameter.GetInteger(), std::nullopt);
  EXPECT_EQ(stringParameter.GetValueText(), "a b\0c"s);

  // A bool is held as an integer entry and read only as a bool.
  const ZELParameter boolDeclaration("B", PARAM_BOOL, nullptr);
  // The stored -7 shows that a nonzero integer other than 1 also reads as true. The tuples must
  // deduce to one type for the list to compile, and text here hides the string entry above.
  for (const auto& [stored, truth, text] :
       {std::tuple{0, false, "false"}, std::tuple{1, true, "true"}, std::tuple{-7, true, "true"}}) {
    const ZELIntegerParameter entry("B", stored, nullptr);
    const ZELDeclaredParameter boolParameter(boolDeclaration, &entry);
    EXPECT_EQ(boolParameter.GetValue(), &entry);
    EXPECT_EQ(boolParameter.GetBool(), std::optional<bool>(truth));
    // The entry is an integer one, yet GetInteger gives nothing: the declared type decides which
    // accessor answers.
    EXPECT_EQ(boolParameter.GetInteger(), std::nullopt);
    EXPECT_EQ(boolParameter.GetValueText(), text);
  }
  EXPECT_EQ(intParameter.GetBool(), std::nullopt);
}

// An entry of another type than the declared one, of another name, or a declaration in place of
// a value entry, gives no value: every query answers as for null, whatever the entry holds.
TEST(ZELDeclaredParameterTest, EntryOfAnotherTypeOrNameGivesNoValue) {
  const ZELIntegerParameter integerX("X", 7, nullptr);
  const ZELDoubleParameter doubleX("X", 2.5, nullptr);
  const ZELStringParameter stringX("X", "text", nullptr);
  const ZELIntegerParameter integerY("Y", 7, nullptr);
  const ZELDoubleParameter doubleY("Y", 2.5, nullptr);
  const ZELStringParameter stringY("Y", "text", nullptr);
  // This one carries the right name and PARAM_INTEGER, so a check of those two alone could accept
  // it; it must be refused for being a declaration.
  const ZELParameter declaredX("X", PARAM_INTEGER, nullptr);
  struct Case {
    PARAM_TYPE declared;
    const ZELAbsParameter* entry;
  };
  const Case cases[] = {
      {PARAM_INTEGER, &stringX},
      {PARAM_INTEGER, &doubleX},
      {PARAM_DOUBLE, &integerX},
      {PARAM_DOUBLE, &stringX},
      {PARAM_STRING, &integerX},
      {PARAM_STRING, &doubleX},
      {PARAM_INTEGER, &integerY},
      {PARAM_DOUBLE, &doubleY},
      {PARAM_STRING, &stringY},
      {PARAM_INTEGER, &declaredX},
      {PARAM_BOOL, &doubleX},
      {PARAM_BOOL, &stringX},
      {static_cast<PARAM_TYPE>(4), &integerX},
  };
  // The declaration is named X in each row, so the Y entries, whose types match, fail on the name,
  // and the X value entries fail on the type.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "declared " << c.declared << ", entry " << c.entry->name
                                      << " of type " << c.entry->GetType());
    const ZELParameter declaration("X", c.declared, nullptr);
    const ZELDeclaredParameter parameter(declaration, c.entry);
    EXPECT_EQ(&parameter.GetDeclaration(), &declaration);
    EXPECT_FALSE(parameter.IfHasValue());
    EXPECT_EQ(parameter.GetValue(), nullptr);
    EXPECT_EQ(parameter.GetInteger(), std::nullopt);
    EXPECT_EQ(parameter.GetDouble(), std::nullopt);
    EXPECT_EQ(parameter.GetString(), std::nullopt);
    EXPECT_EQ(parameter.GetBool(), std::nullopt);
    EXPECT_EQ(parameter.GetValueText(), "");
  }
}

// Doubles are written as the parameter report writes them, whatever the global locale.
TEST(ZELDeclaredParameterTest, DoubleTextInTheGeneralFormat) {
  struct Case {
    double value;
    const char* text;
  };
  // The text has six significant digits: 100000.0 still fits, while 1e6 needs seven and switches
  // to an exponent. On the small side 0.0001 stays plain and 0.00001 switches.
  const Case cases[] = {{10.0, "10"},         {2.5, "2.5"},       {1234567.0, "1.23457e+06"},
                        {0.0001, "0.0001"},   {0.00001, "1e-05"}, {-0.5, "-0.5"},
                        {100000.0, "100000"}, {1e6, "1e+06"},     {1234.5, "1234.5"}};
  const ZELParameter declaration("D", PARAM_DOUBLE, nullptr);
  // Named so that it lives through the loop; an unnamed temporary would be gone before the first
  // check.
  const testing::GlobalLocale commaDecimals(testing::CommaDecimalLocale());
  for (const Case& c : cases) {
    const ZELDoubleParameter real("D", c.value, nullptr);
    const ZELDeclaredParameter parameter(declaration, &real);
    EXPECT_EQ(parameter.GetValueText(), c.text) << c.value;
    // The number keeps what the text rounds away: 1234567.0 comes back in full though its text is
    // 1.23457e+06.
    EXPECT_EQ(parameter.GetDouble(), std::optional<double>(c.value));
  }
}

}  // namespace
}  // namespace zel::zellib
