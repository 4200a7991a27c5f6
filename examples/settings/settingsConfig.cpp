// SPDX-License-Identifier: MIT
#include "settingsConfig.h"

namespace settings {

void DeclareSettings(zel::zellib::ZELSettings& settings) {
  settings.Declare("Title", zel::zellib::PARAM_STRING);
  settings.Declare("Destination", zel::zellib::PARAM_STRING);
  settings.Declare("Jobs", zel::zellib::PARAM_INTEGER);
  settings.Declare("Timeout", zel::zellib::PARAM_DOUBLE);
  settings.Declare("Mirror", zel::zellib::PARAM_STRING);  // no default: a source sets it or none
}

// Each call matches the type declared above, such as an integer for Jobs and a double for Timeout.
// Mirror gets no entry, so unless another source sets it, PrintSettings finds no layer for it and
// prints "Mirror is not set".
void AddDefaults(zel::zellib::ZELConfig& defaults) {
  defaults.AddStringParameter("Title", "untitled");
  defaults.AddStringParameter("Destination", "backup");
  defaults.AddIntegerParameter("Jobs", 1);
  defaults.AddDoubleParameter("Timeout", 30.0);
}

}  // namespace settings
