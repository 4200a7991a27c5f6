// SPDX-License-Identifier: MIT
#include "zelsettings.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include <unistd.h>

#include "zelargumentsettings.h"
#include "zelenvironmentsettings.h"
#include "zelfaultwording.h"
#include "zellayerstack.h"
#include "zelreadcfg.h"
#include "zelreadermodule.h"
#include "zelsettingdeclarations.h"
#include "zelvaluerules.h"

namespace zel::zellib {

namespace {

using internal::ZELArgumentSetting;

// A source text as a comment can hold it: on one line.
std::string OneLine(std::string text) {
  // A line feed in a source would end the comment WriteConfig puts it in, and what follows would
  // stand as a line of its own. Each character is replaced one for one, so a carriage return and
  // line feed become two spaces. The text is a copy; the caller's stays as it was.
  for (char& c : text) {
    if (c == '\n' || c == '\r') {
      c = ' ';
    }
  }
  return text;
}

}  // namespace

// The position that the internal reader hands back through at is dropped here: the caller learns
// whether the token was taken, not where or why it was refused.
bool ConvertStrictInteger(const std::string& token, int& out) {
  std::size_t at = 0;
  return internal::ReadStrictInteger(token, out, at) == REASON_NONE;
}

bool ConvertStrictDouble(const std::string& token, double& out) {
  std::size_t at = 0;
  return internal::ReadStrictDouble(token, out, at) == REASON_NONE;
}

// Writes out only for a token that is a bool word; otherwise out keeps the value it had.
bool ConvertStrictBool(const std::string& token, bool& out) {
  const std::optional<bool> truth = internal::ReadBool(token);
  if (truth) {
    out = *truth;
  }
  return truth.has_value();
}

// The stores are held through pointers, so the objects that the stack refers to stay in place when
// the vector grows. The stack is declared after them and is therefore destroyed first, while they
// still exist.
struct ZELLIB_NO_EXPORT ZELSettings::Internals {
  internal::ZELSettingDeclarations declarations;
  // The layers' stores, in the order they were added; the stack refers to them.
  std::vector<std::unique_ptr<ZELConfig>> stores;
  // The layers in their order, lowest first, the command line's last; a layer's sources are
  // by declaration.
  internal::ZELLayerStack stack;
  std::size_t commandLineLayers = 0;  // the highest layers
  ZELReadOptions readOptions = SettingsReadOptions();
  // Changes together with failureSource: Fail and a failed ReadFile set both, and Insert clears
  // both, so once a layer has been added no earlier fault is told.
  ZELReadFailure failure;
  std::string failureSource;

