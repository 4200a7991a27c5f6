// SPDX-License-Identifier: MIT
// What the tests of the reader's options and failure data share: a store with the test
// program's nine parameters, and a fixture that writes a file "project.config" in a fresh
// working folder, reads it with a reader of given options under a printing root module, and
// keeps the reader for questions after the read.
#pragma once

#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>
#include <memory>
#include <string>

#include "scoped_state.h"
#include "stdout_capture.h"
#include "table_modules.h"
#include "temp_dir.h"
#include "zelconfig.h"
#include "zelreadcfg.h"
#include "zelreadoptions.h"
#include "zelsubmodule.h"

namespace zel::testing {

// IntValue1 to IntValue3, DoubleValue1 to DoubleValue3, StringValue1 to StringValue3.
class NineParameterConfig : public zellib::ZELConfig {
 public:
  NineParameterConfig() {
    for (const char* suffix : {"1", "2", "3"}) {
      AddParameter(std::string("IntValue") + suffix, zellib::PARAM_INTEGER);
      AddParameter(std::string("DoubleValue") + suffix, zellib::PARAM_DOUBLE);
      AddParameter(std::string("StringValue") + suffix, zellib::PARAM_STRING);
    }
  }

  // Every value held, as "name=value" joined by blanks, in the order int, double, string and
  // by number; doubles in the shortest form that reads back (to_chars).
  std::string Values() const {
    std::string text;
    for (const char* kind : {"Int", "Double", "String"}) {
      for (const char* suffix : {"1", "2", "3"}) {
        const std::string name = std::string(kind) + "Value" + suffix;
        int i = 0;
        double d = 0;
        std::string s;
        std::string value;
        if (GetIntegerValue(name, i) == 0) {
          value = std::to_string(i);
        } else if (GetDoubleValue(name, d) == 0) {
          char buffer[64];
          value.assign(buffer, std::to_chars(buffer, buffer + sizeof buffer, d).ptr);
        } else if (GetStringValue(name, s) == 0) {
          value = s;
        } else {
          continue;
        }
        text += (text.empty() ? "" : " ") + name + "=" + value;
      }
    }
    return text;
  }
};

struct ReadOutcome {
  int code;
  std::string output;  // everything the read printed
  std::string values;  // NineParameterConfig::Values of the store read into
};

class ReaderFixture : public ::testing::Test {
 protected:
  static constexpr const char* kPath = "project.config";

  // Writes content to project.config and reads it into a fresh store with a new reader of
  // options, which stays in reader.
  ReadOutcome Read(const std::string& content, const zellib::ZELReadOptions& options) {
    dir.Write(kPath, content);
    return ReadFile(options);
  }
  // Reads with no file of that name.
  ReadOutcome ReadMissingFile(const zellib::ZELReadOptions& options) {
    std::filesystem::remove(kPath);
    return ReadFile(options);
  }

  TempDir dir;
  WorkingDirectory inDir{dir.Path()};
  RootModule root;
  zellib::ZELSubModule subModule{&root};
  std::unique_ptr<zellib::ZELReadConfig> reader;

 private:
  ReadOutcome ReadFile(const zellib::ZELReadOptions& options) {
    reader = std::make_unique<zellib::ZELReadConfig>(&subModule, kPath, options);
    NineParameterConfig store;
    StdoutCapture capture;
    const int code = reader->Read(&store);
    return {code, capture.Text(), store.Values()};
  }
};

}  // namespace zel::testing
