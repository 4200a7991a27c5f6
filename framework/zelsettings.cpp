// SPDX-License-Identifier: MIT
#include "zelsettings.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <utility>

#include <unistd.h>

#include "zelconfigaccess.h"
#include "zeldeclarationlist.h"
#include "zelfaultwording.h"
#include "zellayeredconfig.h"
#include "zelreadcfg.h"
#include "zelreadermodule.h"
#include "zelvaluerules.h"

namespace zel::zellib {

namespace {

using internal::ZELConfigAccess;

constexpr std::string_view kSetFlag = "--set";

// The type under which a value of a setting of the declared type is kept: a bool as an integer.
PARAM_TYPE StoredType(PARAM_TYPE declared) {
  return declared == PARAM_BOOL ? PARAM_INTEGER : declared;
}

// The variable that holds a setting: prefix and the name, each letter upper-cased and every
// other byte but a digit made '_'.
std::string VariableName(const std::string& prefix, const std::string& name) {
  std::string variable = prefix;
  for (const char c : name) {
    if (c >= 'a' && c <= 'z') {
      variable += static_cast<char>(c - 'a' + 'A');
    } else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
      variable += c;
    } else {
      variable += '_';
    }
  }
  return variable;
}

// The value of name in store, declared as type, in words when no line of the file format can
// hold it; empty when a line can.
std::string Unwritable(const ZELConfig& store, const std::string& name, PARAM_TYPE type) {
  if (type == PARAM_DOUBLE) {
    const double number = store.GetDoubleOr(name, 0.0);
    return internal::CanHoldDouble(number) ? std::string() : internal::DoubleText(number);
  }
  if (type == PARAM_STRING && !internal::CanHoldString(store.GetStringOr(name, std::string()))) {
    return "a string with a line feed";
  }
  return {};
}

// One setting of the command line, and the argument as a source tells it.
struct ArgumentSetting {
  std::string name;
  std::string value;
  std::string shown;
  bool hasValue = true;
};

// "--set NAME=VALUE" from its NAME=VALUE part.
ArgumentSetting SetSetting(const std::string& spec) {
  ArgumentSetting setting;
  setting.shown = std::string(kSetFlag) + ' ' + spec;
  const std::size_t equals = spec.find('=');
  setting.hasValue = equals != std::string::npos;
  setting.name = spec.substr(0, equals);
  if (setting.hasValue) {
    setting.value = spec.substr(equals + 1);
  }
  return setting;
}

// "--NAME VALUE" from its flag and value.
ArgumentSetting NamedSetting(const std::string& flag, const std::string& value) {
  ArgumentSetting setting;
  setting.name = flag.substr(2);
  setting.value = value;
  setting.shown = flag;
  setting.shown += ' ';
  setting.shown += value;
  return setting;
}

// A source text as a comment can hold it: on one line.
std::string OneLine(std::string text) {
  for (char& c : text) {
    if (c == '\n' || c == '\r') {
      c = ' ';
    }
  }
  return text;
}

}  // namespace

bool ConvertStrictInteger(const std::string& token, int& out) {
  std::size_t at = 0;
  return internal::ReadStrictInteger(token, out, at) == REASON_NONE;
}

bool ConvertStrictDouble(const std::string& token, double& out) {
  std::size_t at = 0;
  return internal::ReadStrictDouble(token, out, at) == REASON_NONE;
}

bool ConvertStrictBool(const std::string& token, bool& out) {
  const std::optional<bool> truth = internal::ReadBool(token);
  if (truth) {
    out = *truth;
  }
  return truth.has_value();
}

// One layer: its store, and by declaration what set each value when the layer's name alone
// does not tell it (empty: the layer's name).
struct SettingsLayer {
  std::string name;
  std::unique_ptr<ZELConfig> store;
  std::vector<std::string> sources;
  bool commandLine = false;
};

