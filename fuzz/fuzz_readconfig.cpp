// SPDX-License-Identifier: MIT
// Fuzz target: arbitrary bytes as a configuration file, read by ZELReadConfig::Read into a fresh
// store that declares three names of each type. The reader's message module hangs under a root
// module of the target's own that collects the lines it would print.
//
// Invariants:
// - Read returns 0..7, never 6 (the file exists and is readable).
// - A failed read prints exactly one line, a successful read none; that line holds one line
//   feed, at its end.
// - Every declared name holds at most one value, only of its declared type: at most one of
//   FindIntegerParameter, FindDoubleParameter and FindStringParameter finds it, and the entry
//   found has no older entry of the same name behind it.
// - Result, printed line and stored values are those of a plain model of the file format
//   (line split at line feeds, '#' comments, three white-space separated tokens, checks in
//   the order shape, declaration, existing value, keyword, declared type, value; numbers by
//   classic-locale extraction).
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "zelconfig.h"
#include "zelmodule.h"
#include "zelreadcfg.h"
#include "zelsubmodule.h"

namespace {

using zel::fuzz::Require;
using zel::zellib::PARAM_DOUBLE;
using zel::zellib::PARAM_INTEGER;
using zel::zellib::PARAM_STRING;
using zel::zellib::PARAM_TYPE;
using zel::zellib::ZELConfig;

struct Declaration {
  const char* name;
  PARAM_TYPE type;
};

// Long names as an application writes them, and short ones the fuzzer finds easily.
const Declaration kDeclarations[] = {
    {"IntValue1", PARAM_INTEGER},   {"IntValue2", PARAM_INTEGER},   {"i", PARAM_INTEGER},
    {"DoubleValue1", PARAM_DOUBLE}, {"DoubleValue2", PARAM_DOUBLE}, {"d", PARAM_DOUBLE},
    {"StringValue1", PARAM_STRING}, {"StringValue2", PARAM_STRING}, {"s", PARAM_STRING},
};

// The root of the module tree: keeps each line instead of writing it to standard output.
class CollectingRoot : public zel::zellib::ZELModule {
 public:
  CollectingRoot() : ZELModule("FuzzRoot", nullptr) {}
  void PutMessage(const std::string& line) const override { lines.push_back(line); }

