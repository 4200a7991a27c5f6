// SPDX-License-Identifier: MIT
// What may run at the same time: messages raised on the modules of one tree from several
// threads, while other threads look values up in one store, and the same through each stock
// sink. Every line must come out whole and none may be lost. A root's sink replaced and taken
// off, and the old one destroyed, while other threads raise messages. Built and run under
// ThreadSanitizer as well (the tsan preset), and under AddressSanitizer with the whole suite.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <future>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "stdout_capture.h"
#include "table_modules.h"
#include "zelconfig.h"
#include "zeldefaultsink.h"
#include "zelforwardsink.h"
#include "zelmessagesink.h"
#include "zelsplitsink.h"
#include "zelstreamsink.h"
#include "zelsubmodule.h"

namespace zel::zellib {
namespace {

using zel::testing::StderrCapture;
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

// The lines of text, each without its line feed, as a multiset; false when the text does not
// end with a line feed.
bool SplitLines(const std::string& text, std::multiset<std::string>& lines) {
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      return false;
    }
    lines.insert(text.substr(start, end - start));
    start = end + 1;
  }
  return true;
}

// Messages of three kinds from several threads, on three levels of one tree, through each
// stock sink: every line arrives whole, once, where the sink sends its kind.
TEST(ConcurrencyTest, MessagesFromManyThreadsComeOutWholeThroughEveryStockSink) {
  enum Choice { DEFAULT, SPLIT, STREAM, FORWARD };
  for (const Choice choice : {DEFAULT, SPLIT, STREAM, FORWARD}) {
    SCOPED_TRACE("sink " + std::to_string(choice));
    TableMainModule root("Root", {{1, "Root one."}});
    ZELSubModule rootSub(&root);
    TableModule middle("Middle", &rootSub, {{1, "Middle one."}});
    ZELSubModule middleSub(&middle);
    TableModule leaf("Leaf", &middleSub, {{1, "Leaf one."}});
    const ZELModule* const raisers[] = {&root, &middle, &leaf};

    ZELDefaultSink defaultSink;
    ZELSplitSink splitSink;
    std::ostringstream stream;
    ZELStreamSink streamSink(stream);
    std::string forwarded;  // appended to by the receiver, which the sink runs one at a time
    ZELForwardSink forwardSink(
        [&forwarded](const ZELMessage& message) { forwarded += message.line; });
    ZELMessageSink* const sinks[] = {&defaultSink, &splitSink, &streamSink, &forwardSink};
    ASSERT_TRUE(root.SetMessageSink(sinks[choice]));

    std::string out;
    std::string err;
    {
      StdoutCapture outCapture;
      StderrCapture errCapture;
      std::vector<std::thread> threads;
      for (int t = 0; t < kRaisingThreads; ++t) {
        threads.emplace_back([&raisers, t] {
          for (int i = 0; i < kMessagesPerThread; ++i) {
            const ZELModule& module = *raisers[(t + i) % 3];
            const std::string text = "thread " + std::to_string(t) + " message " +
                                     std::to_string(i) + "\n";
            if (i % 2 == 0) {
              module.InfoMessage(1, text, nullptr);
            } else {
              module.ErrorMessage(1, text, nullptr);
            }
          }
        });
      }
      for (std::thread& thread : threads) {
        thread.join();
      }
      err = errCapture.Text();
      out = outCapture.Text();
    }

    std::multiset<std::string> infos;
    std::multiset<std::string> errors;
    const char* const names[] = {"Root", "Middle", "Leaf"};
    const char* const texts[] = {"Root one.", "Middle one.", "Leaf one."};
    for (int t = 0; t < kRaisingThreads; ++t) {
      for (int i = 0; i < kMessagesPerThread; ++i) {
        const int level = (t + i) % 3;
        const std::string rest = std::string(names[level]) + " " + texts[level] + " thread " +
                                 std::to_string(t) + " message " + std::to_string(i);
        (i % 2 == 0 ? infos : errors).insert((i % 2 == 0 ? "INFO: " : "ERROR: ") + rest);
      }
    }
    std::multiset<std::string> all = infos;
    all.insert(errors.begin(), errors.end());

    std::multiset<std::string> outLines;
    std::multiset<std::string> errLines;
    ASSERT_TRUE(SplitLines(out, outLines));
    ASSERT_TRUE(SplitLines(err, errLines));
    switch (choice) {
      case DEFAULT:
        EXPECT_EQ(outLines, all);
        EXPECT_TRUE(errLines.empty());
        break;
      case SPLIT:
        EXPECT_EQ(outLines, infos);
        EXPECT_EQ(errLines, errors);
        break;
      case STREAM:
      case FORWARD: {
        std::multiset<std::string> lines;
        ASSERT_TRUE(SplitLines(choice == STREAM ? stream.str() : forwarded, lines));
        EXPECT_EQ(lines, all);
        EXPECT_TRUE(outLines.empty());
        EXPECT_TRUE(errLines.empty());
        break;
      }
    }
  }
}

