// SPDX-License-Identifier: MIT
// ZELMainModule is the root of a program's module tree: it prints every message raised in the
// tree and carries the program's identity (name, version, years, release stage), which it
// renders as a banner or a short identification. A program derives from it and supplies Run.
#pragma once

#include <cstdint>
#include <string>

#include "zellib_export.h"
#include "zelmodule.h"

namespace zel::zellib {

// Release stage of a program. Values other than beta and alpha render like a release.
enum ZEL_PROGRAM_VERSION_TYPE : std::int32_t {
  VERSION_RELEASE = 0,
  VERSION_BETA = 1,
  VERSION_ALPHA = 2,
};

class ZELLIB_EXPORT ZELMainModule : public ZELModule {
 public:
  ZELMainModule(const std::string& name, int major, int minor, int revision, int firstYear,
                int lastYear, ZEL_PROGRAM_VERSION_TYPE versionType);
  ~ZELMainModule() override = default;

  // The program's work; 0 means success.
  virtual int Run() = 0;

  // Replaces info with the text of the given kind: 0 the banner line
  // ("  NAME 1.0.0 BETA 2004 - 2006" and a line feed), 1 the short identification
  // ("NAME 1.0.0 BETA"), any other kind the empty text. When an allocation throws, info is
  // left as it was.
  void GetModuleInfo(std::string& info, int kind) const;

  // Writes the banner line through PutMessage, without message prefix; to the sink, marked as
  // the banner, when this module was given one. No threshold drops it.
  void ShowBanner() const;

 private:
  ZELLIB_NO_EXPORT std::string Version() const;

  const int major;
  const int minor;
  const int revision;
  const int firstYear;
  const int lastYear;
  const ZEL_PROGRAM_VERSION_TYPE versionType;
};

}  // namespace zel::zellib