  mutable std::vector<std::string> lines;
};

// One temporary file for the whole run, rewritten for every input and removed at exit.
class TempFile {
 public:
  TempFile() {
    const char* folder = std::getenv("TMPDIR");
    path = std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") +
           "/zellib-fuzz-readconfig-XXXXXX";
    descriptor = ::mkstemp(path.data());
    Require(descriptor >= 0, "the temporary file can be made");
  }
  ~TempFile() {
    ::close(descriptor);
    ::unlink(path.c_str());
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  // Writes over the old content, then cuts the file to size. Cutting a file to nothing before
  // writing would make some file systems (ext4) flush it to disk at every close.
  void Write(const std::uint8_t* data, std::size_t size) const {
    std::size_t done = 0;
    while (done < size) {
      const ssize_t written =
          ::pwrite(descriptor, data + done, size - done, static_cast<off_t>(done));
      Require(written > 0, "the temporary file can be written");
      done += static_cast<std::size_t>(written);
    }
    Require(::ftruncate(descriptor, static_cast<off_t>(size)) == 0,
            "the temporary file can be cut to size");
  }

  std::string path;

 private:
  int descriptor;
};

// A stored value as the model keeps it; only the member of the entry's type is meaningful.
struct Value {
  PARAM_TYPE type;
  int integer;
  double real;
  std::string text;
};

struct Outcome {
  int code = 0;
  std::string line;  // the printed line, empty on success
  std::map<std::string, Value> values;
};

const char* CodeText(int code) {
  switch (code) {
    case 1:
      return "Parse error:";
    case 2:
      return "Wrong parameter type:";
    case 3:
      return "Parameter not found:";
    case 4:
      return "Parameter exists:";
    case 5:
      return "Wrong parameter value:";
    case 7:
      return "Wrong type:";
    default:
      return "";
  }
}

const Declaration* Declared(const std::string& name) {
  for (const Declaration& declaration : kDeclarations) {
    if (name == declaration.name) {
      return &declaration;
    }
  }
  return nullptr;
}

// The outcome of one line in the model: 0 and the value stored, or an error code and its text.
int ModelLine(const std::string& path, const std::string& line, Outcome& outcome) {
  const std::string file = "File " + path;
  const std::vector<std::string> tokens = zel::fuzz::SplitTokens(line);
  if (tokens.size() != 3) {
    outcome.line = file + ". String: " + line + "\n";
    return 1;
  }
  const std::string& keyword = tokens[0];
  const std::string& name = tokens[1];
  const std::string& token = tokens[2];
  const Declaration* declaration = Declared(name);
  if (declaration == nullptr || outcome.values.count(name) != 0) {
    outcome.line = file + ". Parameter name `" + name + "`\n";
    return declaration == nullptr ? 3 : 4;
  }
  Value value{declaration->type, 0, 0.0, std::string()};
  const char* word = nullptr;
  bool converted = true;
  if (keyword == "int") {
    word = "integer";
    converted = zel::fuzz::ExtractClassic(token, value.integer);
  } else if (keyword == "double") {
    word = "double";
    converted = zel::fuzz::ExtractClassic(token, value.real);
  } else if (keyword == "string") {
    word = "string";
    value.text = token;
  } else {
    outcome.line = file + ". Parameter type `" + keyword + "`\n";
    return 2;
  }
  const PARAM_TYPE wanted = keyword == "int"      ? PARAM_INTEGER
                            : keyword == "double" ? PARAM_DOUBLE
                                                  : PARAM_STRING;
  if (declaration->type != wanted) {
    outcome.line = file + ". Parameter name `" + name + "` must be not " + word + ".\n";
    return 7;
  }
  if (!converted) {
    outcome.line =
        file + ". Parameter name `" + name + "` Value `" + token + "` is not " + word + ".\n";
    return 5;
  }
  outcome.values[name] = value;
  return 0;
}

Outcome Model(const std::string& path, const std::string& content) {
  Outcome outcome;
  std::string::size_type begin = 0;
  while (begin < content.size()) {
    std::string::size_type end = content.find('\n', begin);
    if (end == std::string::npos) {
      end = content.size();
    }
    const std::string line = content.substr(begin, end - begin);
    begin = end + 1;
    if (line.empty() || line[0] == '#') {
      continue;
    }
    outcome.code = ModelLine(path, line, outcome);
    if (outcome.code != 0) {
      outcome.line = "ERROR: ZELModuleConfigReader " + std::string(CodeText(outcome.code)) + " " +
                     outcome.line;
      break;
    }
  }
  return outcome;
}

// The entry found for name has no older entry of that name behind it.
template <class Entry>
bool SingleInChain(const Entry* entry, const std::string& name) {
  for (const Entry* older = entry != nullptr ? entry->next : nullptr; older != nullptr;
       older = older->next) {
    if (older->name == name) {
      return false;
    }
  }
  return true;
}

void CheckStore(const ZELConfig& store, const Outcome& expected) {
  for (const Declaration& declaration : kDeclarations) {
    const std::string name = declaration.name;
    const auto* integer = store.FindIntegerParameter(name);
    const auto* real = store.FindDoubleParameter(name);
    const auto* text = store.FindStringParameter(name);
    const int found = (integer != nullptr) + (real != nullptr) + (text != nullptr);
    Require(found <= 1, "a name holds at most one value");
    Require(integer == nullptr || declaration.type == PARAM_INTEGER,
            "an integer value only for an integer name");
    Require(real == nullptr || declaration.type == PARAM_DOUBLE,
            "a double value only for a double name");
    Require(text == nullptr || declaration.type == PARAM_STRING,
            "a string value only for a string name");
    Require(SingleInChain(integer, name) && SingleInChain(real, name) && SingleInChain(text, name),
            "no second entry of a name in its list");

    const auto model = expected.values.find(name);
    Require((found == 1) == (model != expected.values.end()), "the model's names hold values");
    if (model == expected.values.end()) {
      continue;
    }
    const Value& value = model->second;
    Require(integer == nullptr || integer->value == value.integer, "the model's integer value");
    Require(real == nullptr || std::memcmp(&real->value, &value.real, sizeof(double)) == 0,
            "the model's double value");
    Require(text == nullptr || text->value == value.text, "the model's string value");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const TempFile file;
  file.Write(data, size);

  CollectingRoot root;
  zel::zellib::ZELSubModule reporter(&root);
  ZELConfig store;
  for (const Declaration& declaration : kDeclarations) {
    Require(store.AddParameter(declaration.name, declaration.type) == 0, "declarations succeed");
  }

  int result = 0;
  {
    zel::zellib::ZELReadConfig reader(&reporter, file.path);
    result = reader.Read(&store);
  }

  Require(result >= 0 && result <= 7, "the result is 0..7");
  Require(result != 6, "a readable file is never reported as not found");
  Require(root.lines.size() == (result == 0 ? 0U : 1U), "one line on failure, none on success");
  if (result != 0) {
    const std::string& line = root.lines.front();
    Require(line.find('\n') == line.size() - 1, "the printed line ends at its only line feed");
  }

  const Outcome expected = Model(file.path, std::string(reinterpret_cast<const char*>(data), size));
  Require(result == expected.code, "the result is the model's");
  Require(result == 0 || root.lines.front() == expected.line, "the printed line is the model's");
  CheckStore(store, expected);
  return 0;
}
