// AdSettings: what the game tells the rewarded-video platform, read from Assets/Settings/ads.json:
// the media settings, the eight placement ids and the reward name. The media key and the ids
// are the game's account with the platform: they never go into code, the log or the save.
#pragma once
#include <string>

#include "Engine/Assets.h"
#include "Engine/RewardedVideoService.h"

namespace Script::Ads {

struct AdSettings {
  static constexpr const char* Name = "ads";  // Settings/ads.json

  Engine::RewardedVideoConfig media;  // id, name, key, version, channel, client id
  int portraitBannerId = 0;
  int landscapeBannerId = 0;
  int portraitRewardId = 0;
  int landscapeRewardId = 0;
  int portraitSplashId = 0;
  int landscapeSplashId = 0;
  int portraitInterstitialId = 0;
  int landscapeInterstitialId = 0;
  std::string rewardName;

  // Reads and checks the file; a broken one is refused with the file and the field, never with
  // the value it holds.
  static AdSettings Read(const Engine::RecordReader& reader);
};

}  // namespace Script::Ads