// A sink that counts its lines and any call it gets once it is retired. The program retires it
// right after SetMessageSink has taken it off, and then destroys it: no call may start after
// that, and a call in flight must have ended before. Write takes its time, so that calls are in
// flight whenever the sink is replaced.
class RetiringSink : public ZELMessageSink {
 public:
  RetiringSink(std::atomic<int>& delivered, std::atomic<int>& lateCalls)
      : delivered(delivered), lateCalls(lateCalls) {}

  void Write(const ZELMessage& /*message*/) override {
    CheckNotRetired();
    for (int i = 0; i < 20; ++i) {
      std::this_thread::yield();
    }
    ++delivered;
    CheckNotRetired();
  }

  std::atomic<bool> retired{false};

 private:
  void CheckNotRetired() {
    if (retired.load()) {
      ++lateCalls;
    }
  }

  std::atomic<int>& delivered;
  std::atomic<int>& lateCalls;
};

// One thread replaces the root's sink again and again, every third time taking it off so that
// the root prints to standard output, and destroys each old sink as soon as SetMessageSink
// returns, for as long as others raise messages. Every message reaches exactly one sink or standard
// output, and no sink is called once it was replaced (AddressSanitizer and ThreadSanitizer see
// any call of a destroyed one).
TEST(ConcurrencyTest, SinkReplacedAndDestroyedWhileOthersRaiseIsNeverCalledAgain) {
  constexpr int kSwaps = 300;
  TableMainModule root("Root", {{1, "Root one."}});
  ZELSubModule rootSub(&root);
  TableModule leaf("Leaf", &rootSub, {{1, "Leaf one."}});
  std::atomic<int> delivered{0};
  std::atomic<int> lateCalls{0};
  auto current = std::make_unique<RetiringSink>(delivered, lateCalls);
  ASSERT_TRUE(root.SetMessageSink(current.get()));

  std::atomic<int> wrongResults{0};
  std::atomic<int> finishedThreads{0};
  std::string out;
  {
    StdoutCapture capture;
    std::vector<std::thread> threads;
    for (int t = 0; t < kRaisingThreads; ++t) {
      threads.emplace_back([&leaf, &wrongResults, &finishedThreads] {
        for (int i = 0; i < kMessagesPerThread; ++i) {
          wrongResults += leaf.ErrorMessage(1, "x\n", nullptr) != 1;
        }
        ++finishedThreads;
      });
    }
    // At least kSwaps, and on until every raising thread is done.
    for (int swap = 0; swap < kSwaps || finishedThreads.load() < kRaisingThreads; ++swap) {
      std::unique_ptr<RetiringSink> next;
      if (swap % 3 != 2) {
        next = std::make_unique<RetiringSink>(delivered, lateCalls);
      }
      EXPECT_TRUE(root.SetMessageSink(next.get()));
      if (current != nullptr) {
        current->retired = true;
      }
      current = std::move(next);
    }
    for (std::thread& thread : threads) {
      thread.join();
    }
    ASSERT_TRUE(root.SetMessageSink(nullptr));
    out = capture.Text();
  }

  std::multiset<std::string> printed;
  ASSERT_TRUE(SplitLines(out, printed));
  for (const std::string& line : printed) {
    ASSERT_EQ(line, "ERROR: Leaf Leaf one. x");
  }
  EXPECT_EQ(static_cast<int>(printed.size()) + delivered.load(),
            kRaisingThreads * kMessagesPerThread);
  EXPECT_EQ(lateCalls.load(), 0);
  EXPECT_EQ(wrongResults.load(), 0);
}

// A sink whose Write holds each line until the test lets it go.
class GateSink : public ZELMessageSink {
 public:
  void Write(const ZELMessage& message) override {
    lines.push_back(message.line);
    entered.set_value();
    open.get_future().wait();
  }

  std::promise<void> entered;
  std::promise<void> open;
  std::vector<std::string> lines;
};

// SetMessageSink returns only when the message that is inside the old sink has left it, so the
// program may destroy the old sink at once; the messages raised meanwhile go to the new one.
TEST(ConcurrencyTest, SetMessageSinkWaitsForTheCallInFlight) {
  TableMainModule root("Root", {{1, "Root one."}});
  GateSink gate;
  std::ostringstream stream;
  ZELStreamSink next(stream);
  ASSERT_TRUE(root.SetMessageSink(&gate));
  std::thread raiser([&root] { root.InfoMessage(1, "held\n", nullptr); });
  gate.entered.get_future().wait();

  std::atomic<bool> replaced{false};
  std::thread replacer([&root, &next, &replaced] {
    root.SetMessageSink(&next);
    replaced = true;
  });
  // Once the new sink is set, messages go to it while the old one still holds its line.
  while (root.GetMessageSink() != &next) {
    std::this_thread::yield();
  }
  root.WarningMessage(1, "meanwhile\n", nullptr);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(replaced.load());
  gate.open.set_value();
  replacer.join();
  raiser.join();
  EXPECT_TRUE(replaced.load());
  EXPECT_EQ(gate.lines, std::vector<std::string>{"INFO: Root Root one. held\n"});
  EXPECT_EQ(stream.str(), "WARNING: Root Root one. meanwhile\n");
}

}  // namespace
}  // namespace zel::zellib
