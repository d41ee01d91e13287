/*
 * Plays an advertising platform whose events are decided by a script or by direct calls. LoadAd
 * and ShowAd count the request and remember the ad in loading_ or showing_, then either report the
 * scripted events on it or leave it waiting. The manual event methods report on those same
 * remembered ads, so a load or show has to be asked before they have anything to act on. Neither
 * reference is cleared afterwards, so several events can follow on one ad.
 */
#include "Engine/RewardedVideoScriptedProvider.h"

#include <utility>

#include "Engine/Game.h"
#include "Engine/RewardedVideoAd.h"

namespace Engine {

RewardedVideoScriptedProvider::RewardedVideoScriptedProvider(Game& game) : game_(game) {}

void RewardedVideoScriptedProvider::Init(const RewardedVideoConfig& c, std::shared_ptr<const RewardedVideoPrivacy> p,
                                         std::function<void()> onInitialised) {
  ++initCalls;
  config = c;
  privacy = std::move(p);
  onInitialised_ = std::move(onInitialised);
  // Posted rather than called, so the callback does not run inside Init. With holdInitialisation
  // set, nothing happens until CompleteInitialisation.
  if (!holdInitialisation) game_.Post([this] { Initialised(); });
}

void RewardedVideoScriptedProvider::CompleteInitialisation() {
  holdInitialisation = false;
  game_.Post([this] { Initialised(); });
}

void RewardedVideoScriptedProvider::Initialised() {
  // Init and CompleteInitialisation can each post this; the second arrival stops here, so the
  // callback is not run twice.
  if (initialised_) return;
  // Set before the callback, which therefore already sees IsInitialised() as true.
  initialised_ = true;
  if (auto done = std::move(onInitialised_)) done();
}

std::shared_ptr<RewardedVideoAd> RewardedVideoScriptedProvider::CreateRewardedVideoAd(
    const RewardedVideoRequest& request) {
  requests.push_back(request);
  return std::make_shared<RewardedVideoAd>(game_, *this, nextId_++, request);
}

void RewardedVideoScriptedProvider::LoadAd(const std::shared_ptr<RewardedVideoAd>& ad) {
  ++loadCalls;
  loading_ = ad;
  // Injected failures come before the script: with failNextLoads at 2 and Auto::Reward, two loads
  // fail and the third succeeds.
  if (failNextLoads > 0) {
    --failNextLoads;
    ad->ReportLoadError(loadErrorCode, loadErrorMessage);
    return;
  }
  switch (autoScript) {
    case Auto::Off:
      return;
    case Auto::LoadError:
      ad->ReportLoadError(loadErrorCode, loadErrorMessage);
      return;
    // Every remaining script loads successfully, VideoError included, since that one fails at the
    // show.
    default:
      ad->ReportLoaded();
      ad->ReportCached();
      return;
  }
}

void RewardedVideoScriptedProvider::ShowAd(const std::shared_ptr<RewardedVideoAd>& ad) {
  ++showCalls;
  showing_ = ad;
  if (autoScript == Auto::Off) return;
  // Under any automatic script, showing an ad that is not loaded ends in a video error instead of
  // the scripted events.
  if (autoScript == Auto::VideoError || !ad->IsLoaded()) {
    ad->ReportVideoError();
    return;
  }
  ad->ReportShown();
  const RewardedVideoRequest& r = ad->Request();
  if (autoScript == Auto::Reward || autoScript == Auto::UnverifiedReward) {
    // An unverified reward carries the same amount and name from the request; only the flag
    // differs.
    ad->ReportRewardVerified(autoScript == Auto::Reward, r.rewardAmount, r.rewardName);
    ad->ReportComplete();
  } else {
    ad->ReportSkipped();
  }
  ad->ReportClosed();
}

bool RewardedVideoScriptedProvider::FailLoad(int code, std::optional<std::string> message) {
  // The answer says whether there was an ad to report on, not whether its listener has heard of it
  // yet. The same holds for the event methods below, and none of them checks the order of events.
  if (!loading_) return false;
  loading_->ReportLoadError(code, std::move(message));
  return true;
}

bool RewardedVideoScriptedProvider::FinishLoad() {
  if (!loading_) return false;
  loading_->ReportLoaded();
  loading_->ReportCached();
  return true;
}

bool RewardedVideoScriptedProvider::Shown() {
  if (!showing_) return false;
  showing_->ReportShown();
  return true;
}

bool RewardedVideoScriptedProvider::VideoError() {
  if (!showing_) return false;
  showing_->ReportVideoError();
  return true;
}

bool RewardedVideoScriptedProvider::RewardVerified(bool verified) {
  if (!showing_) return false;
  const RewardedVideoRequest& r = showing_->Request();
  showing_->ReportRewardVerified(verified, r.rewardAmount, r.rewardName);
  return true;
}

bool RewardedVideoScriptedProvider::Closed() {
  if (!showing_) return false;
  showing_->ReportClosed();
  return true;
}

bool RewardedVideoScriptedProvider::Complete() {
  if (!showing_) return false;
  showing_->ReportComplete();
  return true;
}

bool RewardedVideoScriptedProvider::Skipped() {
  if (!showing_) return false;
  showing_->ReportSkipped();
  return true;
}

bool RewardedVideoScriptedProvider::Clicked() {
  if (!showing_) return false;
  showing_->ReportClicked();
  return true;
}

}  // namespace Engine
