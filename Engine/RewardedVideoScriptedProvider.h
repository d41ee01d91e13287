// RewardedVideoScriptedProvider: the rewarded-video platform of the tests. By default nothing
// happens by itself but the initialisation (ready at the next frame): the test makes each event
// happen on the ad whose load or show was asked last, then steps a frame to deliver it:
//   provider.FailLoad(40001, "no fill");  runner.Step();
//   provider.FinishLoad();                runner.Step();   // the game asks to show it
//   provider.Shown(); provider.RewardVerified(true); provider.Closed();  runner.Step();
// Or it sets an automatic script, played out from the next frame on as loads and shows come.
// It remembers what the game asked of it (settings, requests, counts).
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/RewardedVideoService.h"

namespace Engine {

class Game;

class RewardedVideoScriptedProvider final : public RewardedVideoService {
 public:
  enum class Auto {
    Off,                 // the test makes every event happen
    Reward,              // loads succeed (loaded, cached); a show: shown, reward verified, complete, closed
    UnverifiedReward,    // loads succeed; a show: shown, reward not verified, complete, closed
    CloseWithoutReward,  // loads succeed; a show: shown, skipped, closed
    VideoError,          // loads succeed; a show fails with a video error
    LoadError,           // every load fails (offline)
  };

  explicit RewardedVideoScriptedProvider(Game& game);

  Auto autoScript = Auto::Off;
  // The next this many loads fail whatever the script, with this code and message.
  int failNextLoads = 0;
  int loadErrorCode = 40000;
  std::optional<std::string> loadErrorMessage = std::string("no ad available");
  // Holds the initialisation until CompleteInitialisation().
  bool holdInitialisation = false;

  void Init(const RewardedVideoConfig& config, std::shared_ptr<const RewardedVideoPrivacy> privacy,
            std::function<void()> onInitialised) override;
  bool IsInitialised() const override { return initialised_; }
  void RequestPermissionIfNecessary() override { ++permissionRequests; }
  std::shared_ptr<RewardedVideoAd> CreateRewardedVideoAd(const RewardedVideoRequest& request) override;

  // A held initialisation completes at the next frame.
  void CompleteInitialisation();

  // Events of the ad whose load was asked last; false when there is none.
  bool FailLoad(int code, std::optional<std::string> message = std::nullopt);
  bool FinishLoad();  // loaded, then cached
  // Events of the ad whose show was asked last; false when there is none.
  bool Shown();
  bool VideoError();
  bool RewardVerified(bool verified = true);
  bool Closed();
  bool Complete();
  bool Skipped();
  bool Clicked();

  // What the game asked.
  int initCalls = 0;
  int permissionRequests = 0;
  int loadCalls = 0;
  int showCalls = 0;
  RewardedVideoConfig config;
  std::shared_ptr<const RewardedVideoPrivacy> privacy;
  std::vector<RewardedVideoRequest> requests;  // every ad created, in order
  const std::shared_ptr<RewardedVideoAd>& Loading() const { return loading_; }
  const std::shared_ptr<RewardedVideoAd>& Showing() const { return showing_; }

 protected:
  void LoadAd(const std::shared_ptr<RewardedVideoAd>& ad) override;
  void ShowAd(const std::shared_ptr<RewardedVideoAd>& ad) override;

 private:
  void Initialised();

  Game& game_;
  bool initialised_ = false;
  std::function<void()> onInitialised_;
  uint64_t nextId_ = 1;
  std::shared_ptr<RewardedVideoAd> loading_;
  std::shared_ptr<RewardedVideoAd> showing_;
};

}  // namespace Engine
