// SPDX-License-Identifier: MIT
// Allocation failure, one allocation at a time. This program replaces the global operator new:
// each scenario runs once to count the allocations it makes, then once more for every k with
// the k-th allocation failing. After each failure nothing may be leaked (the blocks alive are
// counted here; under the sanitizers LeakSanitizer checks as well), no file descriptor may be
// left open, the values present must be right, and the scenario run again on the same objects
// must give its normal result. A failure the standard streams absorb must come out as an error
// code, never as success with values missing.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "scoped_state.h"
#include "stdout_capture.h"
#include "table_modules.h"
#include "temp_dir.h"
#include "testConfig.h"
#include "testModuleAppl.h"
#include "zelconfig.h"
#include "zellayeredconfig.h"
#include "zelreadcfg.h"
#include "zelsubmodule.h"

namespace {

// The allocation counter behind the replaced operators. Only allocations made while a scenario
// is armed are counted; blocks alive are counted always.
struct AllocationState {
  bool armed = false;
  std::size_t count = 0;      // allocations since arming
  std::size_t failAt = 0;     // the allocation that fails; 0 for none
  bool failed = false;        // whether it was reached
  std::ptrdiff_t alive = 0;   // blocks allocated and not yet freed
  std::size_t failAbove = 0;  // every allocation larger than this fails; 0 for none
  std::size_t bytes = 0;      // bytes of the blocks alive, as asked for
};

// Each block is preceded by a header that keeps its size, as large as the alignment that
// operator new promises.
constexpr std::size_t kHeader = alignof(std::max_align_t);

AllocationState state;

void* Allocate(std::size_t size) {
  if (state.failAbove != 0 && size > state.failAbove) {
    throw std::bad_alloc();
  }
  if (state.armed && ++state.count == state.failAt) {
    state.failed = true;
    throw std::bad_alloc();
  }
  auto* block = static_cast<unsigned char*>(std::malloc(kHeader + size));
  if (block == nullptr) {
    throw std::bad_alloc();
  }
  std::memcpy(block, &size, sizeof size);
  ++state.alive;
  state.bytes += size;
  return block + kHeader;
}

void* AllocateOrNull(std::size_t size) noexcept {
  try {
    return Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void Free(void* block) noexcept {
  if (block != nullptr) {
    unsigned char* const start = static_cast<unsigned char*>(block) - kHeader;
    std::size_t size = 0;
    std::memcpy(&size, start, sizeof size);
    --state.alive;
    state.bytes -= size;
    std::free(start);
  }
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return AllocateOrNull(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return AllocateOrNull(size);
}
void operator delete(void* block) noexcept { Free(block); }
void operator delete[](void* block) noexcept { Free(block); }
void operator delete(void* block, std::size_t) noexcept { Free(block); }
void operator delete[](void* block, std::size_t) noexcept { Free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { Free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { Free(block); }

namespace zel::testappl {
namespace {

using zel::testing::OpenDescriptorCount;
using zel::testing::RootModule;
using zel::testing::StdoutCapture;
using zel::testing::TableMainModule;
using zel::testing::TableModule;
using zel::testing::TempDir;
using zel::testing::WorkingDirectory;
using zellib::ZELConfig;
using zellib::ZELReadConfig;
using zellib::ZELSubModule;

// The number of allocations operation makes.
template <class Operation>
std::size_t CountAllocations(Operation operation) {
  state = AllocationState{true, 0, 0, false, state.alive, 0, state.bytes};
  operation();
  state.armed = false;
  return state.count;
}

// Runs operation with its k-th allocation failing; true when the failure came out of it as
// std::bad_alloc, false when something absorbed it.
template <class Operation>
bool RunFailing(std::size_t k, Operation operation) {
  state = AllocationState{true, 0, k, false, state.alive, 0, state.bytes};
  bool threw = false;
  try {
    operation();
  } catch (const std::bad_alloc&) {
    threw = true;
  }
  state.armed = false;
  EXPECT_TRUE(state.failed) << "allocation " << k << " was never made";
  return threw;
}

// Checks that an iteration gave back every block and descriptor it took.
class NothingLeft {
 public:
  NothingLeft() : blocks(state.alive), descriptors(OpenDescriptorCount()) {}
  ~NothingLeft() {
    EXPECT_EQ(state.alive, blocks) << "blocks leaked";
    EXPECT_EQ(OpenDescriptorCount(), descriptors) << "descriptors left open";
  }

  NothingLeft(const NothingLeft&) = delete;
  NothingLeft& operator=(const NothingLeft&) = delete;

 private:
  const std::ptrdiff_t blocks;
  const std::size_t descriptors;
};

using Values = std::map<std::string, std::string>;

// Every value the store holds for the nine names of the test configuration, as text.
Values ValuesOf(const ZELConfig& store) {
  Values values;
  for (const char* digit : {"1", "2", "3"}) {
    int i = 0;
    double d = 0;
    std::string s;
    if (store.GetIntegerValue(std::string("IntValue") + digit, i) == 0) {
      values[std::string("IntValue") + digit] = std::to_string(i);
    }
    if (store.GetDoubleValue(std::string("DoubleValue") + digit, d) == 0) {
      values[std::string("DoubleValue") + digit] = std::to_string(d);
    }
    if (store.GetStringValue(std::string("StringValue") + digit, s) == 0) {
      values[std::string("StringValue") + digit] = s;
    }
  }
  return values;
}

// Each value present is the one the whole read gives.
void ExpectSubsetOf(const Values& present, const Values& all) {
  for (const auto& [name, value] : present) {
    const auto found = all.find(name);
    ASSERT_NE(found, all.end()) << name << " should not be set";
    EXPECT_EQ(value, found->second) << name;
  }
}

struct ReadCase {
  const char* name;
  std::string content;
  int code;
  std::string output;
  Values values;
};

// A full read of a good file and a read that stops at a bad line, each failing at every
// allocation it makes; then the same reader reads normally.
TEST(AllocationFailureTest, ReadClosesItsFileAndReadsAgainAfterEveryFailure) {
  TempDir dir;
  const std::string path = dir.File("project.config");
  const std::string notFound = "ERROR: ZELModuleConfigReader  File " + path + " not found\n";
  const std::string longValue(300, 'v');
  const ReadCase cases[] = {
      {"good file",
       "# values\nint IntValue1 42\ndouble DoubleValue2 2.5\n\nstring StringValue1 " + longValue +
           "\nint IntValue3 -7\nstring StringValue3 short\n",
       0,
       "",
       {{"IntValue1", "42"},
        {"DoubleValue2", "2.500000"},
        {"StringValue1", longValue},
        {"IntValue3", "-7"},
        {"StringValue3", "short"}}},
      {"bad line",
       "int IntValue1 5\nstring StringValue1 hello\nint IntValue2 twelve\nint IntValue3 3\n",
       5,
       "ERROR: ZELModuleConfigReader Wrong parameter value: File " + path +
           ". Parameter name `IntValue2` Value `twelve` is not integer.\n",
       {{"IntValue1", "5"}, {"StringValue1", "hello"}}},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    dir.Write("project.config", c.content);
    RootModule root;
    ZELSubModule subModule(&root);
    std::size_t total = 0;
    {
      ZELReadConfig reader(&subModule, path);
      TestConfig store;
      StdoutCapture capture;
      total = CountAllocations([&] { EXPECT_EQ(reader.Read(&store), c.code); });
      EXPECT_EQ(capture.Text(), c.output);
      EXPECT_EQ(ValuesOf(store), c.values);
    }
    ASSERT_GT(total, 0U);
    for (std::size_t k = 1; k <= total; ++k) {
      SCOPED_TRACE("allocation " + std::to_string(k) + " of " + std::to_string(total));
      const NothingLeft nothingLeft;
      ZELReadConfig reader(&subModule, path);
      {
        TestConfig store;
        StdoutCapture capture;
        int code = -1;
        const bool threw = RunFailing(k, [&] { code = reader.Read(&store); });
        const std::string output = capture.Text();
        ExpectSubsetOf(ValuesOf(store), c.values);
        if (!threw) {
          // Absorbed by a stream: reported as a file that cannot be read, never as success.
          EXPECT_TRUE((code == c.code && output == c.output) || (code == 6 && output == notFound))
              << "code " << code << " output " << output;
          if (code == 0) {
            EXPECT_EQ(ValuesOf(store), c.values);
          }
        }
      }
      TestConfig store;
      StdoutCapture capture;
      EXPECT_EQ(reader.Read(&store), c.code);
      EXPECT_EQ(capture.Text(), c.output);
      EXPECT_EQ(ValuesOf(store), c.values);
    }
  }
}

// The declarations of a configuration class: a constructor that fails frees what it declared.
// A line longer than memory allows (here every block above 256 KiB fails): the read lets
// std::bad_alloc through, with its file closed and the values of the lines before it kept.
TEST(AllocationFailureTest, LineLongerThanMemoryAllowsPassesTheFailureOn) {
  TempDir dir;
  const std::string path = dir.Write(
      "project.config", "int IntValue1 5\nstring StringValue1 " + std::string(1u << 20, 'v'));
  RootModule root;
  ZELSubModule subModule(&root);
  ZELReadConfig reader(&subModule, path);
  TestConfig store;
  const std::size_t descriptors = OpenDescriptorCount();
  {
    StdoutCapture capture;
    state.failAbove = std::size_t{256} << 10;
    EXPECT_THROW(reader.Read(&store), std::bad_alloc);
    state.failAbove = 0;
    EXPECT_EQ(capture.Text(), "");
  }
  EXPECT_EQ(ValuesOf(store), (Values{{"IntValue1", "5"}}));
  EXPECT_EQ(OpenDescriptorCount(), descriptors);
}

TEST(AllocationFailureTest, ConfigurationClassDeclaresAllOrNothing) {
  const auto declare = [] { return std::make_unique<TestConfig>(); };
  const std::size_t total = CountAllocations(declare);
  ASSERT_GT(total, 0U);
  for (std::size_t k = 1; k <= total; ++k) {
    SCOPED_TRACE("allocation " + std::to_string(k));
    const NothingLeft nothingLeft;
    std::unique_ptr<TestConfig> config;
    EXPECT_TRUE(RunFailing(k, [&] { config = declare(); }));
    EXPECT_EQ(config, nullptr);
    config = declare();
    const struct {
      const char* name;
      zellib::PARAM_TYPE type;
    } declared[] = {
        {"IntValue1", zellib::PARAM_INTEGER},   {"DoubleValue1", zellib::PARAM_DOUBLE},
        {"StringValue1", zellib::PARAM_STRING}, {"IntValue2", zellib::PARAM_INTEGER},
        {"DoubleValue2", zellib::PARAM_DOUBLE}, {"StringValue2", zellib::PARAM_STRING},
        {"IntValue3", zellib::PARAM_INTEGER},   {"DoubleValue3", zellib::PARAM_DOUBLE},
        {"StringValue3", zellib::PARAM_STRING},
    };
    for (const auto& d : declared) {
      const zellib::ZELParameter* parameter = config->FindParameter(d.name);
      ASSERT_NE(parameter, nullptr) << d.name;
      EXPECT_EQ(parameter->GetType(), d.type) << d.name;
    }
  }
}

// A layer whose addition fails is not there; added again, it lands where it would have.
TEST(AllocationFailureTest, LayerIsAddedWhollyOrNotAtAll) {
  ZELConfig lower;
  ZELConfig upper;
  lower.AddIntegerParameter("N", 1);
  upper.AddIntegerParameter("N", 2);
  const std::string upperName(100, 'u');  // too long to be kept in place
  const auto addUpper = [&](zellib::ZELLayeredConfig& layers) {
    layers.AddLayer(upperName, upper);
  };
  std::size_t total = 0;
  {
    zellib::ZELLayeredConfig layers;
    layers.AddLayer("lower", lower);
    total = CountAllocations([&] { addUpper(layers); });
  }
  ASSERT_GT(total, 0U);
  for (std::size_t k = 1; k <= total; ++k) {
    SCOPED_TRACE("allocation " + std::to_string(k));
    const NothingLeft nothingLeft;
    zellib::ZELLayeredConfig layers;
    layers.AddLayer("lower", lower);
    EXPECT_TRUE(RunFailing(k, [&] { addUpper(layers); }));
    EXPECT_EQ(layers.GetLayerCount(), 1U);
    EXPECT_EQ(layers.GetIntegerOr("N", 0), 1);
    addUpper(layers);
    ASSERT_EQ(layers.GetLayerCount(), 2U);
    EXPECT_EQ(layers.GetLayer(1).GetName(), upperName);
    EXPECT_EQ(layers.GetIntegerOr("N", 0), 2);
  }
}

// Store additions with names and values too long to be stored in place, enough of them to grow
// the name index twice. An addition that fails leaves no trace: retried, it succeeds as if it
// had never been tried.
TEST(AllocationFailureTest, StoreAdditionHappensWhollyOrNotAtAll) {
  struct Addition {
    std::string name;
    int kind;  // 0 declaration, 1 integer, 2 double, 3 string
  };
  std::vector<Addition> additions;
  for (int i = 0; i < 40; ++i) {
    additions.push_back(
        {"a parameter name longer than any short string " + std::to_string(i / 2), i % 4});
  }
  const auto valueOf = [](std::size_t i) {
    return "a value longer than a short string #" + std::to_string(i);
  };
  // Makes the additions from next on; next counts those that completed.
  const auto addFrom = [&](ZELConfig& store, std::size_t& next) {
    for (; next < additions.size(); ++next) {
      const Addition& a = additions[next];
      switch (a.kind) {
        case 0:
          EXPECT_EQ(store.AddParameter(a.name, zellib::PARAM_STRING), 0) << a.name;
          break;
        case 1:
          store.AddIntegerParameter(a.name, static_cast<int>(next));
          break;
        case 2:
          store.AddDoubleParameter(a.name, static_cast<double>(next) + 0.5);
          break;
        default:
          store.AddStringParameter(a.name, valueOf(next));
          break;
      }
    }
  };
  // The store holds exactly the first count additions.
  const auto expectHolds = [&](const ZELConfig& store, std::size_t count) {
    for (std::size_t i = 0; i < additions.size(); ++i) {
      const Addition& a = additions[i];
      const bool made = i < count;
      switch (a.kind) {
        case 0:
          EXPECT_EQ(store.FindParameter(a.name) != nullptr, made) << i;
          break;
        case 1: {
          int value = -1;
          EXPECT_EQ(store.GetIntegerValue(a.name, value), made ? 0 : 1) << i;
          EXPECT_EQ(value, made ? static_cast<int>(i) : -1) << i;
          break;
        }
        case 2: {
          double value = -1;
          EXPECT_EQ(store.GetDoubleValue(a.name, value), made ? 0 : 1) << i;
          EXPECT_EQ(value, made ? static_cast<double>(i) + 0.5 : -1) << i;
          break;
        }
        default: {
          std::string value = "none";
          EXPECT_EQ(store.GetStringValue(a.name, value), made ? 0 : 1) << i;
          EXPECT_EQ(value, made ? valueOf(i) : "none") << i;
          break;
        }
      }
    }
  };
  // Counted on a store made beforehand, as in the runs below.
  ZELConfig counted;
  std::size_t countedNext = 0;
  // The text pool, the lists and the index each grow at least once.
  const std::size_t total = CountAllocations([&] { addFrom(counted, countedNext); });
  ASSERT_GE(total, 3U);
  for (std::size_t k = 1; k <= total; ++k) {
    SCOPED_TRACE("allocation " + std::to_string(k));
    const NothingLeft nothingLeft;
    ZELConfig store;
    std::size_t next = 0;
    EXPECT_TRUE(RunFailing(k, [&] { addFrom(store, next); }));
    expectHolds(store, next);
    addFrom(store, next);
    expectHolds(store, additions.size());
  }
}

// A declaration that grows a large name index (its slots, or its table of records) and
// fails on any of its allocations leaves the store as it was: every name known, the new one
// not.
TEST(AllocationFailureTest, DeclarationThatGrowsALargeIndexFailsWithoutATrace) {
  for (const int known : {24576, 32764}) {
    SCOPED_TRACE(std::to_string(known) + " names");
    const auto nameOf = [](int i) { return "P" + std::to_string(i); };
    const auto fill = [&](ZELConfig& store) {
      for (int i = 0; i < known; ++i) {
        ASSERT_EQ(store.AddParameter(nameOf(i), zellib::PARAM_INTEGER), zellib::PARAMETER_ADDED);
      }
    };
    const std::string added = nameOf(known);
    ZELConfig counted;
    fill(counted);
    const std::size_t total =
        CountAllocations([&] { counted.AddParameter(added, zellib::PARAM_INTEGER); });
    // The new slots at least.
    ASSERT_GE(total, 1U);
    for (std::size_t k = 1; k <= total; ++k) {
      SCOPED_TRACE("allocation " + std::to_string(k));
      ZELConfig store;
      fill(store);
      EXPECT_TRUE(RunFailing(k, [&] { store.AddParameter(added, zellib::PARAM_INTEGER); }));
      EXPECT_EQ(store.FindParameter(added), nullptr);
      for (int i = known - 1; i >= 0; --i) {
        ASSERT_EQ(store.AddParameter(nameOf(i), zellib::PARAM_INTEGER),
                  zellib::PARAMETER_ALREADY_DECLARED)
            << nameOf(i);
      }
      EXPECT_EQ(store.AddParameter(added, zellib::PARAM_INTEGER), zellib::PARAMETER_ADDED);
      for (int i = 0; i <= known; ++i) {
        ASSERT_NE(store.FindParameter(nameOf(i)), nullptr) << nameOf(i);
      }
    }
  }
}

// An addition that fails leaves the store exactly as it was, its memory included, whatever
// allocation fails and however often: checked for stores of every size up to the point where
// the index has grown its tables several times, for a new name and a known one, with strings
// that need memory of their own.
TEST(AllocationFailureTest, FailedAdditionLeavesTheStoresMemoryAsItWas) {
  const std::string longName = "a parameter name longer than any short string ";
  const std::string longValue = "a value longer than any short string";
  const auto nameOf = [&](int i) { return longName + std::to_string(i); };
  const std::vector<std::pair<const char*, std::function<void(ZELConfig&, const std::string&)>>>
      additions{
          {"declaration", [](ZELConfig& store,
                             const std::string& name) { store.AddParameter(name, zellib::PARAM_STRING); }},
          {"string", [&](ZELConfig& store,
                         const std::string& name) { store.AddStringParameter(name, longValue); }},
          {"integer", [](ZELConfig& store,
                         const std::string& name) { store.AddIntegerParameter(name, 7); }},
      };
  for (const auto& addition : additions) {
    const char* const kind = addition.first;
    const auto& add = addition.second;
    for (int size = 0; size <= 40; ++size) {
      SCOPED_TRACE(std::string(kind) + " to a store of " + std::to_string(size) + " names");
      ZELConfig store;
      for (int i = 0; i < size; ++i) {
        store.AddIntegerParameter(nameOf(i), i);
      }
      for (const std::string& name : {nameOf(size), nameOf(size / 2)}) {
        const bool known = name != nameOf(size);
        ZELConfig counted;
        for (int i = 0; i < size; ++i) {
          counted.AddIntegerParameter(nameOf(i), i);
        }
        const std::size_t allocations = CountAllocations([&] { add(counted, name); });
        ASSERT_GE(allocations, 1U);
        const std::size_t bytes = state.bytes;
        const std::ptrdiff_t blocks = state.alive;
        for (std::size_t k = 1; k <= allocations; ++k) {
          EXPECT_TRUE(RunFailing(k, [&] { add(store, name); })) << "allocation " << k;
          EXPECT_EQ(state.bytes, bytes) << "allocation " << k;
          EXPECT_EQ(state.alive, blocks) << "allocation " << k;
        }
        EXPECT_EQ(store.FindParameter(name), nullptr);
        EXPECT_EQ(store.FindStringParameter(name), nullptr);
        EXPECT_EQ(store.IfExistsParameter(name), known);
      }
      add(store, nameOf(size));
      EXPECT_TRUE(store.FindParameter(nameOf(size)) != nullptr ||
                  store.IfExistsParameter(nameOf(size)));
      for (int i = 0; i < size; ++i) {
        ASSERT_EQ(store.GetIntegerOr(nameOf(i), -1), i) << nameOf(i);
      }
    }
  }
}

// Each entry is built when it is added: asking for one never allocates and cannot fail, and
// the next links lead through every entry of the list.
TEST(AllocationFailureTest, FindsAndNextLinksAllocateNothing) {
  constexpr int kNames = 1000;
  std::vector<std::string> names;
  for (int i = 0; i < kNames; ++i) {
    names.push_back("a parameter name longer than any short string " + std::to_string(i));
  }
  ZELConfig store;
  for (int i = 0; i < kNames; ++i) {
    store.AddParameter(names[i], zellib::PARAM_STRING);
    store.AddStringParameter(names[i], "v" + std::to_string(i));
  }
  const zellib::ZELStringParameter* entry = nullptr;
  const zellib::ZELParameter* declaration = nullptr;
  std::string out;
  EXPECT_EQ(CountAllocations([&] {
              entry = store.FindStringParameter(names[kNames - 1]);
              declaration = store.FindParameter(names[kNames - 1]);
              EXPECT_EQ(store.GetStringValue(names[0], out), zellib::VALUE_FOUND);
            }),
            0U);
  for (int i = kNames - 1; i >= 0; --i, entry = entry->next, declaration = declaration->next) {
    ASSERT_NE(entry, nullptr) << i;
    ASSERT_NE(declaration, nullptr) << i;
    EXPECT_EQ(entry->name, names[i]);
    EXPECT_EQ(entry->value, "v" + std::to_string(i));
    EXPECT_EQ(declaration->name, names[i]);
  }
  EXPECT_EQ(entry, nullptr);
  EXPECT_EQ(declaration, nullptr);
}

// root <- sub-module <- module <- sub-module <- leaf, each with a code text of its own.
struct ThreeLevelTree {
  TableMainModule root{"Root", {{1, "Root one.\n"}}};
  ZELSubModule rootSub{&root};
  TableModule middle{"Middle", &rootSub, {{1, "Middle one.\n"}}};
  ZELSubModule middleSub{&middle};
  TableModule leaf{"Leaf", &middleSub, {{1, "Leaf one, a text longer than a short string.\n"}}};
};

// A message raised three levels down the tree prints its whole line or nothing; raised again,
// it prints normally.
TEST(AllocationFailureTest, MessageThreeLevelsDownPrintsWholeOrNothing) {
  ThreeLevelTree tree;
  const std::string extra(100, 'x');
  const std::string line = "WARNING: Leaf Leaf one, a text longer than a short string.\n " + extra;
  const auto raise = [&] { EXPECT_EQ(tree.leaf.WarningMessage(1, extra, nullptr), 0); };
  std::size_t total = 0;
  {
    StdoutCapture capture;
    total = CountAllocations(raise);
    ASSERT_EQ(capture.Text(), line);
  }
  ASSERT_GE(total, 2U);
  for (std::size_t k = 1; k <= total; ++k) {
    SCOPED_TRACE("allocation " + std::to_string(k));
    const NothingLeft nothingLeft;
    StdoutCapture capture;
    EXPECT_TRUE(RunFailing(k, raise));
    raise();
    EXPECT_EQ(capture.Text(), line);
  }
}

// A message below the root's threshold is neither formatted nor written: raising it three
// levels down allocates nothing, and it still returns its result.
TEST(AllocationFailureTest, MessageBelowTheThresholdAllocatesNothing) {
  ThreeLevelTree tree;
  const std::string extra(100, 'x');
  ASSERT_TRUE(tree.root.SetMessageThreshold(zellib::MESSAGE_ERROR));
  StdoutCapture capture;
  int result = -1;
  EXPECT_EQ(CountAllocations([&] { result = tree.leaf.WarningMessage(1, extra, nullptr); }), 0U);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(CountAllocations([&] { result = tree.leaf.StrMessage(1, extra, nullptr); }), 0U);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(capture.Text(), "");
}

// Setting a threshold or a sink is done wholly or not at all: after a failed allocation the
// root keeps its defaults and prints as before; tried again, the setting takes.
TEST(AllocationFailureTest, SettingARootsThresholdHappensWhollyOrNotAtAll) {
  TableMainModule root("Root", {{1, "Root one.\n"}});
  const auto set = [&] { EXPECT_TRUE(root.SetMessageThreshold(zellib::MESSAGE_ERROR)); };
  // The first setting in the program makes the table of settings, which stays.
  set();
  root.SetMessageThreshold(zellib::MESSAGE_DEBUG);
  const std::size_t total = CountAllocations(set);
  root.SetMessageThreshold(zellib::MESSAGE_DEBUG);
  ASSERT_GE(total, 1U);
  for (std::size_t k = 1; k <= total; ++k) {
    SCOPED_TRACE("allocation " + std::to_string(k));
    const NothingLeft nothingLeft;
    EXPECT_TRUE(RunFailing(k, set));
    EXPECT_EQ(root.GetMessageThreshold(), zellib::MESSAGE_DEBUG);
    {
      StdoutCapture capture;
      root.InfoMessage(1, "", nullptr);
      EXPECT_EQ(capture.Text(), "INFO: Root Root one.\n");
    }
    set();
    EXPECT_EQ(root.GetMessageThreshold(), zellib::MESSAGE_ERROR);
    root.SetMessageThreshold(zellib::MESSAGE_DEBUG);
  }
}

// The test program's main module runs on the example files of the project.
TEST(AllocationFailureTest, MainModuleRunsNormallyAfterEveryFailure) {
  const WorkingDirectory cwd(EXAMPLES_DIR);
  const std::string normal =
      "  TestApplication 1.0.0 BETA 2004 - 2006\n"
      "INFO: TestApplication   Test program started.\n"
      "INFO: TestApplication  Parameter IntValue1 from file proj.cfg: 7\n"
      "INFO: TestApplication  Parameter StringValue1 from file test.config: hello\n"
      "INFO: TestApplication  Parameter DoubleValue2 from file proj.cfg: 2.5\n";
  const auto makeModule = [] {
    return std::make_unique<TestModuleAppl>("proj.cfg", "TestApplication", 1, 0, 0, 2004, 2006,
                                            zellib::VERSION_BETA);
  };
  std::size_t total = 0;
  {
    const auto module = makeModule();
    StdoutCapture capture;
    total = CountAllocations([&] { EXPECT_EQ(module->Run(), 0); });
    ASSERT_EQ(capture.Text(), normal);
  }
  ASSERT_GT(total, 20U);
  for (std::size_t k = 1; k <= total; ++k) {
    SCOPED_TRACE("allocation " + std::to_string(k));
    const NothingLeft nothingLeft;
    const auto module = makeModule();
    {
      StdoutCapture capture;
      int result = -1;
      const bool threw = RunFailing(k, [&] { result = module->Run(); });
      const std::string output = capture.Text();
      if (threw) {
        // Whole lines of the normal output, up to where the failure stopped the run.
        EXPECT_EQ(normal.compare(0, output.size(), output), 0) << output;
        EXPECT_TRUE(output.empty() || output.back() == '\n') << output;
      } else {
        const std::string lost = "ERROR: ZELModuleConfigReader  File ";
        EXPECT_TRUE((result == 0 && output == normal) ||
                    (result == 6 && output.find(lost) != std::string::npos))
            << "result " << result << " output " << output;
      }
    }
    StdoutCapture capture;
    EXPECT_EQ(module->Run(), 0);
    EXPECT_EQ(capture.Text(), normal);
  }
}

}  // namespace
}  // namespace zel::testappl
