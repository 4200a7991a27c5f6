// SPDX-License-Identifier: MIT
#include "settingsConfig.h"

namespace settings {

SettingsConfig::SettingsConfig() {
  AddParameter("Title", zel::zellib::PARAM_STRING);
  AddParameter("Destination", zel::zellib::PARAM_STRING);
  AddParameter("Jobs", zel::zellib::PARAM_INTEGER);
  AddParameter("Timeout", zel::zellib::PARAM_DOUBLE);
  AddParameter("Mirror", zel::zellib::PARAM_STRING);  // no default: set by a file or not at all
}

void SettingsConfig::AddDefaults() {
  AddStringParameter("Title", "untitled");
  AddStringParameter("Destination", "backup");
  AddIntegerParameter("Jobs", 1);
  AddDoubleParameter("Timeout", 30.0);
}

}  // namespace settings
