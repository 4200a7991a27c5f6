// SPDX-License-Identifier: MIT
// What may run at the same time: messages raised on the modules of one tree from several
// threads, while other threads look values up in one store. Every line must come out whole
// and none may be lost. Built and run under ThreadSanitizer as well (the tsan preset).

#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "stdout_capture.h"
#include "table_modules.h"
#include "zelconfig.h"
#include "zelsubmodule.h"

namespace zel::zellib {
namespace {

using zel::testing::StdoutCapture;
using zel::testing::TableMainModule;
using zel::testing::TableModule;

constexpr int kRaisingThreads = 4;
constexpr int kLookingThreads = 2;
constexpr int kMessagesPerThread = 300;
constexpr int kNames = 200;

std::string NameOf(int i) { return "parameter number " + std::to_string(i); }

// A store filled before the threads start: each name declared, with an integer and a string.
void Fill(ZELConfig& store) {
  for (int i = 0; i < kNames; ++i) {
    store.AddParameter(NameOf(i), PARAM_INTEGER);
    store.AddIntegerParameter(NameOf(i), i);
    store.AddStringParameter(NameOf(i), "value " + std::to_string(i));
  }
}

// The number of lookups that found a wrong answer.
int LookUpAll(const ZELConfig& store) {
  int wrong = 0;
  for (int round = 0; round < 20; ++round) {
    for (int i = 0; i < kNames; ++i) {
      int number = -1;
      std::string text;
      const ZELParameter* declaration = store.FindParameter(NameOf(i));
      wrong += declaration == nullptr || declaration->GetType() != PARAM_INTEGER;
      wrong += store.GetIntegerValue(NameOf(i), number) != 0 || number != i;
      wrong += store.GetStringValue(NameOf(i), text) != 0 || text != "value " + std::to_string(i);
      wrong += !store.IfExistsParameter(NameOf(i));
      wrong += store.FindDoubleParameter(NameOf(i)) != nullptr;
    }
  }
  return wrong;
}

TEST(ConcurrencyTest, MessagesFromManyThreadsComeOutWholeWhileOthersLookUp) {
  TableMainModule root("Root", {{1, "Root one.\n"}});
  ZELSubModule rootSub(&root);
  TableModule middle("Middle", &rootSub, {{1, "Middle one."}});
  ZELSubModule middleSub(&middle);
  TableModule leaf("Leaf", &middleSub, {{1, "Leaf one."}});
  const ZELModule* const raisers[] = {&root, &middle, &leaf};
  ZELConfig store;
  Fill(store);

  std::vector<int> wrongLookups(kLookingThreads, 0);
  StdoutCapture capture;
  {
    std::vector<std::thread> threads;
    for (int t = 0; t < kRaisingThreads; ++t) {
      threads.emplace_back([&raisers, t] {
        for (int i = 0; i < kMessagesPerThread; ++i) {
          raisers[(t + i) % 3]->WarningMessage(
              1, "thread " + std::to_string(t) + " message " + std::to_string(i) + "\n", nullptr);
        }
      });
    }
    for (int t = 0; t < kLookingThreads; ++t) {
      threads.emplace_back([&store, &wrongLookups, t] { wrongLookups[t] = LookUpAll(store); });
    }
    for (std::thread& thread : threads) {
      thread.join();
    }
  }
  const std::string output = capture.Text();

  std::multiset<std::string> expected;
  for (int t = 0; t < kRaisingThreads; ++t) {
    for (int i = 0; i < kMessagesPerThread; ++i) {
      const std::string text = "thread " + std::to_string(t) + " message " + std::to_string(i);
      switch ((t + i) % 3) {
        case 0:
          expected.insert("WARNING: Root Root one.\n " + text);
          break;
        case 1:
          expected.insert("WARNING: Middle Middle one. " + text);
          break;
        default:
          expected.insert("WARNING: Leaf Leaf one. " + text);
          break;
      }
    }
  }
  // The root's own code text ends in a line feed, so its messages take two lines; every other
  // message is one line. Reassembled, each must be one of the messages raised, each once.
  std::multiset<std::string> printed;
  std::size_t start = 0;
  while (start < output.size()) {
    std::size_t end = output.find('\n', start);
    if (end == std::string::npos) {
      end = output.size();
    }
    if (output.compare(start, 24, "WARNING: Root Root one.\n") == 0) {
      end = output.find('\n', start + 24);
    }
    ASSERT_NE(end, std::string::npos) << "unfinished line at " << start;
    printed.insert(output.substr(start, end - start));
    start = end + 1;
  }
  EXPECT_EQ(printed, expected);
  EXPECT_EQ(wrongLookups, std::vector<int>(kLookingThreads, 0));
}

}  // namespace
}  // namespace zel::zellib