struct ZELLIB_NO_EXPORT ZELSettings::Internals {
  // The declarations only, no values: a declaration is known by its position in this store.
  ZELConfig declarations;
  std::vector<SettingsLayer> layers;  // lowest first, the command line's last
  // The layers in their order; made afresh when a layer goes beneath the command line's.
  std::unique_ptr<ZELLayeredConfig> layered = std::make_unique<ZELLayeredConfig>();
  ZELReadFailure failure;
  std::string failureSource;

  // A store that declares every setting.
  std::unique_ptr<ZELConfig> NewStore() const;
  // Puts a filled layer on top, or beneath the command line's layers when it is not one.
  ZELConfig& Push(SettingsLayer layer);
  // The declaration of name, or none.
  std::optional<std::size_t> Find(const std::string& name) const;
  std::size_t Count() const { return ZELConfigAccess::NameCount(declarations); }
  PARAM_TYPE Type(std::size_t declaration) const {
    return ZELConfigAccess::DeclaredType(declarations, declaration);
  }
  // Adds the value text of the setting at declaration to store, checked against its type; the
  // reason of the fault, or REASON_NONE.
  READ_REASON AddChecked(ZELConfig& store, std::size_t declaration, const std::string& value) const;
  // Records a fault of a source other than a file, READ_RESULT code for reason, and returns it.
  int Fail(const std::string& source, const std::string& line, READ_REASON reason,
           const std::string& name, const std::string& value);
  int ReadArguments(int argc, const char* const* argv, bool named, std::vector<std::string>& rest);
  // Adds one setting of the command line to layer, checked; READ_OK or the fault's code.
  int AddArgument(SettingsLayer& layer, const ArgumentSetting& setting);
};

std::unique_ptr<ZELConfig> ZELSettings::Internals::NewStore() const {
  auto store = std::make_unique<ZELConfig>();
  for (const ZELDeclaredParameter& setting : ZELDeclarationList(declarations)) {
    if (setting.GetType() == PARAM_BOOL) {
      store->AddBoolParameter(setting.GetName());
    } else {
      store->AddParameter(setting.GetName(), setting.GetType());
    }
  }
  return store;
}

ZELConfig& ZELSettings::Internals::Push(SettingsLayer layer) {
  layer.sources.resize(Count());
  std::size_t position = layers.size();
  while (!layer.commandLine && position > 0 && layers[position - 1].commandLine) {
    --position;
  }
  // The new order is stacked before anything changes, so that an allocation that fails leaves
  // the layers as they were.
  std::vector<const SettingsLayer*> order;
  order.reserve(layers.size() + 1);
  for (const SettingsLayer& each : layers) {
    order.push_back(&each);
  }
  order.insert(order.begin() + static_cast<std::ptrdiff_t>(position), &layer);
  auto restacked = std::make_unique<ZELLayeredConfig>();
  for (const SettingsLayer* each : order) {
    restacked->AddLayer(each->name, *each->store);
  }
  layers.reserve(layers.size() + 1);
  ZELConfig& store = *layer.store;
  layers.insert(layers.begin() + static_cast<std::ptrdiff_t>(position), std::move(layer));
  layered = std::move(restacked);
  failure = ZELReadFailure();
  failureSource.clear();
  return store;
}

std::optional<std::size_t> ZELSettings::Internals::Find(const std::string& name) const {
  std::size_t cursor = 0;
  if (ZELConfigAccess::Find(declarations, name, cursor) == nullptr) {
    return std::nullopt;
  }
  return cursor - 1;
}

