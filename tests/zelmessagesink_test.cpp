// SPDX-License-Identifier: MIT
// The sinks of a root and its threshold: every kind of message through no sink and each stock
// sink, under every threshold, byte for byte and stream by stream, with the operation's result.
#include "zelmessagesink.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "finish_within.h"
#include "stdout_capture.h"
#include "table_modules.h"
#include "temp_dir.h"
#include "zeldefaultsink.h"
#include "zelforwardsink.h"
#include "zelmessage.h"
#include "zelsplitsink.h"
#include "zelstreamsink.h"
#include "zelsubmodule.h"

namespace zel::zellib {
namespace {

using zel::testing::FinishWithin;
using zel::testing::kDeadlockLimit;
using zel::testing::kKinds;
using zel::testing::MessageKind;
using zel::testing::StderrCapture;
using zel::testing::StdoutCapture;
using zel::testing::TableMainModule;
using zel::testing::TableModule;
using zel::testing::TempDir;

// A message as a forwarding sink received it, copied.
struct Received {
  ZEL_MESSAGE_KIND kind;
  int code;
  std::string moduleName;
  std::string codeText;
  std::string text;
  std::string line;
  const ZELModule* root;
  const ZELAbsModule* originator;

  bool operator==(const Received& other) const {
    return kind == other.kind && code == other.code && moduleName == other.moduleName &&
           codeText == other.codeText && text == other.text && line == other.line &&
           root == other.root && originator == other.originator;
  }
};

void PrintTo(const Received& received, std::ostream* out) {
  *out << "{kind " << received.kind << ", code " << received.code << ", name '"
       << received.moduleName << "', code text '" << received.codeText << "', text '"
       << received.text << "', line '" << received.line << "'}";
}

Received Copy(const ZELMessage& message) {
  return {message.kind, message.code, message.moduleName, message.codeText, message.text,
          message.line, &message.root, &message.originator};
}

// A forwarding sink that keeps a copy of every message.
class Collector {
 public:
  Collector() : sink([this](const ZELMessage& message) { received.push_back(Copy(message)); }) {}

