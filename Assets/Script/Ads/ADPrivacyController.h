// ADPrivacyController: the game's fixed answers to what the rewarded-video platform may collect:
// location, phone state, Wi-Fi state, external storage, the Android id and the app list may be
// used; it supplies no location, an empty IMEI, no advertising id and no custom user data.
#pragma once
#include <optional>
#include <string>

#include "Engine/RewardedVideoService.h"

namespace Script::Ads {

class ADPrivacyController final : public Engine::RewardedVideoPrivacy {
 public:
  bool CanUseLocation() const override { return true; }
  bool CanUsePhoneState() const override { return true; }
  bool CanUseWifiState() const override { return true; }
  bool CanWriteExternalStorage() const override { return true; }
  bool CanUseAndroidId() const override { return true; }
  bool CanReadAppList() const override { return true; }
  std::optional<Engine::GeoLocation> Location() const override { return std::nullopt; }
  std::string Imei() const override { return ""; }
  std::optional<std::string> Oaid() const override { return std::nullopt; }
  std::optional<std::string> CustomUserData() const override { return std::nullopt; }
};

}  // namespace Script::Ads
