// SPDX-License-Identifier: MIT
#include "zelargumentsettings.h"

#include <string_view>

namespace zel::zellib::internal {

namespace {

constexpr std::string_view kSetFlag = "--set";

// "--set NAME=VALUE" from its NAME=VALUE part.
ZELArgumentSetting SetSetting(const std::string& assignment) {
  ZELArgumentSetting setting;
  setting.shown = std::string(kSetFlag) + ' ' + assignment;
  // Only the first '=' divides the text: "Title=a=b" gives the name Title and the value "a=b", and
  // "Title=" gives an empty value that still counts as one. Without '=', find returns npos and
  // substr takes the whole text as the name.
  const std::size_t equals = assignment.find('=');
  setting.hasValue = equals != std::string::npos;
  setting.name = assignment.substr(0, equals);
  if (setting.hasValue) {
    setting.value = assignment.substr(equals + 1);
  }
  return setting;
}

// "--NAME VALUE" from its flag and value.
ZELArgumentSetting NamedSetting(const std::string& flag, const std::string& value) {
  ZELArgumentSetting setting;
  setting.name = flag.substr(2);
  setting.value = value;
  setting.shown = flag;
  setting.shown += ' ';
  setting.shown += value;
  return setting;
}

// A flag whose value should have followed it, as the last argument.
ZELArgumentSetting MissingValue(const std::string& flag, bool nameFlag) {
  ZELArgumentSetting setting;
  // A bare "--set" names no setting, so the name stays empty; "--Jobs" gives Jobs.
  setting.name = nameFlag ? flag.substr(2) : std::string();
  setting.shown = flag;
  setting.hasValue = false;
  return setting;
}

}  // namespace

std::vector<ZELArgumentSetting> SplitArguments(int argc, const char* const* argv,
                                               const ZELConfig* named,
                                               std::vector<std::string>& rest) {
  rest.clear();
  std::vector<ZELArgumentSetting> settings;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--") {
      rest.insert(rest.end(), argv + i, argv + argc);
      break;
    }
    const bool setFlag = argument == kSetFlag;
    const bool setJoined = argument.compare(0, kSetFlag.size() + 1, "--set=") == 0;
    // "--set" keeps its own meaning even if named declares a setting called "set". The lookup
    // drops the two dashes, so "--Jobs" asks for Jobs.
    const bool nameFlag = named != nullptr && !setFlag && argument.compare(0, 2, "--") == 0 &&
                          named->FindParameter(argument.substr(2)) != nullptr;
    if (!setFlag && !setJoined && !nameFlag) {
      rest.push_back(argument);
      continue;
    }
    // The joined form carries its assignment in the same argument; the other two take the next
    // one, so this check keeps argv[++i] below argc.
    if (!setJoined && i + 1 == argc) {
      settings.push_back(MissingValue(argument, nameFlag));
      break;
    }
    // The next argument is taken whatever it looks like: "--set --explain" yields a setting named
    // "--explain" without a value, and a "--" in that place does not end the settings.
    settings.push_back(nameFlag ? NamedSetting(argument, argv[++i])
                                : SetSetting(setJoined ? argument.substr(kSetFlag.size() + 1)
                                                       : argv[++i]));
  }
  return settings;
}

}  // namespace zel::zellib::internal
