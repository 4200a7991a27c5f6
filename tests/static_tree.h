// SPDX-License-Identifier: MIT
// A module tree built at namespace scope in a translation unit of its own (static_tree.cpp),
// and what it saw while static initialisation ran.
#pragma once

#include <string>

namespace zel::testing {

// The name a sub-module of the tree reported during static initialisation.
const std::string& NameSeenAtStartUp();
// The name a sub-module reported to a constructor that ran ahead of every ordinary initialiser.
const char* NameSeenAheadOfEveryInitialiser();
// The line the tree's root printed for a message raised on that sub-module then.
const std::string& LineRaisedAtStartUp();

}  // namespace zel::testing