READ_REASON ZELSettings::Internals::AddChecked(ZELConfig& store, std::size_t declaration,
                                               const std::string& value) const {
  const std::string& name = ZELConfigAccess::EntriesAt(declarations, declaration).parameter->name;
  std::size_t at = 0;
  switch (Type(declaration)) {
    case PARAM_INTEGER: {
      int number = 0;
      const READ_REASON reason = internal::ReadStrictInteger(value, number, at);
      if (reason == REASON_NONE) {
        store.AddIntegerParameter(name, number);
      }
      return reason;
    }
    case PARAM_DOUBLE: {
      double number = 0.0;
      const READ_REASON reason = internal::ReadStrictDouble(value, number, at);
      if (reason == REASON_NONE) {
        store.AddDoubleParameter(name, number);
      }
      return reason;
    }
    case PARAM_STRING:
      store.AddStringParameter(name, value);
      return REASON_NONE;
    default: {
      const std::optional<bool> truth = internal::ReadBool(value);
      if (!truth) {
        return REASON_NOT_A_BOOL;
      }
      store.AddIntegerParameter(name, *truth ? 1 : 0);
      return REASON_NONE;
    }
  }
}

int ZELSettings::Internals::Fail(const std::string& source, const std::string& line,
                                 READ_REASON reason, const std::string& name,
                                 const std::string& value) {
  failure = ZELReadFailure();
  switch (reason) {
    case REASON_UNDECLARED_NAME:
      failure.code = READ_UNDECLARED_NAME;
      break;
    case REASON_MISSING_VALUE:
      failure.code = READ_PARSE_ERROR;
      break;
    default:
      failure.code = READ_BAD_VALUE;
      break;
  }
  failure.reason = reason;
  failure.line = line;
  failure.name = name;
  failure.value = value;
  if (const std::optional<std::size_t> declaration = Find(name)) {
    failure.declaredType = internal::TypeKeyword(Type(*declaration));
  }
  failureSource = source;
  return failure.code;
}

ZELSettings::ZELSettings() : internals(std::make_unique<Internals>()) {}

ZELSettings::~ZELSettings() = default;

int ZELSettings::Declare(const std::string& name, PARAM_TYPE type) {
  if (!internal::CanHoldName(name)) {
    return PARAMETER_BAD_TYPE;
  }
  Internals& in = *internals;
  const int result = type == PARAM_BOOL ? in.declarations.AddBoolParameter(name)
                                        : in.declarations.AddParameter(name, type);
  if (result != PARAMETER_ADDED) {
    return result;
  }
  for (SettingsLayer& layer : in.layers) {
    if (type == PARAM_BOOL) {
      layer.store->AddBoolParameter(name);
    } else {
      layer.store->AddParameter(name, type);
    }
  }
  return result;
}

ZELConfig& ZELSettings::AddLayer(const std::string& name) {
  return internals->Push(SettingsLayer{name, internals->NewStore(), {}});
}

int ZELSettings::ReadFile(const std::string& path) {
  Internals& in = *internals;
  SettingsLayer layer{path, in.NewStore(), {}};
  ZELReadOptions options = ForgivingReadOptions();
  options.silent = true;
  ZELReadConfig reader(nullptr, path, options);
  const int result = reader.Read(layer.store.get());
  if (result != READ_OK) {
    in.failure = reader.GetFailure();
    in.failureSource = reader.GetSourceName();
    return result;
  }
  const std::vector<std::size_t>& lines = reader.State().valueLines;
  layer.sources.resize(in.Count());
  for (std::size_t declaration = 0; declaration < in.Count(); ++declaration) {
    const std::string& name =
        ZELConfigAccess::EntriesAt(in.declarations, declaration).parameter->name;
    std::size_t cursor = 0;
    if (ZELConfigAccess::Find(*layer.store, name, cursor) != nullptr && cursor - 1 < lines.size() &&
        lines[cursor - 1] != 0) {
      layer.sources[declaration] = path + ':' + std::to_string(lines[cursor - 1]);
    }
  }
  in.Push(std::move(layer));
  return READ_OK;
}

int ZELSettings::ReadEnvironment(const std::string& prefix) {
  return ReadEnvironment(prefix, environ);
}

