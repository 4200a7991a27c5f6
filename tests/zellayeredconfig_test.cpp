// SPDX-License-Identifier: MIT
#include "zellayeredconfig.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace zel::zellib {
namespace {

constexpr int kUntouchedInt = -12345;
const std::string kUntouchedString = "untouched";

// A store of a program's configuration class.
class DerivedConfig : public ZELConfig {};

// True when AddLayer takes a Store (a declval of it) as its store.
template <class Store, class = void>
struct AddsLayerOf : std::false_type {};
template <class Store>
struct AddsLayerOf<Store, std::void_t<decltype(std::declval<ZELLayeredConfig&>().AddLayer(
                              std::string(), std::declval<Store>()))>> : std::true_type {};

// A layer keeps the address of its store: a store the program keeps binds, a temporary one
// does not compile, for AddLayer and for the layer's own constructor alike.
static_assert(AddsLayerOf<const ZELConfig&>::value && AddsLayerOf<DerivedConfig&>::value);
static_assert(!AddsLayerOf<ZELConfig>::value && !AddsLayerOf<DerivedConfig>::value &&
              !AddsLayerOf<const DerivedConfig>::value);
static_assert(std::is_constructible_v<ZELConfigLayer, std::string, const ZELConfig&, std::size_t>);
static_assert(std::is_constructible_v<ZELConfigLayer, const char*, DerivedConfig&, int>);
static_assert(!std::is_constructible_v<ZELConfigLayer, std::string, ZELConfig, std::size_t>);
static_assert(!std::is_constructible_v<ZELConfigLayer, const char*, DerivedConfig, int>);

// Four layers as a program stacks them: defaults, system, user, project. Each name says in
// which layers it has a value: None, Defaults, User, Project, and several at once.
class ZELLayeredConfigTest : public ::testing::Test {
 protected:
  ZELLayeredConfigTest() {
    defaults.AddIntegerParameter("Defaults", 1);
    defaults.AddIntegerParameter("DefaultsUser", 2);
    defaults.AddIntegerParameter("All", 3);
    defaults.AddStringParameter("Text", "default");
    defaults.AddDoubleParameter("Ratio", 0.5);
    user.AddIntegerParameter("User", 4);
    user.AddIntegerParameter("DefaultsUser", 5);
    user.AddIntegerParameter("All", 6);
    user.AddStringParameter("Text", "user");
    user.AddDoubleParameter("Ratio", 1.5);
    project.AddIntegerParameter("Project", 7);
    project.AddIntegerParameter("All", 8);
    project.AddStringParameter("Ratio", "a string, not a double");  // another type
    project.AddDoubleParameter("Text", 9.5);                        // another type
    layers.AddLayer("defaults", defaults);
    layers.AddLayer("/etc/tool.config", system);
    layers.AddLayer("user.config", user);
    layers.AddLayer("project.config", project);
  }

