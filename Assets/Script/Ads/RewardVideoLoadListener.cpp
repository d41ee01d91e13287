/*
 * Carries a load's outcome back to the agent: success goes straight to playing, failure to another
 * request or to giving up.
 */
#include "Assets/Script/Ads/RewardVideoLoadListener.h"

#include "Assets/Script/Ads/RewardVideoAgent.h"
#include "Engine/Log.h"

namespace Script::Ads {

void RewardVideoLoadListener::OnError(int code, const std::optional<std::string>& message) {
  Engine::Log::Error("加载激励视频错误! 错误 code: " + std::to_string(code) + " message: " + message.value_or("NULL"));
  RewardVideoAgent* agent = agent_.Get();
  if (!agent) return;
  // The count is 0 to 4 at the first five failures, which each retry; the sixth finds 5, resets it
  // and gives up.
  if (agent->_nowReLoad < ReLoadCount) {
    // Invoked directly, since Unavailable would also clear `ading` while the retries go on.
    if (agent->_nowReLoad == 0) agent->VideoUnavailable.Invoke();
    ++agent->_nowReLoad;
    agent->LoadRewardVideoAd();
  } else {
    agent->_nowReLoad = 0;
    agent->Unavailable();
  }
}

void RewardVideoLoadListener::OnRewardVideoAdLoad(Engine::RewardedVideoAd&) {
  RewardVideoAgent* agent = agent_.Get();
  if (!agent) return;
  agent->_nowReLoad = 0;
  agent->PlayRewardVideoAd();
}

void RewardVideoLoadListener::OnRewardVideoCached(Engine::RewardedVideoAd&) {
  RewardVideoAgent* agent = agent_.Get();
  if (!agent) return;
  std::string text = "激励视频素材已缓存 (主线程 " + std::to_string(agent->mainThreadId) + ")";
  agent->ShowText(text);
  Engine::Log::Debug(text);
}

}  // namespace Script::Ads
