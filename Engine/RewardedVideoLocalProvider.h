// RewardedVideoLocalProvider: the desktop's own rewarded-video platform; nothing leaves the
// machine. It is ready a moment after initialisation, a load is ready after a short delay, and a
// show puts the sponsored clip over the game (RewardedVideoOverlay): shown at once, the reward
// verified at the end of its countdown, closed a moment later; closed early by the player, it is
// skipped and pays nothing. Offline, every load fails; single failures can be injected too.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "Engine/Ref.h"
#include "Engine/RewardedVideoService.h"

namespace Engine {

class Game;
class RewardedVideoOverlay;

class RewardedVideoLocalProvider final : public RewardedVideoService {
 public:
  static constexpr int OfflineErrorCode = 1001;
  static constexpr int NoFillErrorCode = 1002;
  static constexpr int NotLoadedErrorCode = 1003;

  explicit RewardedVideoLocalProvider(Game& game);

  double initSeconds = 0.1;
  double loadSeconds = 0.5;
  float clipSeconds = 5;
  bool offline = false;       // every load fails
  int failNextLoads = 0;      // the next loads fail, as if no ad were available
  bool failNextShow = false;  // the next show fails with a video error

  void Init(const RewardedVideoConfig& config, std::shared_ptr<const RewardedVideoPrivacy> privacy,
            std::function<void()> onInitialised) override;
  bool IsInitialised() const override { return initialised_; }
  void RequestPermissionIfNecessary() override {}  // a desktop asks for nothing
  std::shared_ptr<RewardedVideoAd> CreateRewardedVideoAd(const RewardedVideoRequest& request) override;

  // The clip on screen, or null.
  RewardedVideoOverlay* Overlay() const { return overlay_.Get(); }

 protected:
  void LoadAd(const std::shared_ptr<RewardedVideoAd>& ad) override;
  void ShowAd(const std::shared_ptr<RewardedVideoAd>& ad) override;
  void ReleaseAd(RewardedVideoAd& ad) override;

 private:
  // Runs fn at step 1 of the first frame that is `seconds` of game time from now.
  void After(double seconds, std::function<void()> fn);
  void Pump();

  struct Timer {
    double due;
    std::function<void()> fn;
  };
  Game& game_;
  bool initialised_ = false;
  bool initStarted_ = false;
  uint64_t nextId_ = 1;
  std::vector<Timer> timers_;
  bool pumping_ = false;
  Ref<RewardedVideoOverlay> overlay_;
  std::weak_ptr<RewardedVideoAd> showing_;
};

}  // namespace Engine