  ZELConfig defaults;
  ZELConfig system;
  ZELConfig user;
  ZELConfig project;
  ZELLayeredConfig layers;
};

TEST_F(ZELLayeredConfigTest, LayersKeepTheirOrderNamesAndStores) {
  ASSERT_EQ(layers.GetLayerCount(), 4U);
  const ZELConfig* stores[] = {&defaults, &system, &user, &project};
  const char* names[] = {"defaults", "/etc/tool.config", "user.config", "project.config"};
  for (std::size_t level = 0; level < 4; ++level) {
    EXPECT_EQ(layers.GetLayer(level).GetLevel(), level);
    EXPECT_EQ(layers.GetLayer(level).GetName(), names[level]);
    EXPECT_EQ(&layers.GetLayer(level).GetStore(), stores[level]);
  }
}

// The highest layer with a value of the name wins and is named as its source; a name set in
// no layer has neither value nor source.
TEST_F(ZELLayeredConfigTest, HighestLayerWithAValueWins) {
  struct Case {
    const char* name;
    std::optional<int> value;
    const char* layer;  // null: no layer has the name
  };
  const Case cases[] = {
      {"None", std::nullopt, nullptr},    {"Defaults", 1, "defaults"},
      {"User", 4, "user.config"},         {"Project", 7, "project.config"},
      {"DefaultsUser", 5, "user.config"}, {"All", 8, "project.config"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(layers.GetInteger(c.name), c.value);
    EXPECT_EQ(layers.GetIntegerOr(c.name, kUntouchedInt), c.value.value_or(kUntouchedInt));
    int out = kUntouchedInt;
    EXPECT_EQ(layers.GetIntegerValue(c.name, out), c.value ? VALUE_FOUND : VALUE_NOT_FOUND);
    EXPECT_EQ(out, c.value.value_or(kUntouchedInt));
    const ZELConfigLayer* layer = layers.FindLayer(c.name, PARAM_INTEGER);
    if (c.layer == nullptr) {
      EXPECT_EQ(layer, nullptr);
    } else {
      ASSERT_NE(layer, nullptr);
      EXPECT_EQ(layer->GetName(), c.layer);
    }
  }
}

// A value of another type in a higher layer does not hide a value of the asked type below.
TEST_F(ZELLayeredConfigTest, ValuesOfAnotherTypeDoNotCount) {
  EXPECT_EQ(layers.GetString("Text"), std::optional<std::string>("user"));
  EXPECT_EQ(layers.FindLayer("Text", PARAM_STRING), &layers.GetLayer(2));
  EXPECT_EQ(layers.GetDouble("Text"), std::optional<double>(9.5));
  EXPECT_EQ(layers.FindLayer("Text", PARAM_DOUBLE), &layers.GetLayer(3));
  EXPECT_EQ(layers.GetDoubleOr("Ratio", 0.0), 1.5);
  EXPECT_EQ(layers.GetStringOr("Ratio", ""), "a string, not a double");
  EXPECT_EQ(layers.GetInteger("Text"), std::nullopt);
  EXPECT_EQ(layers.FindLayer("All", static_cast<PARAM_TYPE>(4)), nullptr);

  std::string text = kUntouchedString;
  double ratio = 0;
  EXPECT_EQ(layers.GetStringValue("Text", text), VALUE_FOUND);
  EXPECT_EQ(text, "user");
  EXPECT_EQ(layers.GetDoubleValue("Ratio", ratio), VALUE_FOUND);
  EXPECT_EQ(ratio, 1.5);
  text = kUntouchedString;
  EXPECT_EQ(layers.GetStringValue("None", text), VALUE_NOT_FOUND);
  EXPECT_EQ(text, kUntouchedString);
  EXPECT_EQ(layers.GetStringOr("None", "fallback"), "fallback");
}

// The layers look into the stores at each lookup: a value added to a store later is seen, and a
// layer added later stands above the others.
TEST_F(ZELLayeredConfigTest, LookupsSeeTheStoresAsTheyAreNow) {
  system.AddIntegerParameter("Defaults", 10);
  EXPECT_EQ(layers.GetInteger("Defaults"), std::optional<int>(10));
  ZELConfig command;
  command.AddIntegerParameter("All", 11);
  const ZELConfigLayer& top = layers.AddLayer("command line", command);
  EXPECT_EQ(top.GetLevel(), 4U);
  EXPECT_EQ(layers.FindLayer("All", PARAM_INTEGER), &top);
  EXPECT_EQ(layers.GetIntegerOr("All", 0), 11);
}

// Names are not looked up: layers of one name, or empty names, are layers of their own. A store
// added twice is two layers, and a lookup names the higher one.
TEST(ZELLayeredConfigRepeatTest, RepeatedNamesAndStoresAreLayersOfTheirOwn) {
  ZELConfig first;
  ZELConfig second;
  first.AddIntegerParameter("A", 1);
  first.AddStringParameter("S", "first");
  second.AddIntegerParameter("A", 2);
  ZELLayeredConfig layers;
  const ZELConfigLayer& bottom = layers.AddLayer("same", first);
  layers.AddLayer("same", second);
  const ZELConfigLayer& again = layers.AddLayer("", first);
  layers.AddLayer("", second);
  ASSERT_EQ(layers.GetLayerCount(), 4U);
  const ZELConfig* stores[] = {&first, &second, &first, &second};
  const char* names[] = {"same", "same", "", ""};
  for (std::size_t level = 0; level < 4; ++level) {
    EXPECT_EQ(layers.GetLayer(level).GetLevel(), level);
    EXPECT_EQ(layers.GetLayer(level).GetName(), names[level]);
    EXPECT_EQ(&layers.GetLayer(level).GetStore(), stores[level]);
  }
  EXPECT_EQ(&layers.GetLayer(0), &bottom);
  EXPECT_EQ(&layers.GetLayer(2), &again);
  EXPECT_EQ(layers.FindLayer("A", PARAM_INTEGER), &layers.GetLayer(3));
  EXPECT_EQ(layers.GetInteger("A"), std::optional<int>(2));
  EXPECT_EQ(layers.FindLayer("S", PARAM_STRING), &again);
  EXPECT_EQ(layers.GetString("S"), std::optional<std::string>("first"));
}

TEST(ZELLayeredConfigEmptyTest, NoLayersNoValues) {
  const ZELLayeredConfig layers;
  EXPECT_EQ(layers.GetLayerCount(), 0U);
  EXPECT_EQ(layers.FindLayer("x", PARAM_INTEGER), nullptr);
  EXPECT_EQ(layers.GetInteger("x"), std::nullopt);
  EXPECT_EQ(layers.GetDoubleOr("x", 2.5), 2.5);
}

// A bool is kept as an integer value: the highest layer with an integer value of the name
// answers, any value but 0 true, whatever type a higher layer holds the name with.
TEST(ZELLayeredConfigBoolTest, HighestIntegerValueAnswersAsABool) {
  ZELConfig defaults;
  ZELConfig user;
  ZELConfig project;
  defaults.AddBoolParameter("Mirror");
  defaults.AddIntegerParameter("Mirror", 1);
  defaults.AddIntegerParameter("Count", 7);
  defaults.AddIntegerParameter("Quiet", 1);
  user.AddBoolParameter("Mirror");
  user.AddIntegerParameter("Mirror", 0);
  user.AddStringParameter("Text", "yes");
  project.AddStringParameter("Mirror", "true");  // another type
  project.AddIntegerParameter("Quiet", 0);
  ZELLayeredConfig layers;
  layers.AddLayer("defaults", defaults);
  layers.AddLayer("user", user);
  layers.AddLayer("project", project);

  const struct {
    const char* name;
    std::optional<bool> value;
    const char* layer;  // null: none
  } cases[] = {
      {"Mirror", false, "user"},
      {"Count", true, "defaults"},
      {"Quiet", false, "project"},
      {"Text", std::nullopt, nullptr},
      {"Missing", std::nullopt, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(layers.GetBool(c.name), c.value);
    const ZELConfigLayer* layer = layers.FindLayer(c.name, PARAM_BOOL);
    ASSERT_EQ(layer != nullptr, c.layer != nullptr);
    if (layer != nullptr) {
      EXPECT_EQ(layer->GetName(), c.layer);
    }
  }
}

}  // namespace
}  // namespace zel::zellib
