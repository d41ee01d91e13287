/*
 * Passes commands from the game to the ad provider, and the provider's reports back to the
 * listeners through the game's queue. Load and Show hand the ad itself to the service; each Report
 * function wraps one listener call in PostLoad or PostInteraction, which check at delivery that
 * the ad is unreleased and has a listener. The ad must be owned by a shared_ptr, since these paths
 * call shared_from_this.
 */
#include "Engine/RewardedVideoAd.h"

#include <utility>

#include "Engine/Game.h"

namespace Engine {

RewardedVideoAd::RewardedVideoAd(Game& game, RewardedVideoService& service, uint64_t id, RewardedVideoRequest request)
    : game_(game), service_(service), id_(id), request_(std::move(request)) {}

void RewardedVideoAd::Load(std::shared_ptr<RewardedVideoLoadListener> listener) {
  if (released_) return;
  loadListener_ = std::move(listener);
  service_.LoadAd(shared_from_this());
}

void RewardedVideoAd::SetInteractionListener(std::shared_ptr<RewardedVideoInteractionListener> listener) {
  interactionListener_ = std::move(listener);
}

void RewardedVideoAd::Show() {
  if (released_) return;
  // Set before the provider has accepted; a refusal comes back as a video error, whose delivery
  // clears it.
  showing_ = true;
  service_.ShowAd(shared_from_this());
}

void RewardedVideoAd::Release() {
  if (released_) return;
  // Set before the service is called, so a nested Release returns at once and events already
  // queued are dropped when their turn comes.
  released_ = true;
  showing_ = false;
  service_.ReleaseAd(*this);
  loadListener_.reset();
  interactionListener_.reset();
}

// The listener is read when the event is delivered, so one set after the report still hears it;
// the ad is kept alive by the queued event.
template <class F>
void RewardedVideoAd::PostLoad(F event) {
  game_.Post([self = shared_from_this(), event = std::move(event)] {
    if (self->released_ || !self->loadListener_) return;
    // The local copy keeps the listener alive through its own call, even if the handler releases
    // the ad or sets another listener.
    auto listener = self->loadListener_;
    event(*self, *listener);
  });
}

template <class F>
void RewardedVideoAd::PostInteraction(F event) {
  game_.Post([self = shared_from_this(), event = std::move(event)] {
    if (self->released_ || !self->interactionListener_) return;
    auto listener = self->interactionListener_;
    event(*self, *listener);
  });
}

void RewardedVideoAd::ReportLoadError(int code, std::optional<std::string> message) {
  PostLoad([code, message = std::move(message)](RewardedVideoAd&, RewardedVideoLoadListener& l) {
    l.OnError(code, message);
  });
}

void RewardedVideoAd::ReportLoaded() {
  PostLoad([](RewardedVideoAd& ad, RewardedVideoLoadListener& l) {
    // The ad counts as loaded from delivery, not from the report, and the flag is already set when
    // the listener is called. Without a load listener the event is dropped and the flag stays as
    // it was.
    ad.loaded_ = true;
    l.OnRewardVideoAdLoad(ad);
  });
}

void RewardedVideoAd::ReportCached() {
  PostLoad([](RewardedVideoAd& ad, RewardedVideoLoadListener& l) { l.OnRewardVideoCached(ad); });
}

void RewardedVideoAd::ReportShown() {
  PostInteraction([](RewardedVideoAd& ad, RewardedVideoInteractionListener& l) { l.OnAdShow(ad); });
}

void RewardedVideoAd::ReportVideoError() {
  PostInteraction([](RewardedVideoAd& ad, RewardedVideoInteractionListener& l) {
    ad.showing_ = false;
    l.OnVideoError(ad);
  });
}

void RewardedVideoAd::ReportRewardVerified(bool verified, int amount, std::string name, int code,
                                           std::optional<std::string> message) {
  // The values are captured by copy because the event runs after this call has returned.
  PostInteraction([=, name = std::move(name), message = std::move(message)](RewardedVideoAd& ad,
                                                                            RewardedVideoInteractionListener& l) {
    l.OnRewardVerify(ad, verified, amount, name, code, message);
  });
}

void RewardedVideoAd::ReportClosed() {
  PostInteraction([](RewardedVideoAd& ad, RewardedVideoInteractionListener& l) {
    // Cleared before the listener runs, so IsShowing answers false inside OnAdClose. Completion
    // and skipping leave the flag alone.
    ad.showing_ = false;
    l.OnAdClose(ad);
  });
}

void RewardedVideoAd::ReportComplete() {
  PostInteraction([](RewardedVideoAd& ad, RewardedVideoInteractionListener& l) { l.OnVideoComplete(ad); });
}

void RewardedVideoAd::ReportSkipped() {
  PostInteraction([](RewardedVideoAd& ad, RewardedVideoInteractionListener& l) { l.OnSkippedVideo(ad); });
}

void RewardedVideoAd::ReportClicked() {
  PostInteraction([](RewardedVideoAd& ad, RewardedVideoInteractionListener& l) { l.OnAdClicked(ad); });
}

}  // namespace Engine