  ZELForwardSink sink;
  std::vector<Received> received;
};

// The kind each message operation of kKinds (info, warning, error, debug, str) is delivered as.
const ZEL_MESSAGE_KIND kKindOf[] = {MESSAGE_INFO, MESSAGE_WARNING, MESSAGE_ERROR, MESSAGE_DEBUG,
                                    MESSAGE_PLAIN};

// leaf, sub-module, middle, sub-module, root.
struct Tree {
  TableMainModule root{"Root", {{1, "Root one.\n"}}};
  ZELSubModule rootSub{&root};
  TableModule middle{"Middle", &rootSub, {}};
  ZELSubModule middleSub{&middle};
  TableModule leaf{"Leaf", &middleSub, {{1, "Leaf one."}}};
};

enum class SinkChoice { NONE, DEFAULT, SPLIT, STREAM, FORWARD };

const char* NameOf(SinkChoice choice) {
  switch (choice) {
    case SinkChoice::NONE:
      return "no sink";
    case SinkChoice::DEFAULT:
      return "default sink";
    case SinkChoice::SPLIT:
      return "split sink";
    case SinkChoice::STREAM:
      return "stream sink";
    case SinkChoice::FORWARD:
      return "forwarding sink";
  }
  return "?";
}

// What one message wrote where.
struct Outcome {
  int result = -1;
  std::string out;
  std::string err;
  std::string stream;
  std::vector<Received> forwarded;
};

Outcome Raise(Tree& tree, SinkChoice choice, const ZEL_MESSAGE_KIND* threshold,
              const MessageKind& kind) {
  ZELDefaultSink defaultSink;
  ZELSplitSink splitSink;
  std::ostringstream stream;
  ZELStreamSink streamSink(stream);
  Collector collector;
  ZELMessageSink* const sinks[] = {nullptr, &defaultSink, &splitSink, &streamSink,
                                   &collector.sink};
  EXPECT_TRUE(tree.root.SetMessageSink(sinks[static_cast<int>(choice)]));
  if (threshold != nullptr) {
    EXPECT_TRUE(tree.root.SetMessageThreshold(*threshold));
  }
  Outcome outcome;
  {
    StdoutCapture out;
    StderrCapture err;
    outcome.result = (tree.leaf.*kind.operation)(1, "extra\n", nullptr);
    outcome.err = err.Text();
    outcome.out = out.Text();
  }
  outcome.stream = stream.str();
  outcome.forwarded = collector.received;
  tree.root.SetMessageSink(nullptr);
  tree.root.SetMessageThreshold(MESSAGE_DEBUG);
  return outcome;
}

TEST(ZELMessageSinkTest, EveryKindThroughEverySinkUnderEveryThreshold) {
  const ZEL_MESSAGE_KIND thresholds[] = {MESSAGE_DEBUG,   MESSAGE_INFO,  MESSAGE_PLAIN,
                                         MESSAGE_WARNING, MESSAGE_ERROR, MESSAGE_BANNER};
  const SinkChoice choices[] = {SinkChoice::NONE, SinkChoice::DEFAULT, SinkChoice::SPLIT,
                                SinkChoice::STREAM, SinkChoice::FORWARD};
  Tree tree;
  for (std::size_t k = 0; k < std::size(kKinds); ++k) {
    const MessageKind& kind = kKinds[k];
    const ZEL_MESSAGE_KIND messageKind = kKindOf[k];
    const std::string line =
        kind.prefix + (kind.prefix.empty() ? "" : "Leaf ") + "Leaf one. extra\n";
    const bool problem = messageKind == MESSAGE_ERROR || messageKind == MESSAGE_WARNING;
    for (const SinkChoice choice : choices) {
      // No threshold set, then each threshold in turn.
      for (int t = -1; t < static_cast<int>(std::size(thresholds)); ++t) {
        const ZEL_MESSAGE_KIND* threshold = t < 0 ? nullptr : &thresholds[t];
        SCOPED_TRACE(std::string(kind.name) + ", " + NameOf(choice) + ", threshold " +
                     (t < 0 ? std::string("not set") : std::to_string(*threshold)));
        const bool printed = threshold == nullptr || messageKind >= *threshold;
        const Outcome outcome = Raise(tree, choice, threshold, kind);

        Outcome expected;
        expected.result = kind.result;
        if (printed) {
          switch (choice) {
            case SinkChoice::NONE:
            case SinkChoice::DEFAULT:
              expected.out = line;
              break;
            case SinkChoice::SPLIT:
              (problem ? expected.err : expected.out) = line;
              break;
            case SinkChoice::STREAM:
              expected.stream = line;
              break;
            case SinkChoice::FORWARD:
              expected.forwarded.push_back(
                  {messageKind, 1, "Leaf", "Leaf one.", "extra\n", line, &tree.root, &tree.leaf});
              break;
          }
        }
        EXPECT_EQ(outcome.result, expected.result);
        EXPECT_EQ(outcome.out, expected.out);
        EXPECT_EQ(outcome.err, expected.err);
        EXPECT_EQ(outcome.stream, expected.stream);
        EXPECT_EQ(outcome.forwarded, expected.forwarded);
      }
    }
  }
}

TEST(ZELMessageSinkTest, BannerReachesTheSinkMarkedAsTheBanner) {
  // No threshold drops the banner, not even one past MESSAGE_BANNER.
  for (const std::int32_t threshold : {std::int32_t{MESSAGE_BANNER}, MESSAGE_BANNER + 1}) {
    SCOPED_TRACE(threshold);
    Tree tree;
    Collector collector;
    ASSERT_TRUE(tree.root.SetMessageSink(&collector.sink));
    ASSERT_TRUE(tree.root.SetMessageThreshold(static_cast<ZEL_MESSAGE_KIND>(threshold)));
    StdoutCapture out;
    tree.root.ShowBanner();
    EXPECT_EQ(out.Text(), "");
    const std::string banner = "  Root 1.0.0 BETA 2004 - 2006\n";
    const std::vector<Received> expected = {
        {MESSAGE_BANNER, 0, "Root", "", "", banner, &tree.root, &tree.root}};
    EXPECT_EQ(collector.received, expected);
  }
}

TEST(ZELMessageSinkTest, SplitSinkSendsTheBannerToStandardOutput) {
  Tree tree;
  ZELSplitSink split;
  ASSERT_TRUE(tree.root.SetMessageSink(&split));
  StdoutCapture out;
  StderrCapture err;
  tree.root.ShowBanner();
  tree.root.ErrorMessage(1, "", nullptr);
  EXPECT_EQ(err.Text(), "ERROR: Root Root one.\n");
  EXPECT_EQ(out.Text(), "  Root 1.0.0 BETA 2004 - 2006\n");
}

// The program opens the file; the sink writes every line to it and flushes after each, so the
// file holds the line before the operation returns.
TEST(ZELMessageSinkTest, StreamSinkFlushesEachLineToTheFile) {
  const TempDir dir;
  const std::string path = dir.File("messages.log");
  std::ofstream file(path);
  ZELStreamSink sink(file);
  Tree tree;
  ASSERT_TRUE(tree.root.SetMessageSink(&sink));
  const auto fileText = [&path] {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  EXPECT_EQ(tree.leaf.InfoMessage(1, "first\n", nullptr), 0);
  EXPECT_EQ(fileText(), "INFO: Leaf Leaf one. first\n");
  EXPECT_EQ(tree.leaf.ErrorMessage(1, "second\n", nullptr), 1);
  EXPECT_EQ(fileText(), "INFO: Leaf Leaf one. first\nERROR: Leaf Leaf one. second\n");
}

TEST(ZELMessageSinkTest, ForwardSinkWithoutReceiverDiscardsTheMessage) {
  Tree tree;
  ZELForwardSink sink{ZELForwardSink::Receiver()};
  ASSERT_TRUE(tree.root.SetMessageSink(&sink));
  StdoutCapture out;
  EXPECT_EQ(tree.leaf.ErrorMessage(1, "", nullptr), 1);
  EXPECT_EQ(out.Text(), "");
}

// A receiver that raises a message in the same tree, on its own thread, gets that one too: a
// nested call on the same thread, which returns before the outer call goes on.
TEST(ZELMessageSinkTest, ForwardSinkReceiverMayRaiseAMessageItself) {
  Tree tree;
  std::vector<std::string> lines;
  std::vector<std::thread::id> threads;
  ZELForwardSink sink([&](const ZELMessage& message) {
    lines.push_back(message.line);
    threads.push_back(std::this_thread::get_id());
    if (message.kind == MESSAGE_ERROR) {
      tree.root.InfoMessage(1, "after an error\n", nullptr);
      lines.emplace_back("error goes on");
    }
  });
  ASSERT_TRUE(tree.root.SetMessageSink(&sink));
  EXPECT_EQ(tree.leaf.ErrorMessage(1, "", nullptr), 1);
  EXPECT_EQ(lines, (std::vector<std::string>{"ERROR: Leaf Leaf one.",
                                             "INFO: Root Root one.\n after an error\n",
                                             "error goes on"}));
  EXPECT_EQ(threads, std::vector<std::thread::id>(2, std::this_thread::get_id()));
}

// A stream buffer that reports through a module tree: each flush raises a warning on reporter
// before the text is kept, as a buffer over a device that reports its troubles would.
class ReportingBuffer : public std::stringbuf {
 public:
  explicit ReportingBuffer(const ZELModule& reporter) : reporter(reporter) {}

 protected:
  int sync() override {
    reporter.WarningMessage(1, "flushed\n", nullptr);
    return std::stringbuf::sync();
  }

 private:
  const ZELModule& reporter;
};

// The warning the buffer raises while the stream sink writes the root's line cannot go to the
// same sink, which is in the middle of that line: it goes the root's classic way, to
// PutMessage, and the sink's line is written whole.
TEST(ZELMessageSinkTest, StreamSinkSendsAMessageItsOwnStreamRaisesToThePutMessage) {
  Tree tree;
  ReportingBuffer buffer(tree.leaf);
  std::ostream stream(&buffer);
  ZELStreamSink sink(stream);
  ASSERT_TRUE(tree.root.SetMessageSink(&sink));
  ZELModule otherRoot("Other", nullptr);
  ASSERT_TRUE(otherRoot.SetMessageSink(&sink));
  StdoutCapture out;
  FinishWithin(kDeadlockLimit, "a message raised by the stream of a stream sink", [&] {
    EXPECT_EQ(tree.leaf.ErrorMessage(1, "first\n", nullptr), 1);
    // The same sink serves another root: a message of that root is written through the sink
    // while the buffer's report goes to the tree's root.
    EXPECT_EQ(otherRoot.InfoMessage(7, "", nullptr), 0);
  });
  EXPECT_EQ(out.Text(), "WARNING: Leaf Leaf one. flushed\nWARNING: Leaf Leaf one. flushed\n");
  EXPECT_EQ(buffer.str(), "ERROR: Leaf Leaf one. first\nINFO: Other 7\n");
}

// A sink destroyed while roots still have it takes itself out of every one of them: they print
// through PutMessage again and keep their thresholds.
TEST(ZELMessageSinkTest, DestroyedSinkTakesItselfOutOfEveryRoot) {
  Tree tree;
  ZELModule other("Other", nullptr);
  std::ostringstream stream;
  auto sink = std::make_unique<ZELStreamSink>(stream);
  ASSERT_TRUE(tree.root.SetMessageSink(sink.get()));
  ASSERT_TRUE(other.SetMessageSink(sink.get()));
  ASSERT_TRUE(other.SetMessageThreshold(MESSAGE_WARNING));
  sink.reset();
  EXPECT_EQ(tree.root.GetMessageSink(), nullptr);
  EXPECT_EQ(other.GetMessageSink(), nullptr);
  EXPECT_EQ(other.GetMessageThreshold(), MESSAGE_WARNING);
  StdoutCapture out;
  EXPECT_EQ(tree.leaf.InfoMessage(1, "", nullptr), 0);
  EXPECT_EQ(other.InfoMessage(2, "", nullptr), 0);
  EXPECT_EQ(other.ErrorMessage(3, "", nullptr), 1);
  EXPECT_EQ(out.Text(), "INFO: Leaf Leaf one.ERROR: Other 3\n");
  EXPECT_EQ(stream.str(), "");
}

// A sink may replace itself, or take itself off, from inside its Write: the call returns at
// once, the line being written is finished, and the next message goes to the new setting.
TEST(ZELMessageSinkTest, SinkMayReplaceItselfFromInsideWrite) {
  Tree tree;
  Collector second;
  std::vector<std::string> firstLines;
  ZELForwardSink first([&](const ZELMessage& message) {
    firstLines.push_back(message.line);
    EXPECT_TRUE(tree.root.SetMessageSink(&second.sink));
    firstLines.emplace_back("replaced");
  });
  std::vector<std::string> lastLines;
  ZELForwardSink last([&](const ZELMessage& message) {
    lastLines.push_back(message.line);
    EXPECT_TRUE(tree.root.SetMessageSink(nullptr));
  });
  ASSERT_TRUE(tree.root.SetMessageSink(&first));
  StdoutCapture out;
  FinishWithin(kDeadlockLimit, "SetMessageSink inside Write", [&] {
    tree.leaf.InfoMessage(1, "one\n", nullptr);
    tree.leaf.InfoMessage(1, "two\n", nullptr);
    ASSERT_TRUE(tree.root.SetMessageSink(&last));
    tree.leaf.InfoMessage(1, "three\n", nullptr);
    tree.leaf.InfoMessage(1, "four\n", nullptr);
  });
  EXPECT_EQ(firstLines, (std::vector<std::string>{"INFO: Leaf Leaf one. one\n", "replaced"}));
  ASSERT_EQ(second.received.size(), 1U);
  EXPECT_EQ(second.received[0].line, "INFO: Leaf Leaf one. two\n");
  EXPECT_EQ(lastLines, std::vector<std::string>{"INFO: Leaf Leaf one. three\n"});
  EXPECT_EQ(tree.root.GetMessageSink(), nullptr);
  EXPECT_EQ(out.Text(), "INFO: Leaf Leaf one. four\n");
}

// The default sink hands the line to the root's PutMessage, an override of it included.
TEST(ZELMessageSinkTest, DefaultSinkCallsTheRootsPutMessage) {
  class Recording : public TableMainModule {
   public:
    Recording() : TableMainModule("Recording", {{2, "Two."}}) {}
    void PutMessage(const std::string& line) const override { lines.push_back(line); }
    mutable std::vector<std::string> lines;
  };
  Recording root;
  ZELSubModule sub(&root);
  TableModule leaf("Leaf", &sub, {{1, "Leaf one."}});
  ZELDefaultSink sink;
  ASSERT_TRUE(root.SetMessageSink(&sink));
  StdoutCapture out;
  root.ShowBanner();
  leaf.WarningMessage(1, "x", nullptr);
  root.StrMessage(2, "", nullptr);
  EXPECT_EQ(out.Text(), "");
  EXPECT_EQ(root.lines, (std::vector<std::string>{"  Recording 1.0.0 BETA 2004 - 2006\n",
                                                  "WARNING: Leaf Leaf one. x", "Two."}));
}

}  // namespace
}  // namespace zel::zellib
