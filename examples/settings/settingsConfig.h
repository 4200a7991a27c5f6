// SPDX-License-Identifier: MIT
// The settings of the settings example, declared once for every source it reads them from, and
// their built-in defaults.
#pragma once

#include "zelconfig.h"
#include "zelsettings.h"

namespace settings {

// Declares every setting a source may make, each with its type.
void DeclareSettings(zel::zellib::ZELSettings& settings);

// Adds the built-in default of every setting that has one to defaults.
void AddDefaults(zel::zellib::ZELConfig& defaults);

}  // namespace settings
