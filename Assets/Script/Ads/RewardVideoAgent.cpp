/*
 * One request for a video travels from LoadRewardVideoAd through the LoadTask sequence to the
 * platform, whose load listener calls back into PlayRewardVideoAd; the interaction listener then
 * leads it to ADFinish or Unavailable. The settings read in OnCreate gate the whole path: without
 * them Init does nothing and LoadTask gives up. The listeners share `ading` and the retry count
 * with this class, and _rewardVideoAd holds at most one ad, the latest one created.
 */
#include "Assets/Script/Ads/RewardVideoAgent.h"

#include <functional>
#include <thread>

#include "Assets/Script/Ads/ADPrivacyController.h"
#include "Assets/Script/Ads/AdSettings.h"
#include "Assets/Script/Ads/RewardVideoInteractionListener.h"
#include "Assets/Script/Ads/RewardVideoLoadListener.h"
#include "Assets/Script/Records/RunRecords.h"
#include "Engine/Game.h"
#include "Engine/Log.h"
#include "Engine/RewardedVideoService.h"

namespace Script::Ads {

void RewardVideoAgent::OnCreate() {
  // Standard C++ gives a thread id no number of its own, so its hash stands in; it may differ from
  // the number a debugger shows.
  mainThreadId = static_cast<long long>(std::hash<std::thread::id>{}(std::this_thread::get_id()));
  try {
    _settings = GetGame().Assets().LoadSettings<AdSettings>(AdSettings::Name);
    if (!_settings) Engine::Log::Error("no ad settings (Assets/Settings/ads.json): rewarded videos pay nothing");
  } catch (const Engine::RecordError& e) {
    // The settings' own messages name the field, never its value.
    Engine::Log::Error(std::string("ad settings refused: ") + e.what() + "; rewarded videos pay nothing");
  }
  // A missing file and a refused one both arrive here with _settings null, and the placement ids
  // then keep their 0.
  if (!_settings) return;
  PORTRAIT_BANNER_ID = _settings->portraitBannerId;
  LANDSCAPE_BANNER_ID = _settings->landscapeBannerId;
  PORTRAIT_REWARD_ID = _settings->portraitRewardId;
  LANDSCAPE_REWARD_ID = _settings->landscapeRewardId;
  PORTRAIT_SPLASH_ID = _settings->portraitSplashId;
  LANDSCAPE_SPLASH_ID = _settings->landscapeSplashId;
  PORTRAIT_INTERSTITIAL_ID = _settings->portraitInterstitialId;
  LANDSCAPE_INTERSTITIAL_ID = _settings->landscapeInterstitialId;
}

void RewardVideoAgent::OnDestroyed() {
  if (_rewardVideoAd) _rewardVideoAd->Release();
  _rewardVideoAd.reset();
  ading = false;
}

Engine::RewardedVideoService* RewardVideoAgent::Service() const { return GetGame().RewardedVideo(); }

bool RewardVideoAgent::IsInitialised() const {
  auto* service = Service();
  return service && service->IsInitialised();
}

void RewardVideoAgent::Init() {
  // Asked again while the platform is still starting (a second request, the request's own
  // check), it would be started twice.
  if (_initStarted) return;
  auto* service = Service();
  if (!service || !_settings) return;
  // Set only once a service and settings are there, so that a call made too early does not use up
  // the single start.
  _initStarted = true;
  // The settings are shared and const, so the two switches are set on a copy.
  Engine::RewardedVideoConfig config = _settings->media;
  config.debug = true;
  config.shakeEnabled = true;
  service->Init(config, std::make_shared<ADPrivacyController>(), [] { Engine::Log::Info("初始化完毕"); });
}

void RewardVideoAgent::RequestPermission() {
  if (auto* service = Service()) service->RequestPermissionIfNecessary();
}

void RewardVideoAgent::LoadRewardVideoAd() {
  // Set here, not when the task gets going: a caller checks Ading right after asking.
  ading = true;
  // A sequence still waiting for the platform is dropped, or both would create an ad when it
  // becomes ready.
  StopSequence(_loadTask);
  _loadTask = StartSequence(LoadTask());
}

Engine::Sequence RewardVideoAgent::LoadTask() {
  if (!Service() || !_settings) {
    Engine::Log::Error("激励视频无法请求: 没有可用的广告服务");
    Unavailable();
    co_return;
  }
  if (!Service()->IsInitialised()) {
    Init();
    co_await Engine::WaitUntil{[this] { return IsInitialised(); }};
  }
  // A retry or a later request finds the previous ad here; it is released before its pointer is
  // replaced.
  if (_rewardVideoAd) _rewardVideoAd->Release();
  _rewardVideoAd.reset();
  Engine::RewardedVideoRequest request;
  request.placementId = PORTRAIT_REWARD_ID;
  request.rewardName = _settings->rewardName;
  request.rewardAmount = RewardAmount;
  _rewardVideoAd = Service()->CreateRewardedVideoAd(request);
  if (_rewardVideoAd) _rewardVideoAd->Load(std::make_shared<RewardVideoLoadListener>(this));
}

void RewardVideoAgent::PlayRewardVideoAd() {
  // Both refusals end the request: left set, `ading` would refuse every later video.
  if (!IsInitialised()) {
    Engine::Log::Error("激励视频无法播放: 广告服务尚未初始化");
    Unavailable();
    return;
  }
  if (!_rewardVideoAd || !_rewardVideoAd->IsLoaded()) {
    Engine::Log::Error("激励视频未加载，无法播放");
    Unavailable();
    return;
  }
  // Attached before Show, so the listener is in place when the platform reports that the video is
  // on screen.
  _rewardVideoAd->SetInteractionListener(std::make_shared<RewardVideoInteractionListener>(this));
  _rewardVideoAd->Show();
}

// Expects a reward already verified and checks nothing itself. The count goes up first, so
// callbacks of either list that read the records find this video included.
void RewardVideoAgent::ADFinish() {
  Records::RunRecords::Of(GetGame()).CountVideoWatched();
  onRewardWatched.Invoke();
  FinishAD.Invoke();
}

void RewardVideoAgent::ShowText(const std::string& /*content*/) {}

// `ading` is cleared before the callbacks run, so that one that checks it finds the request
// already over.
void RewardVideoAgent::Unavailable() {
  ading = false;
  VideoUnavailable.Invoke();
}

}  // namespace Script::Ads
