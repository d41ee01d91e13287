/*
 * Turns the platform's events about a shown video into calls on the agent, which it reaches
 * through a reference checked at each use; once the agent is gone, the events change nothing.
 */
#include "Assets/Script/Ads/RewardVideoInteractionListener.h"

#include "Assets/Script/Ads/RewardVideoAgent.h"
#include "Engine/Log.h"

namespace Script::Ads {

void RewardVideoInteractionListener::OnAdShow(Engine::RewardedVideoAd&) {
  if (auto* agent = agent_.Get()) agent->ading = false;
}

void RewardVideoInteractionListener::OnVideoError(Engine::RewardedVideoAd&) {
  if (auto* agent = agent_.Get()) agent->Unavailable();
}

void RewardVideoInteractionListener::OnRewardVerify(Engine::RewardedVideoAd&, bool verified, int, const std::string&,
                                                    int, const std::optional<std::string>&) {
  RewardVideoAgent* agent = agent_.Get();
  if (!agent) return;
  // Cleared before the verdict is looked at, so an unverified view ends the request too, and
  // before the callbacks that ADFinish runs.
  agent->ading = false;
  // The platform tells us the view did not earn the reward: nothing is paid.
  if (!verified) {
    Engine::Log::Warning("激励视频奖励未通过校验");
    return;
  }
  agent->ADFinish();
}

void RewardVideoInteractionListener::OnAdClicked(Engine::RewardedVideoAd&) { Engine::Log::Info("激励视频 点击"); }

}  // namespace Script::Ads
