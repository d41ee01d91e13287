// RewardVideoAgent: drives the rewarded-video platform for ADMgr. It initialises the platform
// (once), asks it for a rewarded video of the portrait placement, retries a failed load up to
// five times, shows the video that loaded, and runs the callbacks of FinishAD when the platform
// verifies the reward. `ading` is true from a request until the video is shown, fails, pays, or
// the load is given up.
#pragma once
#include <memory>
#include <string>

#include "Engine/Callbacks.h"
#include "Engine/Component.h"
#include "Engine/RewardedVideoAd.h"

namespace Engine {
class RewardedVideoService;
}

namespace Script::Ads {

struct AdSettings;

class RewardVideoAgent : public Engine::Component {
 public:
  static constexpr int RewardAmount = 9;

  // The platform's placements, read from the settings when the agent is created (0 when they
  // could not be read). Every rewarded video asks for PORTRAIT_REWARD_ID.
  int PORTRAIT_BANNER_ID = 0;
  int LANDSCAPE_BANNER_ID = 0;
  int PORTRAIT_REWARD_ID = 0;
  int LANDSCAPE_REWARD_ID = 0;
  int PORTRAIT_SPLASH_ID = 0;
  int LANDSCAPE_SPLASH_ID = 0;
  int PORTRAIT_INTERSTITIAL_ID = 0;
  int LANDSCAPE_INTERSTITIAL_ID = 0;

  // Run, in registration order, when a reward is verified.
  Engine::CallbackList<> FinishAD;
  // Told of each verified reward, before FinishAD pays it: what watches the videos without
  // paying for them (the run's recording) listens here.
  Engine::CallbackList<> onRewardWatched;
  // Run when a request ends with no video to watch (no ad service or settings, every load
  // failed, the video could not be played), and at its first failed load already: the retries
  // take seconds, and the player is told at once.
  Engine::CallbackList<> VideoUnavailable;
  bool ading = false;
  long long mainThreadId = 0;  // the thread that created the agent, for diagnostics

  // Hands the media settings and the privacy controller to the platform; only the first call
  // that reaches a platform does anything.
  void Init();
  void RequestPermission();
  // Starts a request; returns at once (the platform answers in later frames).
  void LoadRewardVideoAd();
  void PlayRewardVideoAd();
  void ADFinish();
  void ShowText(const std::string& content);
  // The request ends with no video: `ading` goes false, then VideoUnavailable runs.
  void Unavailable();

  bool IsInitialised() const;
  int NowReLoad() const { return _nowReLoad; }
  const std::shared_ptr<Engine::RewardedVideoAd>& CurrentAd() const { return _rewardVideoAd; }

  void OnCreate() override;
  void OnDestroyed() override;

 private:
  friend class RewardVideoLoadListener;
  friend class RewardVideoInteractionListener;

  Engine::RewardedVideoService* Service() const;
  Engine::Sequence LoadTask();

  std::shared_ptr<const AdSettings> _settings;
  std::shared_ptr<Engine::RewardedVideoAd> _rewardVideoAd;
  Engine::SequenceHandle _loadTask;
  int _nowReLoad = 0;  // retries of the current request sequence
  bool _initStarted = false;
};

}  // namespace Script::Ads
