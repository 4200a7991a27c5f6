// SPDX-License-Identifier: MIT
// SettingsConfig is the configuration class of the settings example: it declares the settings
// a file may make, each with its type. AddDefaults puts the built-in defaults into a store of
// this class, which then serves as the lowest layer.
#pragma once

#include "zelconfig.h"

namespace settings {

class SettingsConfig : public zel::zellib::ZELConfig {
 public:
  SettingsConfig();

  // Adds the built-in default of every setting that has one.
  void AddDefaults();
};

}  // namespace settings
