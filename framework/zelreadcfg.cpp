#include "zelreadcfg.h"

#include <locale>
#include <sstream>

namespace zel::zellib {

namespace {

constexpr int kParseError = 1;
constexpr int kWrongParameterType = 2;
constexpr int kParameterNotFound = 3;
constexpr int kParameterExists = 4;
constexpr int kWrongParameterValue = 5;
constexpr int kFileNotFound = 6;
constexpr int kWrongType = 7;

// White space between tokens: what the classic locale counts as space.
const char* const kWhiteSpace = " \t\n\v\f\r";

// Finds the token that starts at or after pos, copies it into token and moves pos behind it.
bool NextToken(const std::string& line, std::string::size_type& pos, std::string& token) {
  const std::string::size_type begin = line.find_first_not_of(kWhiteSpace, pos);
  if (begin == std::string::npos) {
    return false;
  }
  pos = line.find_first_of(kWhiteSpace, begin);
  token.assign(line, begin, pos - begin);
  return true;
}

bool IsSkipped(const std::string& line) { return line.empty() || line.front() == '#'; }

// Formatted extraction of one number in the classic locale; whatever follows the number is
// ignored. Fails when no number could be read or it is out of the type's range.
template <class Number>
bool ConvertNumber(const std::string& token, Number& number) {
  std::istringstream in(token);
  in.imbue(std::locale::classic());
  in >> number;
  return !in.fail();
}

// The declared type and the words the messages use for the number types.
template <class Number>
struct NumberTraits;

template <>
struct NumberTraits<int> {
  static constexpr PARAM_TYPE kType = PARAM_INTEGER;
  static constexpr const char* kWord = "integer";
  static void Add(ZELConfig& store, const std::string& name, int value) {
    store.AddIntegerParameter(name, value);
  }
};

template <>
struct NumberTraits<double> {
  static constexpr PARAM_TYPE kType = PARAM_DOUBLE;
  static constexpr const char* kWord = "double";
  static void Add(ZELConfig& store, const std::string& name, double value) {
    store.AddDoubleParameter(name, value);
  }
};

}  // namespace

ZELReadConfig::ZELReadConfig(ZELSubModule* reporter, const std::string& path)
    : module(std::make_unique<ZELModuleConfigReader>(reporter)),
      file(std::make_unique<ZELIStrFile>(path)) {}

ZELReadConfig::~ZELReadConfig() = default;

int ZELReadConfig::Read(ZELConfig* store) {
  if (!file->Open()) {
    return Report(kFileNotFound, FileText() + " not found\n");
  }
  const int result = ReadLines(*store);
  file->Close();
  return result;
}

int ZELReadConfig::ReadLines(ZELConfig& store) {
  std::string line;
  while (file->GetStr(line)) {
    if (IsSkipped(line)) {
      continue;
    }
    const int result = StoreLine(store, line);
    if (result != 0) {
      return result;
    }
  }
  // A read that stopped short of the end (a directory, an I/O error) must not pass for a
  // complete file: it is reported like a file that cannot be read at all.
  if (!file->IfEndOfFile()) {
    return Report(kFileNotFound, FileText() + " not found\n");
  }
  return 0;
}

bool ZELReadConfig::ParseLine(const std::string& line, std::string& type, std::string& name,
                              std::string& value) const {
  std::string::size_type pos = 0;
  std::string extra;
  return NextToken(line, pos, type) && NextToken(line, pos, name) &&
         NextToken(line, pos, value) && !NextToken(line, pos, extra);
}

int ZELReadConfig::StoreLine(ZELConfig& store, const std::string& line) {
  std::string type;
  std::string name;
  std::string value;
  if (!ParseLine(line, type, name, value)) {
    return Report(kParseError, FileText() + ". String: " + line + '\n');
  }
  const ZELParameter* declaration = store.FindParameter(name);
  if (declaration == nullptr) {
    return Report(kParameterNotFound, NameText(name));
  }
  if (store.IfExistsParameter(name)) {
    return Report(kParameterExists, NameText(name));
  }
  if (type == "int") {
    return StoreNumber<int>(store, *declaration, name, value);
  }
  if (type == "double") {
    return StoreNumber<double>(store, *declaration, name, value);
  }
  if (type == "string") {
    return StoreString(store, *declaration, name, value);
  }
  return Report(kWrongParameterType, FileText() + ". Parameter type `" + type + "`\n");
}

template <class Number>
int ZELReadConfig::StoreNumber(ZELConfig& store, const ZELParameter& declaration,
                               const std::string& name, const std::string& value) const {
  using Traits = NumberTraits<Number>;
  if (declaration.GetType() != Traits::kType) {
    return Report(kWrongType, WrongTypeText(name, Traits::kWord));
  }
  Number number{};
  if (!ConvertNumber(value, number)) {
    return Report(kWrongParameterValue, FileText() + ". Parameter name `" + name + "` Value `" +
                                            value + "` is not " + Traits::kWord + ".\n");
  }
  Traits::Add(store, name, number);
  return 0;
}

int ZELReadConfig::StoreString(ZELConfig& store, const ZELParameter& declaration,
                               const std::string& name, const std::string& value) const {
  if (declaration.GetType() != PARAM_STRING) {
    return Report(kWrongType, WrongTypeText(name, "string"));
  }
  store.AddStringParameter(name, value);
  return 0;
}

int ZELReadConfig::Report(int code, const std::string& text) const {
  module->ErrorMessage(code, text, nullptr);
  return code;
}

std::string ZELReadConfig::FileText() const { return "File " + file->GetFileName(); }

std::string ZELReadConfig::NameText(const std::string& name) const {
  return FileText() + ". Parameter name `" + name + "`\n";
}

std::string ZELReadConfig::WrongTypeText(const std::string& name, const char* keywordType) const {
  return FileText() + ". Parameter name `" + name + "` must be not " + keywordType + ".\n";
}

}  // namespace zel::zellib
