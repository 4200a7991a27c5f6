// SPDX-License-Identifier: MIT
#include "zelconfig.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "address_sanitizer.h"

namespace zel::zellib {
namespace {

using namespace std::string_literals;

// The named statuses keep the numbers the store has always returned.
static_assert(PARAMETER_ADDED == 0 && PARAMETER_BAD_TYPE == 1 && PARAMETER_ALREADY_DECLARED == 2);
static_assert(VALUE_FOUND == 0 && VALUE_NOT_FOUND == 1);

// Sentinels that no lookup in these tests ever produces, to show an out argument was left alone.
constexpr int kUntouchedInt = -12345;
constexpr double kUntouchedDouble = -123.25;
const std::string kUntouchedString = "untouched";

// Reads name with all three getters and expects status 1 and every out argument left alone.
void ExpectNoValue(const ZELConfig& store, const std::string& name) {
  int i = kUntouchedInt;
  double d = kUntouchedDouble;
  std::string s = kUntouchedString;
  EXPECT_EQ(store.GetIntegerValue(name, i), 1);
  EXPECT_EQ(store.GetDoubleValue(name, d), 1);
  EXPECT_EQ(store.GetStringValue(name, s), 1);
  EXPECT_EQ(i, kUntouchedInt);
  EXPECT_EQ(d, kUntouchedDouble);
  EXPECT_EQ(s, kUntouchedString);
}

TEST(ZELParameterTest, ValueEntriesReportTheirClassTypeWhateverTheValue) {
  const ZELIntegerParameter integer("i", -1, nullptr);
  const ZELDoubleParameter real("d", 2.0, nullptr);
  const ZELStringParameter text("s", "2", nullptr);
  EXPECT_EQ(integer.GetType(), PARAM_INTEGER);
  EXPECT_EQ(real.GetType(), PARAM_DOUBLE);
  EXPECT_EQ(text.GetType(), PARAM_STRING);
  EXPECT_EQ(static_cast<int>(PARAM_INTEGER), 0);
  EXPECT_EQ(static_cast<int>(PARAM_DOUBLE), 1);
  EXPECT_EQ(static_cast<int>(PARAM_STRING), 2);
}

// A declaration keeps its type unchecked; only the store refuses types outside 0..2.
TEST(ZELParameterTest, DeclarationReportsItsStoredTypeEvenOutOfRange) {
  for (const int type : {0, 1, 2, 3, -1, INT_MAX, INT_MIN}) {
    const ZELParameter declaration("p", static_cast<PARAM_TYPE>(type), nullptr);
    EXPECT_EQ(static_cast<int>(declaration.GetType()), type);
  }
}

TEST(ZELParameterTest, ConstructorsStoreNameValueAndLinkUnchanged) {
  const ZELParameter firstDeclaration("", PARAM_STRING, nullptr);
  const ZELParameter declaration("a\0b"s, PARAM_DOUBLE, &firstDeclaration);
  EXPECT_EQ(firstDeclaration.name, "");
  EXPECT_EQ(firstDeclaration.next, nullptr);
  EXPECT_EQ(declaration.name, "a\0b"s);
  EXPECT_EQ(declaration.type, PARAM_DOUBLE);
  EXPECT_EQ(declaration.next, &firstDeclaration);

  const ZELIntegerParameter firstInteger("", INT_MIN, nullptr);
  const ZELIntegerParameter integer("n", INT_MAX, &firstInteger);
  EXPECT_EQ(firstInteger.value, INT_MIN);
  EXPECT_EQ(integer.value, INT_MAX);
  EXPECT_EQ(integer.next, &firstInteger);

  const ZELDoubleParameter firstReal("", -0.5, nullptr);
  const ZELDoubleParameter real("x", 1e300, &firstReal);
  EXPECT_EQ(real.value, 1e300);
  EXPECT_EQ(real.next, &firstReal);

  const ZELStringParameter firstText("", "", nullptr);
  const ZELStringParameter text(" s ", "v\0w"s, &firstText);
  EXPECT_EQ(text.name, " s ");
  EXPECT_EQ(text.value, "v\0w"s);
  EXPECT_EQ(text.next, &firstText);
}

// An entry does not own its successor: deleting it, through the base class, leaves the next one.
TEST(ZELParameterTest, DeletingAnEntryLeavesItsSuccessorIntact) {
  const ZELStringParameter successor("tail", "kept", nullptr);
  std::unique_ptr<ZELAbsParameter> head =
      std::make_unique<ZELStringParameter>("head", "gone", &successor);
  head.reset();
  EXPECT_EQ(successor.name, "tail");
  EXPECT_EQ(successor.value, "kept");
}

TEST(ZELConfigTest, EmptyStoreFindsNothing) {
  const ZELConfig store;
  for (const std::string& name : {"IntValue1"s, ""s}) {
    EXPECT_EQ(store.FindParameter(name), nullptr);
    EXPECT_EQ(store.FindIntegerParameter(name), nullptr);
    EXPECT_EQ(store.FindDoubleParameter(name), nullptr);
    EXPECT_EQ(store.FindStringParameter(name), nullptr);
    EXPECT_FALSE(store.IfExistsParameter(name));
    ExpectNoValue(store, name);
  }
}

// Each step is applied to one store in order; the status of every call is the point.
TEST(ZELConfigTest, AddParameterStatuses) {
  struct Step {
    std::string name;
    int type;
    int status;
  };
  const Step steps[] = {
      {"P", 3, 1},   // just above the range
      {"P", -1, 1},  // negative is refused by the unsigned test
      {"P", INT_MAX, 1},
      {"P", INT_MIN, 1},
      {"P", PARAM_INTEGER, 0},  // the refused calls declared nothing
      {"P", PARAM_INTEGER, 2},  // same name, same type
      {"P", PARAM_STRING, 2},   // same name, other type
      {"P", 3, 1},              // the range test comes before the name test
      {"Q", PARAM_DOUBLE, 0},
      {"R", PARAM_STRING, 0},
      {"", PARAM_STRING, 0},
      {"", PARAM_INTEGER, 2},
  };
  ZELConfig store;
  for (const Step& step : steps) {
    SCOPED_TRACE("name '" + step.name + "' type " + std::to_string(step.type));
    EXPECT_EQ(store.AddParameter(step.name, static_cast<PARAM_TYPE>(step.type)), step.status);
  }

  const ZELParameter* p = store.FindParameter("P");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->GetType(), PARAM_INTEGER);
  ASSERT_NE(store.FindParameter("Q"), nullptr);
  EXPECT_EQ(store.FindParameter("Q")->GetType(), PARAM_DOUBLE);
  ASSERT_NE(store.FindParameter(""), nullptr);
  EXPECT_EQ(store.FindParameter("")->GetType(), PARAM_STRING);
  // Declarations are not values.
  EXPECT_FALSE(store.IfExistsParameter("P"));
  ExpectNoValue(store, "P");
}

// A bool is declared only by its own call, which a program asks for; its values are integer
// entries, which GetBool reads.
TEST(ZELConfigTest, BoolIsDeclaredByItsOwnCallAndHeldAsAnInteger) {
  ZELConfig store;
  EXPECT_EQ(store.AddParameter("A", PARAM_BOOL), PARAMETER_BAD_TYPE);
  EXPECT_EQ(store.FindParameter("A"), nullptr);
  EXPECT_EQ(store.AddBoolParameter("B"), PARAMETER_ADDED);
  EXPECT_EQ(store.AddBoolParameter("B"), PARAMETER_ALREADY_DECLARED);
  EXPECT_EQ(store.AddParameter("B", PARAM_INTEGER), PARAMETER_ALREADY_DECLARED);
  ASSERT_NE(store.FindParameter("B"), nullptr);
  EXPECT_EQ(store.FindParameter("B")->type, PARAM_BOOL);
  EXPECT_EQ(store.GetBool("B"), std::nullopt);
  store.AddIntegerParameter("B", 1);
  EXPECT_EQ(store.GetBool("B"), std::optional<bool>(true));
  store.AddIntegerParameter("B", 0);
  EXPECT_EQ(store.GetBool("B"), std::optional<bool>(false));
  EXPECT_EQ(store.GetInteger("B"), std::optional<int>(0));
  EXPECT_EQ(store.AddBoolParameter("C"), PARAMETER_ADDED);
  store.AddStringParameter("C", "true");
  EXPECT_EQ(store.GetBool("C"), std::nullopt);
}

TEST(ZELConfigTest, RefusedDeclarationAddsNothing) {
  ZELConfig store;
  EXPECT_EQ(store.AddParameter("Only", PARAM_INTEGER), 0);
  const ZELParameter* head = store.FindParameter("Only");
  EXPECT_EQ(store.AddParameter("Bad", static_cast<PARAM_TYPE>(3)), 1);
  EXPECT_EQ(store.AddParameter("Only", PARAM_DOUBLE), 2);
  EXPECT_EQ(store.FindParameter("Bad"), nullptr);
  EXPECT_EQ(store.FindParameter("Only"), head);
  EXPECT_EQ(head->next, nullptr);
}

TEST(ZELConfigTest, DeclarationsAreListedNewestFirst) {
  ZELConfig store;
  ASSERT_EQ(store.AddParameter("A", PARAM_INTEGER), 0);
  ASSERT_EQ(store.AddParameter("B", PARAM_DOUBLE), 0);
  ASSERT_EQ(store.AddParameter("C", PARAM_STRING), 0);
  const ZELParameter* c = store.FindParameter("C");
  const ZELParameter* b = store.FindParameter("B");
  const ZELParameter* a = store.FindParameter("A");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->next, b);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->next, a);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->next, nullptr);
}

