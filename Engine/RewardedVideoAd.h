// RewardedVideoAd: one rewarded-video ad of a provider: its request, whether its material is
// loaded, and the listeners its events go to. The provider reports events through the Report
// functions; each is queued on the game (Game::Post) and delivered at step 1 of the next frame,
// unless the ad was released meanwhile.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Engine/RewardedVideoService.h"

namespace Engine {

class Game;

class RewardedVideoAd : public std::enable_shared_from_this<RewardedVideoAd> {
 public:
  RewardedVideoAd(Game& game, RewardedVideoService& service, uint64_t id, RewardedVideoRequest request);

  uint64_t Id() const { return id_; }
  const RewardedVideoRequest& Request() const { return request_; }
  bool IsLoaded() const { return loaded_; }
  bool IsReleased() const { return released_; }
  bool IsShowing() const { return showing_; }

  // Starts loading; the listener hears how it went.
  void Load(std::shared_ptr<RewardedVideoLoadListener> listener);
  void SetInteractionListener(std::shared_ptr<RewardedVideoInteractionListener> listener);
  // Shows the loaded ad (a provider refuses one that is not loaded with a video error).
  void Show();
  // The ad is done with: nothing of it is reported any more.
  void Release();

  // For providers.
  void ReportLoadError(int code, std::optional<std::string> message);
  void ReportLoaded();
  void ReportCached();
  void ReportShown();
  void ReportVideoError();
  void ReportRewardVerified(bool verified, int amount, std::string name, int code = 0,
                            std::optional<std::string> message = std::nullopt);
  void ReportClosed();
  void ReportComplete();
  void ReportSkipped();
  void ReportClicked();

 private:
  template <class F>
  void PostLoad(F event);
  template <class F>
  void PostInteraction(F event);

  Game& game_;
  RewardedVideoService& service_;
  uint64_t id_;
  RewardedVideoRequest request_;
  std::shared_ptr<RewardedVideoLoadListener> loadListener_;
  std::shared_ptr<RewardedVideoInteractionListener> interactionListener_;
  bool loaded_ = false;
  bool released_ = false;
  bool showing_ = false;
};

}  // namespace Engine