int ZELSettings::ReadEnvironment(const std::string& prefix, const char* const* variables) {
  Internals& in = *internals;
  // The first of a variable's entries counts, as for getenv.
  std::unordered_map<std::string, std::string> set;
  for (const char* const* entry = variables; entry != nullptr && *entry != nullptr; ++entry) {
    const std::string_view text = *entry;
    const std::size_t equals = text.find('=');
    if (equals != std::string_view::npos && text.compare(0, prefix.size(), prefix) == 0) {
      set.emplace(text.substr(0, equals), text.substr(equals + 1));
    }
  }
  SettingsLayer layer{"environment", in.NewStore(), std::vector<std::string>(in.Count())};
  for (std::size_t declaration = 0; declaration < in.Count(); ++declaration) {
    const std::string& name =
        ZELConfigAccess::EntriesAt(in.declarations, declaration).parameter->name;
    const std::string variable = VariableName(prefix, name);
    const auto found = set.find(variable);
    if (found == set.end()) {
      continue;
    }
    const READ_REASON reason = in.AddChecked(*layer.store, declaration, found->second);
    if (reason != REASON_NONE) {
      const std::string line = variable + '=' + found->second;
      return in.Fail("environment: " + line, line, reason, name, found->second);
    }
    layer.sources[declaration] = variable;
  }
  in.Push(std::move(layer));
  return READ_OK;
}

int ZELSettings::ReadArguments(int argc, const char* const* argv, std::vector<std::string>& rest) {
  return internals->ReadArguments(argc, argv, false, rest);
}

int ZELSettings::ReadNamedArguments(int argc, const char* const* argv,
                                    std::vector<std::string>& rest) {
  return internals->ReadArguments(argc, argv, true, rest);
}

// named: "--NAME VALUE" sets a declared NAME too.
int ZELSettings::Internals::ReadArguments(int argc, const char* const* argv, bool named,
                                          std::vector<std::string>& rest) {
  rest.clear();
  SettingsLayer layer{"command line", NewStore(), std::vector<std::string>(Count()), true};
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--") {
      rest.insert(rest.end(), argv + i, argv + argc);
      break;
    }
    const bool setFlag = argument == kSetFlag;
    const bool setJoined = argument.compare(0, kSetFlag.size() + 1, "--set=") == 0;
    const bool nameFlag = named && !setFlag && argument.compare(0, 2, "--") == 0 &&
                          Find(argument.substr(2)).has_value();
    if (!setFlag && !setJoined && !nameFlag) {
      rest.push_back(argument);
      continue;
    }
    if (!setJoined && i + 1 == argc) {
      return Fail("command line: " + argument, argument, REASON_MISSING_VALUE,
                  nameFlag ? argument.substr(2) : std::string(), std::string());
    }
    const ArgumentSetting setting =
        nameFlag ? NamedSetting(argument, argv[++i])
                 : SetSetting(setJoined ? argument.substr(kSetFlag.size() + 1) : argv[++i]);
    const int result = AddArgument(layer, setting);
    if (result != READ_OK) {
      return result;
    }
  }
  Push(std::move(layer));
  return READ_OK;
}

int ZELSettings::Internals::AddArgument(SettingsLayer& layer, const ArgumentSetting& setting) {
  const std::string source = "command line: " + setting.shown;
  if (!setting.hasValue) {
    return Fail(source, setting.shown, REASON_MISSING_VALUE, setting.name, std::string());
  }
  const std::optional<std::size_t> declaration = Find(setting.name);
  if (!declaration) {
    return Fail(source, setting.shown, REASON_UNDECLARED_NAME, setting.name, setting.value);
  }
  const READ_REASON reason = AddChecked(*layer.store, *declaration, setting.value);
  if (reason != REASON_NONE) {
    return Fail(source, setting.shown, reason, setting.name, setting.value);
  }
  layer.sources[*declaration] = setting.shown;
  return READ_OK;
}

const ZELReadFailure& ZELSettings::GetFailure() const { return internals->failure; }

std::string ZELSettings::DescribeFailure() const {
  return internal::WordFault(internals->failureSource, internals->failure, false);
}

std::size_t ZELSettings::GetLayerCount() const { return internals->layered->GetLayerCount(); }

