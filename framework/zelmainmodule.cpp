// SPDX-License-Identifier: MIT
#include "zelmainmodule.h"

#include "zelmessagesettings.h"
#include "zelmessagesink.h"

namespace zel::zellib {

namespace {

// Renders a program's identity and prints it as a banner. GetModuleInfo builds both text forms
// from the same name, version and stage marker; ShowBanner takes the banner form and hands it to
// the sink, or to PutMessage when there is none. Callers pass these kinds as plain numbers, so the
// values must stay fixed.
constexpr int kBannerInfo = 0;
constexpr int kShortInfo = 1;

// " BETA" or " ALPHA" after the version; nothing for a release.
const char* VersionMarker(ZEL_PROGRAM_VERSION_TYPE versionType) {
  switch (versionType) {
    case VERSION_BETA:
      return " BETA";
    case VERSION_ALPHA:
      return " ALPHA";
    default:
      return "";
  }
}

}  // namespace

ZELMainModule::ZELMainModule(const std::string& name, int major, int minor, int revision,
                             int firstYear, int lastYear, ZEL_PROGRAM_VERSION_TYPE versionType)
    : ZELModule(name, nullptr),
      major(major),
      minor(minor),
      revision(revision),
      firstYear(firstYear),
      lastYear(lastYear),
      versionType(versionType) {}

std::string ZELMainModule::Version() const {
  return std::to_string(major) + '.' + std::to_string(minor) + '.' + std::to_string(revision);
}

void ZELMainModule::GetModuleInfo(std::string& info, int kind) const {
  switch (kind) {
    case kBannerInfo:
      // The whole text is built before it is assigned, so an exception while joining the pieces
      // leaves info unchanged.
      info = "  " + GetModuleName() + ' ' + Version() + VersionMarker(versionType) + ' ' +
             std::to_string(firstYear) + " - " + std::to_string(lastYear) + '\n';
      break;
    case kShortInfo:
      info = GetModuleName() + ' ' + Version() + VersionMarker(versionType);
      break;
    default:
      info.clear();
      break;
  }
}

void ZELMainModule::ShowBanner() const {
  std::string banner;
  GetModuleInfo(banner, kBannerInfo);
  const internal::ZELMessageDelivery delivery(this, MESSAGE_BANNER);
  // Prints() is not asked here, which is how the banner passes whatever the threshold is.
  if (delivery.Sink() == nullptr) {
    PutMessage(banner);
    return;
  }
  // ZELMessage holds references, so this one empty string must live through Write; it serves as
  // both code text and extra text.
  const std::string none;
  delivery.Sink()->Write(
      ZELMessage{MESSAGE_BANNER, 0, GetModuleName(), none, none, banner, *this, *this});
}

}  // namespace zel::zellib
