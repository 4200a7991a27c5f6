// SPDX-License-Identifier: MIT
#include "zeldeclarationlist.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "testConfig.h"

namespace zel::zellib {
namespace {

// The list keeps the address of its store: a store the program keeps binds, a temporary one
// (a store of the program's configuration class made by a function, say) does not compile.
static_assert(std::is_constructible_v<ZELDeclarationList, const ZELConfig&>);
static_assert(std::is_constructible_v<ZELDeclarationList, testappl::TestConfig&>);
static_assert(!std::is_constructible_v<ZELDeclarationList, ZELConfig>);
static_assert(!std::is_constructible_v<ZELDeclarationList, testappl::TestConfig>);
static_assert(!std::is_constructible_v<ZELDeclarationList, const testappl::TestConfig>);

// One listed declaration, as plain data to compare: name, type, and value text or "-".
struct Listed {
  std::string name;
  PARAM_TYPE type;
  std::string value;

  bool operator==(const Listed& other) const {
    return name == other.name && type == other.type && value == other.value;
  }
};

void PrintTo(const Listed& listed, std::ostream* out) {
  *out << listed.name << ' ' << listed.type << ' ' << listed.value;
}

std::vector<Listed> ListOf(const ZELConfig& store) {
  std::vector<Listed> listed;
  for (const ZELDeclaredParameter& parameter : ZELDeclarationList(store)) {
    listed.push_back({parameter.GetName(), parameter.GetType(),
                      parameter.IfHasValue() ? parameter.GetValueText() : "-"});
  }
  return listed;
}

TEST(ZELDeclarationListTest, EmptyStoreListsNothing) {
  const ZELConfig store;
  const ZELDeclarationList list(store);
  EXPECT_TRUE(list.begin() == list.end());
  EXPECT_TRUE(ListOf(store).empty());
}

TEST(ZELDeclarationListTest, DeclarationsWithoutValuesInDeclarationOrder) {
  const testappl::TestConfig store;
  const std::vector<Listed> expected = {
      {"IntValue1", PARAM_INTEGER, "-"},   {"DoubleValue1", PARAM_DOUBLE, "-"},
      {"StringValue1", PARAM_STRING, "-"}, {"IntValue2", PARAM_INTEGER, "-"},
      {"DoubleValue2", PARAM_DOUBLE, "-"}, {"StringValue2", PARAM_STRING, "-"},
      {"IntValue3", PARAM_INTEGER, "-"},   {"DoubleValue3", PARAM_DOUBLE, "-"},
      {"StringValue3", PARAM_STRING, "-"}};
  EXPECT_EQ(ListOf(store), expected);
}

// Each declaration shows the newest value of its declared type; values of another type, and
// names that have values but no declaration, are not listed.
TEST(ZELDeclarationListTest, DeclarationsWithTheNewestValueOfTheirType) {
  ZELConfig store;
  ASSERT_EQ(store.AddParameter("Port", PARAM_INTEGER), 0);
  ASSERT_EQ(store.AddParameter("Ratio", PARAM_DOUBLE), 0);
  ASSERT_EQ(store.AddParameter("Title", PARAM_STRING), 0);
  ASSERT_EQ(store.AddParameter("Unset", PARAM_INTEGER), 0);
  ASSERT_EQ(store.AddParameter("Wrong", PARAM_DOUBLE), 0);
  store.AddIntegerParameter("Port", 80);
  store.AddIntegerParameter("Port", 8080);
  store.AddDoubleParameter("Ratio", 1234567.0);
  store.AddStringParameter("Title", "two words");
  store.AddStringParameter("Wrong", "not a double");
  store.AddIntegerParameter("Undeclared", 1);
  ASSERT_EQ(store.AddParameter("Late", PARAM_STRING), 0);
  store.AddStringParameter("Late", "");
  ASSERT_EQ(store.AddBoolParameter("Mirror"), 0);
  store.AddIntegerParameter("Mirror", 1);

  const std::vector<Listed> expected = {
      {"Port", PARAM_INTEGER, "8080"},      {"Ratio", PARAM_DOUBLE, "1.23457e+06"},
      {"Title", PARAM_STRING, "two words"}, {"Unset", PARAM_INTEGER, "-"},
      {"Wrong", PARAM_DOUBLE, "-"},         {"Late", PARAM_STRING, ""},
      {"Mirror", PARAM_BOOL, "true"}};
  EXPECT_EQ(ListOf(store), expected);

  // The views point at the store's own entries: nothing was copied.
  auto it = ZELDeclarationList(store).begin();
  EXPECT_EQ(&(*it).GetDeclaration(), store.FindParameter("Port"));
  EXPECT_EQ((*it).GetValue(), store.FindIntegerParameter("Port"));
}

// A name that had a value before it was declared keeps the place where it entered the store.
TEST(ZELDeclarationListTest, NameWithAValueBeforeItsDeclarationKeepsItsFirstPlace) {
  ZELConfig store;
  store.AddIntegerParameter("Early", 3);
  ASSERT_EQ(store.AddParameter("First", PARAM_STRING), 0);
  ASSERT_EQ(store.AddParameter("Early", PARAM_INTEGER), 0);
  const std::vector<Listed> expected = {{"Early", PARAM_INTEGER, "3"},
                                        {"First", PARAM_STRING, "-"}};
  EXPECT_EQ(ListOf(store), expected);
}

// A walk lists the names the store had when it began; declaring more meanwhile is safe, and a
// later walk sees them.
TEST(ZELDeclarationListTest, DeclaringDuringAWalkListsOnlyTheEarlierNames) {
  ZELConfig store;
  ASSERT_EQ(store.AddParameter("A", PARAM_INTEGER), 0);
  ASSERT_EQ(store.AddParameter("B", PARAM_INTEGER), 0);
  std::vector<std::string> seen;
  int added = 0;
  for (const ZELDeclaredParameter& parameter : ZELDeclarationList(store)) {
    seen.push_back(parameter.GetName());
    for (int i = 0; i < 100; ++i) {  // enough to move the index's tables
      ASSERT_EQ(store.AddParameter("N" + std::to_string(added++), PARAM_STRING), 0);
    }
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(ListOf(store).size(), 202U);

  // The same with the end asked for anew at every step: it has moved, and the walk still ends
  // where it began to end.
  seen.clear();
  const ZELDeclarationList list(store);
  for (auto it = list.begin(); it != list.end(); ++it) {
    seen.push_back((*it).GetName());
    ASSERT_EQ(store.AddParameter("M" + std::to_string(added++), PARAM_STRING), 0);
  }
  EXPECT_EQ(seen.size(), 202U);
}

TEST(ZELDeclarationListTest, IteratorsStepAndCompare) {
  ZELConfig store;
  store.AddIntegerParameter("Undeclared", 1);
  ASSERT_EQ(store.AddParameter("A", PARAM_INTEGER), 0);
  ASSERT_EQ(store.AddParameter("B", PARAM_INTEGER), 0);
  const ZELDeclarationList list(store);
  auto it = list.begin();
  EXPECT_EQ((*it).GetName(), "A");  // the undeclared first name is skipped
  const auto first = it;
  ++it;
  EXPECT_EQ((*first).GetName(), "A");
  EXPECT_EQ((*it).GetName(), "B");
  EXPECT_TRUE(it != list.begin());
  EXPECT_TRUE(++it == list.end());
}

}  // namespace
}  // namespace zel::zellib