const ZELConfigLayer& ZELSettings::GetLayer(std::size_t level) const {
  return internals->layered->GetLayer(level);
}

const ZELConfig& ZELSettings::GetDeclarations() const { return internals->declarations; }

const ZELConfigLayer* ZELSettings::FindLayer(const std::string& name) const {
  const std::optional<std::size_t> declaration = internals->Find(name);
  if (!declaration) {
    return nullptr;
  }
  return internals->layered->FindLayer(name, StoredType(internals->Type(*declaration)));
}

std::optional<int> ZELSettings::GetInteger(const std::string& name) const {
  const ZELConfigLayer* layer = FindLayer(name);
  if (layer == nullptr || internals->Type(*internals->Find(name)) != PARAM_INTEGER) {
    return std::nullopt;
  }
  return layer->GetStore().GetInteger(name);
}

std::optional<double> ZELSettings::GetDouble(const std::string& name) const {
  const ZELConfigLayer* layer = FindLayer(name);
  if (layer == nullptr || internals->Type(*internals->Find(name)) != PARAM_DOUBLE) {
    return std::nullopt;
  }
  return layer->GetStore().GetDouble(name);
}

std::optional<std::string> ZELSettings::GetString(const std::string& name) const {
  const ZELConfigLayer* layer = FindLayer(name);
  if (layer == nullptr || internals->Type(*internals->Find(name)) != PARAM_STRING) {
    return std::nullopt;
  }
  return layer->GetStore().GetString(name);
}

std::optional<bool> ZELSettings::GetBool(const std::string& name) const {
  const ZELConfigLayer* layer = FindLayer(name);
  if (layer == nullptr || internals->Type(*internals->Find(name)) != PARAM_BOOL) {
    return std::nullopt;
  }
  return layer->GetStore().GetBool(name);
}

std::string ZELSettings::GetSource(const std::string& name) const {
  const ZELConfigLayer* layer = FindLayer(name);
  if (layer == nullptr) {
    return {};
  }
  // A layer made before name was declared has no source text for it.
  const std::vector<std::string>& sources = internals->layers[layer->GetLevel()].sources;
  const std::size_t declaration = *internals->Find(name);
  return declaration < sources.size() && !sources[declaration].empty() ? sources[declaration]
                                                                       : layer->GetName();
}

std::string ZELSettings::GetValueText(const std::string& name) const {
  const ZELConfigLayer* layer = FindLayer(name);
  if (layer == nullptr) {
    return {};
  }
  const ZELConfig& store = layer->GetStore();
  switch (internals->Type(*internals->Find(name))) {
    case PARAM_INTEGER:
      return internal::IntegerText(store.GetIntegerOr(name, 0));
    case PARAM_DOUBLE:
      return internal::DoubleText(store.GetDoubleOr(name, 0.0));
    case PARAM_STRING:
      return internal::StringText(store.GetStringOr(name, std::string()));
    default:
      return internal::BoolText(store.GetBool(name).value_or(false));
  }
}

void ZELSettings::WriteConfig(std::ostream& out) const {
  for (const ZELDeclaredParameter& setting : ZELDeclarationList(internals->declarations)) {
    const std::string& name = setting.GetName();
    const ZELConfigLayer* layer = FindLayer(name);
    if (layer == nullptr) {
      out << "# " << name << " is not set\n";
      continue;
    }
    const std::string unwritable = Unwritable(layer->GetStore(), name, setting.GetType());
    if (!unwritable.empty()) {
      out << "# " << name << ": " << unwritable << " cannot be written in the file format\n";
      continue;
    }
    out << internal::TypeKeyword(setting.GetType()) << ' ' << name << ' ' << GetValueText(name)
        << "  # " << OneLine(GetSource(name)) << '\n';
  }
  // A buffered stream meets a failing device only when its buffer is written out: flushed
  // here, a write that fails leaves out failed before the caller looks at it.
  out.flush();
}

}  // namespace zel::zellib