  // Puts a filled layer on top, beneath the command line's layers.
  ZELConfig& Push(const std::string& name, std::unique_ptr<ZELConfig> store,
                  std::vector<std::string> sources);
  // Puts a layer at level and keeps its store.
  ZELConfig& Insert(std::size_t level, const std::string& name, std::unique_ptr<ZELConfig> store,
                    std::vector<std::string> sources);
  // The store of the effective value of name when its declared type is type, or null.
  const ZELConfig* StoreOf(const std::string& name, PARAM_TYPE type) const;
  // Records a fault of a source other than a file, READ_RESULT code for reason, and returns it.
  int Fail(const std::string& source, const std::string& line, READ_REASON reason,
           const std::string& name, const std::string& value);
  // Serves both public forms, which differ only in named: null for ReadArguments, the
  // declarations' own store for ReadNamedArguments.
  int ReadArguments(int argc, const char* const* argv, const ZELConfig* named,
                    std::vector<std::string>& rest);
  // Adds one setting of the command line to store, checked, and its source to sources;
  // READ_OK or the fault's code.
  int AddArgument(ZELConfig& store, std::vector<std::string>& sources,
                  const ZELArgumentSetting& setting);
};

ZELConfig& ZELSettings::Internals::Push(const std::string& name, std::unique_ptr<ZELConfig> store,
                                        std::vector<std::string> sources) {
  // Levels count from the lowest layer, 0. With four layers, one of them from the command line,
  // the new layer goes in at level 3 and the command line moves up to 4, so its values still win
  // over files and the environment read later.
  return Insert(stack.GetLayerCount() - commandLineLayers, name, std::move(store),
                std::move(sources));
}

ZELConfig& ZELSettings::Internals::Insert(std::size_t level, const std::string& name,
                                          std::unique_ptr<ZELConfig> store,
                                          std::vector<std::string> sources) {
  stores.reserve(stores.size() + 1);  // so that keeping the store below cannot fail
  // The stack takes its reference before the pointer is moved from. If this call throws, stores is
  // unchanged and the new store is freed with the parameter; in the other order, a throw would
  // leave a store that no layer uses.
  stack.Insert(level, name, *store, std::move(sources));
  ZELConfig& added = *stores.emplace_back(std::move(store));
  failure = ZELReadFailure();
  failureSource.clear();
  return added;
}

int ZELSettings::Internals::Fail(const std::string& source, const std::string& line,
                                 READ_REASON reason, const std::string& name,
                                 const std::string& value) {
  // Starting from a fresh value leaves lineNumber and column at 0, as these sources have no lines,
  // and drops what an earlier fault left behind.
  failure = ZELReadFailure();
  // Several reasons share a code: REASON_NOT_A_NUMBER and REASON_OUT_OF_RANGE both give
  // READ_BAD_VALUE, and only the reason field tells them apart. A new reason that needs another
  // code must get its own case, or it falls to the default.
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
  // An undeclared name has no type to tell, so declaredType stays empty for it.
  if (const std::optional<std::size_t> declaration = declarations.Find(name)) {
    failure.declaredType = internal::TypeKeyword(declarations.GetType(*declaration));
  }
  failureSource = source;
  return failure.code;
}

ZELSettings::ZELSettings() : internals(std::make_unique<Internals>()) {}

// Defined here and not in the header because the unique_ptr can delete Internals only where that
// type is complete.
ZELSettings::~ZELSettings() = default;

int ZELSettings::Declare(const std::string& name, PARAM_TYPE type) {
  // Checked before anything is changed; such a name gets the same code as a bad type.
  if (!internal::CanHoldName(name)) {
    return PARAMETER_BAD_TYPE;
  }
  Internals& in = *internals;
  const int result = in.declarations.Declare(name, type);
  if (result != PARAMETER_ADDED) {
    return result;
  }
  // Layers added before this declaration learn the name too, so that it can be set in them
  // afterwards; later layers get it from NewStore. A refused declaration has returned above and
  // touches no store.
  for (const std::unique_ptr<ZELConfig>& store : in.stores) {
    internal::ZELSettingDeclarations::DeclareIn(*store, name, type);
  }
  return result;
}

// The layer starts without values and without sources, beneath the command line's layers. The
// caller fills it through the reference, which stays good when more layers are added. Like every
// added layer, it clears the last failure.
ZELConfig& ZELSettings::AddLayer(const std::string& name) {
  return internals->Push(name, internals->declarations.NewStore(), {});
}

int ZELSettings::ReadFile(const std::string& path) {
  Internals& in = *internals;
  // The file is read into a store of its own, which becomes a layer only after the whole read
  // succeeded. A bad file thus leaves the layers and their values as they were.
  std::unique_ptr<ZELConfig> store = in.declarations.NewStore();
  ZELReadConfig reader(nullptr, path, in.readOptions);
  const int result = reader.Read(store.get());
  if (result != READ_OK) {
    // Copied, since the reader that owns the failure ends with this call.
    in.failure = reader.GetFailure();
    in.failureSource = reader.GetSourceName();
    return result;
  }
  // The store declares the settings first, in their order: a setting's position in it is its
  // declaration's number.
  const std::vector<std::size_t>& lines = reader.State().valueLines;
  std::vector<std::string> sources(std::min(lines.size(), in.declarations.GetCount()));
  for (std::size_t declaration = 0; declaration < sources.size(); ++declaration) {
    if (lines[declaration] != 0) {
      sources[declaration] = path + ':' + std::to_string(lines[declaration]);
    }
  }
  in.Push(path, std::move(store), std::move(sources));
  return READ_OK;
}

const ZELReadOptions& ZELSettings::GetReadOptions() const { return internals->readOptions; }

// Takes effect with the next ReadFile. The environment and the command line do not consult these
// options.
void ZELSettings::SetReadOptions(const ZELReadOptions& options, std::size_t optionsSize) {
  static_assert(std::is_trivially_copyable_v<ZELReadOptions> &&
                    std::is_standard_layout_v<ZELReadOptions>,
                "options are copied as bytes");
  // The settings' own defaults come first, and the caller's bytes are laid over them. A caller
  // with a shorter struct keeps the defaults for the options behind its end, and of a longer one
  // only the part known here is copied.
  ZELReadOptions taken = SettingsReadOptions();
  std::memcpy(&taken, &options, std::min(optionsSize, sizeof taken));
  internals->readOptions = taken;
}

int ZELSettings::ReadEnvironment(const std::string& prefix) {
  return ReadEnvironment(prefix, environ);
}

int ZELSettings::ReadEnvironment(const std::string& prefix, const char* const* variables) {
  Internals& in = *internals;
  const std::unordered_map<std::string, std::string> set =
      internal::PrefixedVariables(prefix, variables);
  std::unique_ptr<ZELConfig> store = in.declarations.NewStore();
  std::vector<std::string> sources(in.declarations.GetCount());
  // Goes through the declarations, not the variables: a variable that has the prefix but matches
  // no declaration is passed over without a fault, unlike an undeclared name on the command line.
  // The first refused value in declaration order ends the read, and the half-filled store is
  // dropped.
  for (std::size_t declaration = 0; declaration < in.declarations.GetCount(); ++declaration) {
    const std::string& name = in.declarations.GetName(declaration);
    const std::string variable = internal::VariableName(prefix, name);
    const auto found = set.find(variable);
    if (found == set.end()) {
      continue;
    }
    const READ_REASON reason = in.declarations.AddChecked(*store, declaration, found->second);
    if (reason != REASON_NONE) {
      // For APP_JOBS with the refused value 4x, the line is "APP_JOBS=4x" and the source
      // "environment: APP_JOBS=4x". An accepted value records only the variable's name as its
      // source.
      const std::string line = variable + '=' + found->second;
      return in.Fail("environment: " + line, line, reason, name, found->second);
    }
    sources[declaration] = variable;
  }
  // Added even when no variable matched; the layer then holds no values.
  in.Push("environment", std::move(store), std::move(sources));
  return READ_OK;
}

int ZELSettings::ReadArguments(int argc, const char* const* argv, std::vector<std::string>& rest) {
  return internals->ReadArguments(argc, argv, nullptr, rest);
}

int ZELSettings::ReadNamedArguments(int argc, const char* const* argv,
                                    std::vector<std::string>& rest) {
  return internals->ReadArguments(argc, argv, &internals->declarations.GetStore(), rest);
}

int ZELSettings::Internals::ReadArguments(int argc, const char* const* argv,
                                          const ZELConfig* named, std::vector<std::string>& rest) {
  std::unique_ptr<ZELConfig> store = declarations.NewStore();
  std::vector<std::string> sources(declarations.GetCount());
  // The arguments are split once, before the first setting is checked, so what the split puts in
  // rest is there even when a setting is refused. A refusal returns before Insert, and no layer is
  // added.
  for (const ZELArgumentSetting& setting : internal::SplitArguments(argc, argv, named, rest)) {
    const int result = AddArgument(*store, sources, setting);
    if (result != READ_OK) {
      return result;
    }
  }
  // On top, where it stays.
  Insert(stack.GetLayerCount(), "command line", std::move(store), std::move(sources));
  // Raised only once the layer is in, so that Push never counts a layer that is not there. A
  // second command line goes on top of the first.
  ++commandLineLayers;
  return READ_OK;
}

int ZELSettings::Internals::AddArgument(ZELConfig& store, std::vector<std::string>& sources,
                                        const ZELArgumentSetting& setting) {
  const std::string source = "command line: " + setting.shown;
  // A missing value is checked before the name is looked up, so an undeclared name without a value
  // is reported as REASON_MISSING_VALUE.
  if (!setting.hasValue) {
    return Fail(source, setting.shown, REASON_MISSING_VALUE, setting.name, std::string());
  }
  const std::optional<std::size_t> declaration = declarations.Find(setting.name);
  if (!declaration) {
    return Fail(source, setting.shown, REASON_UNDECLARED_NAME, setting.name, setting.value);
  }
  const READ_REASON reason = declarations.AddChecked(store, *declaration, setting.value);
  if (reason != REASON_NONE) {
    return Fail(source, setting.shown, reason, setting.name, setting.value);
  }
  sources[*declaration] = setting.shown;
  return READ_OK;
}

const ZELReadFailure& ZELSettings::GetFailure() const { return internals->failure; }

std::string ZELSettings::DescribeFailure() const {
  return internal::WordFault(internals->failureSource, internals->failure, false);
}

std::size_t ZELSettings::GetLayerCount() const { return internals->stack.GetLayerCount(); }

const ZELConfigLayer& ZELSettings::GetLayer(std::size_t level) const {
  return internals->stack.GetLayer(level);
}

const ZELConfig& ZELSettings::GetDeclarations() const { return internals->declarations.GetStore(); }

// Null has two meanings here: the name is not declared, or no layer sets it.
const ZELConfigLayer* ZELSettings::FindLayer(const std::string& name) const {
  const std::optional<std::size_t> declaration = internals->declarations.Find(name);
  if (!declaration) {
    return nullptr;
  }
  return internals->stack.FindLayer(name, internals->declarations.GetType(*declaration));
}

const ZELConfig* ZELSettings::Internals::StoreOf(const std::string& name, PARAM_TYPE type) const {
  const std::optional<std::size_t> declaration = declarations.Find(name);
  // The type must match exactly; nothing is converted. GetInteger for a name declared as a double
  // gives nullopt, even where a layer holds 4.0.
  if (!declaration || declarations.GetType(*declaration) != type) {
    return nullptr;
  }
  const ZELConfigLayer* layer = stack.FindLayer(name, type);
  return layer == nullptr ? nullptr : &layer->GetStore();
}

std::optional<int> ZELSettings::GetInteger(const std::string& name) const {
  const ZELConfig* store = internals->StoreOf(name, PARAM_INTEGER);
  return store == nullptr ? std::nullopt : store->GetInteger(name);
}

std::optional<double> ZELSettings::GetDouble(const std::string& name) const {
  const ZELConfig* store = internals->StoreOf(name, PARAM_DOUBLE);
  return store == nullptr ? std::nullopt : store->GetDouble(name);
}

std::optional<std::string> ZELSettings::GetString(const std::string& name) const {
  const ZELConfig* store = internals->StoreOf(name, PARAM_STRING);
  return store == nullptr ? std::nullopt : store->GetString(name);
}

std::optional<bool> ZELSettings::GetBool(const std::string& name) const {
  const ZELConfig* store = internals->StoreOf(name, PARAM_BOOL);
  return store == nullptr ? std::nullopt : store->GetBool(name);
}

std::string ZELSettings::GetSource(const std::string& name) const {
  const ZELConfigLayer* layer = FindLayer(name);
  if (layer == nullptr) {
    return {};
  }
  // Find can be dereferenced unchecked, because FindLayer gives a layer only for a declared name.
  // GetValueText relies on the same.
  return internals->stack.GetSource(layer->GetLevel(), *internals->declarations.Find(name));
}

std::string ZELSettings::GetValueText(const std::string& name) const {
  const ZELConfigLayer* layer = FindLayer(name);
  if (layer == nullptr) {
    return {};
  }
  return internals->declarations.ValueText(layer->GetStore(), *internals->declarations.Find(name));
}

// Writes one line for each declaration, in declaration order, with its effective value. A setting
// that has none, or whose value the format cannot hold, becomes a comment, so that the output
// still names it.
void ZELSettings::WriteConfig(std::ostream& out) const {
  const internal::ZELSettingDeclarations& declarations = internals->declarations;
  for (std::size_t declaration = 0; declaration < declarations.GetCount(); ++declaration) {
    const std::string& name = declarations.GetName(declaration);
    const ZELConfigLayer* layer = FindLayer(name);
    if (layer == nullptr) {
      out << "# " << name << " is not set\n";
      continue;
    }
    const std::string unwritable = declarations.Unwritable(layer->GetStore(), declaration);
    if (!unwritable.empty()) {
      out << "# " << name << ": " << unwritable << " cannot be written in the file format\n";
      continue;
    }
    out << internal::TypeKeyword(declarations.GetType(declaration)) << ' ' << name << ' '
        << declarations.ValueText(layer->GetStore(), declaration) << "  # "
        << OneLine(GetSource(name)) << '\n';
  }
  // A buffered stream meets a failing device only when its buffer is written out: flushed
  // here, a write that fails leaves out failed before the caller looks at it.
  out.flush();
}

}  // namespace zel::zellib
