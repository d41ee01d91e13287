/*
 * Plays the part of an ad provider with timers and an overlay of its own, without any network
 * call. Init and LoadAd schedule their outcome through After, and Pump runs what is due, queueing
 * itself again while timers remain. ShowAd opens the overlay and turns its callbacks into reports
 * on the ad.
 */
#include "Engine/RewardedVideoLocalProvider.h"

#include <utility>

#include "Engine/Game.h"
#include "Engine/RewardedVideoAd.h"
#include "Engine/RewardedVideoOverlay.h"

namespace Engine {

RewardedVideoLocalProvider::RewardedVideoLocalProvider(Game& game) : game_(game) {}

void RewardedVideoLocalProvider::After(double seconds, std::function<void()> fn) {
  timers_.push_back({game_.Time() + seconds, std::move(fn)});
  // pumping_ keeps at most one Pump queued, however many timers are added. The queued call holds a
  // plain this, so the provider must still exist when it runs.
  if (!pumping_) {
    pumping_ = true;
    game_.Post([this] { Pump(); });
  }
}

void RewardedVideoLocalProvider::Pump() {
  pumping_ = false;
  std::vector<Timer> due;
  for (auto it = timers_.begin(); it != timers_.end();) {
    if (it->due <= game_.Time() + 1e-9) {
      due.push_back(std::move(*it));
      it = timers_.erase(it);
    } else {
      ++it;
    }
  }
  if (!timers_.empty()) {
    pumping_ = true;
    game_.Post([this] { Pump(); });
  }
  // Callbacks run last, from a separate list, because they may call After and so add to timers_,
  // which would upset the loop above.
  for (auto& t : due) t.fn();
}

void RewardedVideoLocalProvider::Init(const RewardedVideoConfig&, std::shared_ptr<const RewardedVideoPrivacy>,
                                      std::function<void()> onInitialised) {
  // Nothing of the settings is kept: this platform has no account to show them to.
  if (initStarted_) return;
  initStarted_ = true;
  After(initSeconds, [this, done = std::move(onInitialised)] {
    initialised_ = true;
    if (done) done();
  });
}

std::shared_ptr<RewardedVideoAd> RewardedVideoLocalProvider::CreateRewardedVideoAd(
    const RewardedVideoRequest& request) {
  return std::make_shared<RewardedVideoAd>(game_, *this, nextId_++, request);
}

void RewardedVideoLocalProvider::LoadAd(const std::shared_ptr<RewardedVideoAd>& ad) {
  std::weak_ptr<RewardedVideoAd> weak = ad;
  After(loadSeconds, [this, weak] {
    auto ad = weak.lock();
    // The timer holds only a weak pointer, so an ad dropped or released during the wait gets no
    // result.
    if (!ad || ad->IsReleased()) return;
    // The switches are read when the timer fires, not when loading starts. Being offline comes
    // first and uses up none of failNextLoads.
    if (offline) {
      ad->ReportLoadError(OfflineErrorCode, "network unavailable");
    } else if (failNextLoads > 0) {
      --failNextLoads;
      ad->ReportLoadError(NoFillErrorCode, "no ad available");
    } else {
      ad->ReportLoaded();
      ad->ReportCached();
    }
  });
}

void RewardedVideoLocalProvider::ShowAd(const std::shared_ptr<RewardedVideoAd>& ad) {
  if (!ad->IsLoaded() || overlay_ || failNextShow) {
    failNextShow = false;
    ad->ReportVideoError();
    return;
  }
  showing_ = ad;
  RewardedVideoOverlay* overlay = RewardedVideoOverlay::Open(game_, clipSeconds);
  overlay_ = overlay;
  std::weak_ptr<RewardedVideoAd> weak = ad;
  overlay->onRewarded = [weak] {
    if (auto ad = weak.lock()) {
      const RewardedVideoRequest& r = ad->Request();
      ad->ReportRewardVerified(true, r.rewardAmount, r.rewardName);
      ad->ReportComplete();
    }
  };
  overlay->onClosed = [weak](bool early) {
    if (auto ad = weak.lock()) {
      // An early close reports skipped and then closed; otherwise only closed is reported here,
      // the reward and completion having their own callback.
      if (early) ad->ReportSkipped();
      ad->ReportClosed();
    }
  };
  ad->ReportShown();
}

void RewardedVideoLocalProvider::ReleaseAd(RewardedVideoAd& ad) {
  // A released ad's clip goes away without a word.
  auto showing = showing_.lock();
  if (showing.get() != &ad) return;
  showing_.reset();
  if (auto* overlay = overlay_.Get()) {
    // Both callbacks are emptied before Close, so closing the overlay cannot report a skip or a
    // close for this ad.
    overlay->onRewarded = nullptr;
    overlay->onClosed = nullptr;
    overlay->Close();
  }
}

}  // namespace Engine