// The lookups that return the value see what the getters see: the newest value of the name of
// their own type, nothing for another type, a declaration alone or another name.
TEST(ZELConfigTest, TypedLookupsReturnTheNewestValueOfTheirType) {
  ZELConfig store;
  ASSERT_EQ(store.AddParameter("Declared", PARAM_INTEGER), 0);
  store.AddIntegerParameter("N", 1);
  store.AddIntegerParameter("N", -2);
  store.AddDoubleParameter("D", 0.5);
  store.AddDoubleParameter("D", -0.0);
  store.AddStringParameter("S", "old");
  store.AddStringParameter("S", "");
  store.AddStringParameter("Mixed", "text");

  EXPECT_EQ(store.GetInteger("N"), std::optional<int>(-2));
  EXPECT_EQ(store.GetIntegerOr("N", 9), -2);
  ASSERT_TRUE(store.GetDouble("D").has_value());
  EXPECT_EQ(*store.GetDouble("D"), 0.0);
  EXPECT_TRUE(std::signbit(*store.GetDouble("D")));
  EXPECT_TRUE(std::signbit(store.GetDoubleOr("D", 9.0)));
  EXPECT_EQ(store.GetString("S"), std::optional<std::string>(""));  // an empty value is a value
  EXPECT_EQ(store.GetStringOr("S", "fallback"), "");

  for (const std::string name : {"Declared", "Mixed", "n", "", "Missing"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(store.GetInteger(name), std::nullopt);
    EXPECT_EQ(store.GetIntegerOr(name, 9), 9);
    EXPECT_EQ(store.GetDouble(name), std::nullopt);
    EXPECT_EQ(store.GetDoubleOr(name, 9.5), 9.5);
  }
  for (const std::string name : {"Declared", "N", "D", "s", "Missing"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(store.GetString(name), std::nullopt);
    EXPECT_EQ(store.GetStringOr(name, "fallback"), "fallback");
  }
  EXPECT_EQ(store.GetString("Mixed"), std::optional<std::string>("text"));
}

// A further value entry of a name hides the older one without replacing it; both stay linked.
TEST(ZELConfigTest, NewestValueEntryOfANameWins) {
  ZELConfig store;
  store.AddIntegerParameter("N", 1);
  store.AddIntegerParameter("Other", 7);
  store.AddIntegerParameter("N", 2);
  store.AddDoubleParameter("N", 1.5);
  store.AddDoubleParameter("N", 2.5);
  store.AddStringParameter("N", "old");
  store.AddStringParameter("N", "new");

  int i = 0;
  double d = 0;
  std::string s;
  EXPECT_EQ(store.GetIntegerValue("N", i), 0);
  EXPECT_EQ(i, 2);
  EXPECT_EQ(store.GetDoubleValue("N", d), 0);
  EXPECT_EQ(d, 2.5);
  EXPECT_EQ(store.GetStringValue("N", s), 0);
  EXPECT_EQ(s, "new");

  const ZELIntegerParameter* newest = store.FindIntegerParameter("N");
  ASSERT_NE(newest, nullptr);
  EXPECT_EQ(newest->value, 2);
  ASSERT_NE(newest->next, nullptr);
  EXPECT_EQ(newest->next->name, "Other");
  ASSERT_NE(newest->next->next, nullptr);
  EXPECT_EQ(newest->next->next->value, 1);
  EXPECT_EQ(newest->next->next->next, nullptr);

  const ZELDoubleParameter* newestDouble = store.FindDoubleParameter("N");
  ASSERT_NE(newestDouble, nullptr);
  ASSERT_NE(newestDouble->next, nullptr);
  EXPECT_EQ(newestDouble->next->value, 1.5);
  EXPECT_EQ(newestDouble->next->next, nullptr);

  const ZELStringParameter* newestString = store.FindStringParameter("N");
  ASSERT_NE(newestString, nullptr);
  ASSERT_NE(newestString->next, nullptr);
  EXPECT_EQ(newestString->next->value, "old");
  EXPECT_EQ(newestString->next->next, nullptr);
}

// The store builds an entry object when it is first asked for; asked for in any order and
// between additions, each entry keeps its address, and the links lead through every entry of
// the list, hidden ones too, from the newest to the oldest.
TEST(ZELConfigTest, EntriesKeepTheirAddressesAndLinksWhateverTheOrderOfRequests) {
  ZELConfig store;
  std::vector<std::string> names;
  for (int i = 0; i < 100; ++i) {
    names.push_back("a name longer than a short string " + std::to_string(i % 60));
  }
  std::vector<const ZELIntegerParameter*> seen(names.size(), nullptr);
  for (std::size_t i = 0; i < names.size(); ++i) {
    store.AddIntegerParameter(names[i], static_cast<int>(i));
    store.AddParameter(names[i], PARAM_INTEGER);
    if (i % 17 == 3) {  // ask now and then, for an entry that a later one of its name hides
      seen[i] = store.FindIntegerParameter(names[i]);
      ASSERT_NE(seen[i], nullptr);
    }
  }
  const ZELIntegerParameter* entry = store.FindIntegerParameter(names.back());
  for (std::size_t i = names.size(); i-- > 0; entry = entry->next) {
    ASSERT_NE(entry, nullptr) << i;
    EXPECT_EQ(entry->name, names[i]);
    EXPECT_EQ(entry->value, static_cast<int>(i));
    if (seen[i] != nullptr) {
      EXPECT_EQ(entry, seen[i]) << i;
    }
  }
  EXPECT_EQ(entry, nullptr);

  // 60 names, each declared once, newest first.
  const ZELParameter* declaration = store.FindParameter(names[30]);
  for (int i = 30; i >= 0; --i, declaration = declaration->next) {
    ASSERT_NE(declaration, nullptr) << i;
    EXPECT_EQ(declaration->name, names[i]);
  }
  EXPECT_EQ(declaration, nullptr);
  EXPECT_EQ(store.FindParameter(names[59])->next->next, store.FindParameter(names[57]));
}

// Names match only when they have the same length and the same bytes.
TEST(ZELConfigTest, NamesMatchExactlyByteForByte) {
  const std::vector<std::string> stored = {"IntValue1", "", "a\0b"s, "\xff"};
  struct Lookup {
    std::string name;
    int found;  // index into stored, -1 for none
  };
  const Lookup lookups[] = {
      {"IntValue1", 0},  {"IntValue", -1},   {"IntValue10", -1}, {"intvalue1", -1},
      {"INTVALUE1", -1}, {"IntValue1 ", -1}, {" IntValue1", -1}, {"IntValue1\0"s, -1},
      {"", 1},           {" ", -1},          {"\0"s, -1},        {"a\0b"s, 2},
      {"a", -1},         {"a\0"s, -1},       {"a\0bc"s, -1},     {"\xff", 3},
      {"\x7f", -1},
  };

  ZELConfig store;
  for (std::size_t index = 0; index < stored.size(); ++index) {
    ASSERT_EQ(store.AddParameter(stored[index], PARAM_INTEGER), 0);
    store.AddIntegerParameter(stored[index], static_cast<int>(index));
    store.AddDoubleParameter(stored[index], static_cast<double>(index));
    store.AddStringParameter(stored[index], std::to_string(index));
  }

  for (const Lookup& lookup : lookups) {
    SCOPED_TRACE("lookup of '" + lookup.name + "' of length " + std::to_string(lookup.name.size()));
    if (lookup.found < 0) {
      EXPECT_EQ(store.FindParameter(lookup.name), nullptr);
      EXPECT_EQ(store.FindIntegerParameter(lookup.name), nullptr);
      EXPECT_EQ(store.FindDoubleParameter(lookup.name), nullptr);
      EXPECT_EQ(store.FindStringParameter(lookup.name), nullptr);
      EXPECT_FALSE(store.IfExistsParameter(lookup.name));
      ExpectNoValue(store, lookup.name);
      continue;
    }
    const std::string& name = stored[static_cast<std::size_t>(lookup.found)];
    ASSERT_NE(store.FindParameter(lookup.name), nullptr);
    EXPECT_EQ(store.FindParameter(lookup.name)->name, name);
    EXPECT_TRUE(store.IfExistsParameter(lookup.name));
    int i = kUntouchedInt;
    double d = kUntouchedDouble;
    std::string s = kUntouchedString;
    EXPECT_EQ(store.GetIntegerValue(lookup.name, i), 0);
    EXPECT_EQ(store.GetDoubleValue(lookup.name, d), 0);
    EXPECT_EQ(store.GetStringValue(lookup.name, s), 0);
    EXPECT_EQ(i, lookup.found);
    EXPECT_EQ(d, static_cast<double>(lookup.found));
    EXPECT_EQ(s, std::to_string(lookup.found));
  }
}

// A getter finds only its own list; a value of another type or a mere declaration is no value.
TEST(ZELConfigTest, GettersLeaveOutUntouchedWithoutAValueOfTheirType) {
  ZELConfig store;
  ASSERT_EQ(store.AddParameter("Declared", PARAM_INTEGER), 0);
  store.AddIntegerParameter("Int", 5);
  store.AddDoubleParameter("Double", 0.5);
  store.AddStringParameter("String", "");

  ExpectNoValue(store, "Declared");

  double d = kUntouchedDouble;
  std::string s = kUntouchedString;
  EXPECT_EQ(store.GetDoubleValue("Int", d), 1);
  EXPECT_EQ(store.GetStringValue("Int", s), 1);
  EXPECT_EQ(d, kUntouchedDouble);
  EXPECT_EQ(s, kUntouchedString);

  int i = kUntouchedInt;
  EXPECT_EQ(store.GetIntegerValue("Double", i), 1);
  EXPECT_EQ(store.GetStringValue("Double", s), 1);
  EXPECT_EQ(i, kUntouchedInt);
  EXPECT_EQ(s, kUntouchedString);

  EXPECT_EQ(store.GetIntegerValue("String", i), 1);
  EXPECT_EQ(store.GetDoubleValue("String", d), 1);
  EXPECT_EQ(i, kUntouchedInt);
  EXPECT_EQ(d, kUntouchedDouble);
}

// A found string replaces what out held; an empty value empties it.
TEST(ZELConfigTest, GetStringValueReplacesTheOldContent) {
  ZELConfig store;
  store.AddStringParameter("Empty", "");
  store.AddStringParameter("Short", "ab");
  std::string out = "a much longer previous content";
  EXPECT_EQ(store.GetStringValue("Short", out), 0);
  EXPECT_EQ(out, "ab");
  EXPECT_EQ(store.GetStringValue("Empty", out), 0);
  EXPECT_EQ(out, "");
}

TEST(ZELConfigTest, IfExistsParameterSearchesAllThreeValueLists) {
  ZELConfig store;
  for (const char* name : {"Int", "Double", "String", "Declared"}) {
    ASSERT_EQ(store.AddParameter(name, PARAM_STRING), 0);
  }
  store.AddIntegerParameter("Int", 0);
  store.AddDoubleParameter("Double", 0.0);
  store.AddStringParameter("String", "");
  EXPECT_TRUE(store.IfExistsParameter("Int"));
  EXPECT_TRUE(store.IfExistsParameter("Double"));
  EXPECT_TRUE(store.IfExistsParameter("String"));
  EXPECT_FALSE(store.IfExistsParameter("Declared"));
  EXPECT_FALSE(store.IfExistsParameter("Missing"));
}

// The store never relates values to declarations: undeclared names take values too.
TEST(ZELConfigTest, ValuesOfUndeclaredNamesAreFound) {
  ZELConfig store;
  store.AddIntegerParameter("Speed", -7);
  store.AddDoubleParameter("Ratio", 0.25);
  store.AddStringParameter("Label", "x y");
  int i = 0;
  double d = 0;
  std::string s;
  EXPECT_EQ(store.GetIntegerValue("Speed", i), 0);
  EXPECT_EQ(i, -7);
  EXPECT_EQ(store.GetDoubleValue("Ratio", d), 0);
  EXPECT_EQ(d, 0.25);
  EXPECT_EQ(store.GetStringValue("Label", s), 0);
  EXPECT_EQ(s, "x y");
  EXPECT_EQ(store.FindParameter("Speed"), nullptr);
  EXPECT_TRUE(store.IfExistsParameter("Speed"));
}

// An application's store is deleted through the base class; its declarations and values go too.
class DerivedConfig : public ZELConfig {
 public:
  explicit DerivedConfig(bool* destroyed) : destroyed(destroyed) {
    AddParameter("IntValue1", PARAM_INTEGER);
    AddIntegerParameter("IntValue1", 1);
    AddIntegerParameter("IntValue1", 2);
    AddDoubleParameter("DoubleValue1", 1.0);
    AddStringParameter("StringValue1", "s");
  }
  ~DerivedConfig() override { *destroyed = true; }

 private:
  bool* const destroyed;
};

TEST(ZELConfigTest, DerivedStoreIsDeletedThroughTheBase) {
  bool destroyed = false;
  std::unique_ptr<ZELConfig> store = std::make_unique<DerivedConfig>(&destroyed);
  int i = 0;
  EXPECT_EQ(store->GetIntegerValue("IntValue1", i), 0);
  EXPECT_EQ(i, 2);
  store.reset();
  EXPECT_TRUE(destroyed);
}

// Many names make the store's index grow several times; every name must still find its
// declaration and its newest value, and names that were never added find nothing.
TEST(ZELConfigTest, LargeStoreFindsEveryNameAndItsNewestValue) {
  constexpr int kCount = 20000;
  ZELConfig store;
  for (int i = 0; i < kCount; ++i) {
    const std::string name = "P" + std::to_string(i);
    ASSERT_EQ(store.AddParameter(name, PARAM_INTEGER), 0);
    store.AddIntegerParameter(name, i);
    store.AddIntegerParameter(name, i + 1);
  }
  for (int i = 0; i < kCount; ++i) {
    const std::string name = "P" + std::to_string(i);
    int value = kUntouchedInt;
    ASSERT_EQ(store.GetIntegerValue(name, value), 0) << name;
    EXPECT_EQ(value, i + 1) << name;
    ASSERT_NE(store.FindParameter(name), nullptr) << name;
    EXPECT_EQ(store.FindParameter(name)->name, name);
    EXPECT_EQ(store.FindIntegerParameter(name)->next->value, i) << name;
    EXPECT_EQ(store.AddParameter(name, PARAM_STRING), 2) << name;
  }
  for (const std::string& absent : {"P"s, "P-1"s, "P" + std::to_string(kCount), "p0"s, ""s}) {
    EXPECT_EQ(store.FindParameter(absent), nullptr) << absent;
    ExpectNoValue(store, absent);
  }
}

// Across index growth, each name keeps exactly the kinds of entries it was given: a value of one
// type never shows up under another type, and a declaration alone is no value.
TEST(ZELConfigTest, LargeStoreKeepsTheKindsOfEntriesOfEachNameApart) {
  constexpr int kCount = 20000;
  ZELConfig store;
  for (int i = 0; i < kCount; ++i) {
    const std::string name = "N" + std::to_string(i);
    if (i % 4 != 3) {
      ASSERT_EQ(store.AddParameter(name, static_cast<PARAM_TYPE>(i % 3)), 0);
    }
    if (i % 4 == 0) {
      continue;  // declared only
    }
    switch (i % 3) {
      case 0:
        store.AddIntegerParameter(name, i);
        break;
      case 1:
        store.AddDoubleParameter(name, i);
        break;
      default:
        store.AddStringParameter(name, std::to_string(i));
    }
  }
  for (int i = 0; i < kCount; ++i) {
    const std::string name = "N" + std::to_string(i);
    const bool declared = i % 4 != 3;
    const bool valued = i % 4 != 0;
    ASSERT_EQ(store.FindParameter(name) != nullptr, declared) << name;
    EXPECT_EQ(store.IfExistsParameter(name), valued) << name;
    const ZELIntegerParameter* integer = store.FindIntegerParameter(name);
    const ZELDoubleParameter* real = store.FindDoubleParameter(name);
    const ZELStringParameter* text = store.FindStringParameter(name);
    ASSERT_EQ(integer != nullptr, valued && i % 3 == 0) << name;
    ASSERT_EQ(real != nullptr, valued && i % 3 == 1) << name;
    ASSERT_EQ(text != nullptr, valued && i % 3 == 2) << name;
    if (integer != nullptr) {
      EXPECT_EQ(integer->value, i);
    }
    if (real != nullptr) {
      EXPECT_EQ(real->value, static_cast<double>(i));
    }
    if (text != nullptr) {
      EXPECT_EQ(text->value, std::to_string(i));
    }
  }
}

// Entries live in blocks the store owns. Long names and values (each far larger than the first
// block, and with heap storage of their own), mixed with short ones across many blocks, keep
// their bytes, their links and their addresses for the store's whole life.
TEST(ZELConfigTest, EntriesOfEverySizeStayIntactAcrossManyBlocks) {
  constexpr int kCount = 3000;
  const auto nameOf = [](int i) {
    return i % 7 == 0 ? std::string(5000 + i, static_cast<char>('a' + i % 26)) + std::to_string(i)
                      : "S" + std::to_string(i);
  };
  const auto valueOf = [](int i) {
    return i % 5 == 0 ? std::string(3000 + i, '\0') + std::to_string(i) : std::to_string(i);
  };
  ZELConfig store;
  std::vector<const ZELStringParameter*> handedOut;
  for (int i = 0; i < kCount; ++i) {
    ASSERT_EQ(store.AddParameter(nameOf(i), PARAM_STRING), 0);
    store.AddStringParameter(nameOf(i), valueOf(i));
    handedOut.push_back(store.FindStringParameter(nameOf(i)));
  }
  const ZELStringParameter* entry = store.FindStringParameter(nameOf(kCount - 1));
  for (int i = kCount - 1; i >= 0; --i, entry = entry->next) {
    ASSERT_NE(entry, nullptr) << i;
    EXPECT_EQ(entry, handedOut[i]);
    EXPECT_EQ(entry->name, nameOf(i));
    EXPECT_EQ(entry->value, valueOf(i));
    std::string value;
    ASSERT_EQ(store.GetStringValue(nameOf(i), value), 0);
    EXPECT_EQ(value, valueOf(i));
    EXPECT_EQ(store.FindParameter(nameOf(i))->name, nameOf(i));
  }
  EXPECT_EQ(entry, nullptr);
}

// One name declared over and over, and given value after value: the first declaration stays
// the only one, every value entry stays in its list, newest first, and the newest is found.
TEST(ZELConfigTest, ManyRedeclarationsAndValuesOfOneName) {
  constexpr int kCount = 10000;
  ZELConfig store;
  ASSERT_EQ(store.AddParameter("x", PARAM_DOUBLE), 0);
  for (int i = 0; i < kCount; ++i) {
    ASSERT_EQ(store.AddParameter("x", static_cast<PARAM_TYPE>(i % 3)), 2);
    store.AddIntegerParameter("x", i);
    store.AddStringParameter("x", std::to_string(i));
  }
  const ZELParameter* declaration = store.FindParameter("x");
  ASSERT_NE(declaration, nullptr);
  EXPECT_EQ(declaration->GetType(), PARAM_DOUBLE);
  EXPECT_EQ(declaration->next, nullptr);
  int newest = kUntouchedInt;
  ASSERT_EQ(store.GetIntegerValue("x", newest), 0);
  EXPECT_EQ(newest, kCount - 1);
  int expected = kCount - 1;
  for (const ZELIntegerParameter* entry = store.FindIntegerParameter("x"); entry != nullptr;
       entry = entry->next, --expected) {
    ASSERT_EQ(entry->value, expected);
  }
  EXPECT_EQ(expected, -1);
  double untouched = kUntouchedDouble;
  EXPECT_EQ(store.GetDoubleValue("x", untouched), 1);
  EXPECT_EQ(untouched, kUntouchedDouble);
}

// Lookups start at the name after the one found last; whatever the order, each finds its own
// entries, and a name not in the store, or added after the lookups began, changes nothing.
TEST(ZELConfigTest, LookupsInAnyOrderFindEachName) {
  ZELConfig store;
  const std::vector<std::string> names{"A", "B", "C", "D"};
  for (std::size_t i = 0; i < names.size(); ++i) {
    ASSERT_EQ(store.AddParameter(names[i], PARAM_INTEGER), 0);
    store.AddIntegerParameter(names[i], static_cast<int>(i));
  }
  const auto expectValue = [&store](const std::string& name, int expected) {
    int value = kUntouchedInt;
    EXPECT_EQ(store.GetIntegerValue(name, value), 0) << name;
    EXPECT_EQ(value, expected) << name;
    ASSERT_NE(store.FindParameter(name), nullptr) << name;
    EXPECT_EQ(store.FindParameter(name)->name, name);
  };
  for (const char* order : {"ABCD", "DCBA", "ACBD", "AABBDD", "BDAC"}) {
    for (const char* c = order; *c != '\0'; ++c) {
      expectValue(std::string(1, *c), *c - 'A');
    }
    ExpectNoValue(store, "E");
    EXPECT_EQ(store.FindParameter("E"), nullptr);
  }
  store.AddIntegerParameter("B", 10);
  ASSERT_EQ(store.AddParameter("E", PARAM_INTEGER), 0);
  store.AddIntegerParameter("E", 4);
  for (const auto& [name, value] : std::vector<std::pair<std::string, int>>{
           {"A", 0}, {"B", 10}, {"E", 4}, {"C", 2}, {"D", 3}}) {
    expectValue(name, value);
  }
}

// A large store takes blocks large enough for the allocator to map; destroying it gives every
// one of them back. The memory checkers see heap blocks only, so the mappings of the process
// are counted before and after.
TEST(ZELConfigTest, LargeStoreGivesBackEveryMappedBlock) {
  const auto mappings = [] {
    std::ifstream maps("/proc/self/maps");
    if (!maps) {
      return -1;
    }
    int count = 0;
    for (std::string line; std::getline(maps, line);) {
      ++count;
    }
    return count;
  };
  if (mappings() < 0) {
    GTEST_SKIP() << "no /proc/self/maps on this system";
  }
  if (zel::testing::kAddressSanitizer) {
    GTEST_SKIP() << "AddressSanitizer keeps freed blocks mapped for a while";
  }
  const auto buildAndDestroy = [] {
    ZELConfig store;
    for (int i = 0; i < 200000; ++i) {
      const std::string name = "M" + std::to_string(i);
      ASSERT_EQ(store.AddParameter(name, PARAM_STRING), 0);
      store.AddStringParameter(name, name);
    }
    std::string value;
    ASSERT_EQ(store.GetStringValue("M199999", value), 0);
    EXPECT_EQ(value, "M199999");
  };
  buildAndDestroy();  // lets the allocator settle its own mappings first
  const int before = mappings();
  buildAndDestroy();
  EXPECT_EQ(mappings(), before);
}

}  // namespace
}  // namespace zel::zellib
