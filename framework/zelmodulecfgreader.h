// SPDX-License-Identifier: MIT
// ZELModuleConfigReader is the message module of a configuration file reader: the reader's
// reports carry its name, "ZELModuleConfigReader", and take their code texts from its table.
// It hangs under the sub-module that the reader's creator passes in; that sub-module must
// outlive it.
#pragma once

#include <string>

#include "zellib_export.h"
#include "zelmodule.h"

namespace zel::zellib {

class ZELLIB_EXPORT ZELModuleConfigReader : public ZELModule {
 public:
  // subModule may be null: the module then prints the reports itself.
  explicit ZELModuleConfigReader(ZELSubModule* subModule);

  // Codes 1 to 7 are the reader's errors, READ_PARSE_ERROR to READ_TYPE_MISMATCH of
  // zelreadcfg.h; their texts end without line feed, as the reader's own text follows them.
  // READ_FILE_NOT_FOUND has the empty text.
  std::string GetMessageText(int code) const override;
};

}  // namespace zel::zellib
