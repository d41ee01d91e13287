// RewardVideoLoadListener: hears how one rewarded-video load went. A failed load is retried up to
// ReLoadCount times; the count lives in the agent, so the retries of one request sequence add up
// across the new listener that every retry makes.
#pragma once
#include <optional>
#include <string>

#include "Engine/Ref.h"
#include "Engine/RewardedVideoService.h"

namespace Script::Ads {

class RewardVideoAgent;

class RewardVideoLoadListener final : public Engine::RewardedVideoLoadListener {
 public:
  static constexpr int ReLoadCount = 5;

  explicit RewardVideoLoadListener(RewardVideoAgent* agent) : agent_(agent) {}

  void OnError(int code, const std::optional<std::string>& message) override;
  void OnRewardVideoAdLoad(Engine::RewardedVideoAd& ad) override;
  void OnRewardVideoCached(Engine::RewardedVideoAd& ad) override;

 private:
  Engine::Ref<RewardVideoAgent> agent_;
};

}  // namespace Script::Ads
