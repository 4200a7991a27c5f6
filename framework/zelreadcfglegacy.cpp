// SPDX-License-Identifier: MIT
// The reader's constructor with options as programs built against zellib 1.2 call it. Their
// options were four bools; the options have grown since, and the constructor that programs
// call now is an inline one in zelreadcfg.h that passes the size of the options it was
// compiled with. This constructor stays exported under its old signature, and reads the four
// bools of a 1.2 program and nothing more.
//
// The class is seen here with this constructor declared out of line (the header declares it
// so only where ZELLIB_READ_OPTIONS_WITHOUT_SIZE is defined), so the file must hold nothing
// else: in the static library it is then linked only into a program that calls this
// constructor, and nothing in the library may call it.
#define ZELLIB_READ_OPTIONS_WITHOUT_SIZE
#include "zelreadcfg.h"

#include <cstddef>

namespace zel::zellib {

ZELReadConfig::ZELReadConfig(ZELSubModule* reporter, const std::string& path,
                             const ZELReadOptions& options)
    : ZELReadConfig(reporter, path, options,
                    offsetof(ZELReadOptions, skipByteOrderMark) + sizeof(bool)) {}

}  // namespace zel::zellib
