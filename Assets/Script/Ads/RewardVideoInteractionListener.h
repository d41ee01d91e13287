// RewardVideoInteractionListener: hears what happens to one shown rewarded video. The reward is
// paid on the platform's verified reward alone; a close or a skip pays nothing.
#pragma once
#include <optional>
#include <string>

#include "Engine/Ref.h"
#include "Engine/RewardedVideoService.h"

namespace Script::Ads {

class RewardVideoAgent;

class RewardVideoInteractionListener final : public Engine::RewardedVideoInteractionListener {
 public:
  explicit RewardVideoInteractionListener(RewardVideoAgent* agent) : agent_(agent) {}

  void OnAdShow(Engine::RewardedVideoAd& ad) override;
  void OnVideoError(Engine::RewardedVideoAd& ad) override;
  void OnRewardVerify(Engine::RewardedVideoAd& ad, bool verified, int amount, const std::string& name, int code,
                      const std::optional<std::string>& message) override;
  void OnAdClose(Engine::RewardedVideoAd&) override {}
  void OnVideoComplete(Engine::RewardedVideoAd&) override {}
  void OnSkippedVideo(Engine::RewardedVideoAd&) override {}
  void OnAdClicked(Engine::RewardedVideoAd& ad) override;

 private:
  Engine::Ref<RewardVideoAgent> agent_;
};

}  // namespace Script::Ads
