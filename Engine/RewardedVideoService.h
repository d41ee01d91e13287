// RewardedVideoService: the advertising platform as the game sees it: initialise it with the
// media settings and a privacy controller, ask whether it is initialised, let it request its
// device permissions, create a rewarded-video ad for a placement, load it and show it. Every
// event (load error, loaded, cached; shown, video error, reward verified, closed, complete,
// skipped, clicked) reaches its listener on the game thread, at step 1 of a frame (Game::Post),
// never inside the call that caused it. An ad that was released reports nothing more.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Engine {

class RewardedVideoAd;

// The game's media settings for the platform. They come from the game's settings file; the key
// is a secret: never log, show or store any of these.
struct RewardedVideoConfig {
  int64_t mediaId = 0;
  std::string mediaName;
  std::string mediaKey;
  std::string mediaVersion;
  std::string channel;
  std::string clientId;
  bool debug = false;
  bool shakeEnabled = false;  // shaking the phone may open the ad
};

struct GeoLocation {
  double latitude = 0;
  double longitude = 0;
};

// What the platform may collect about the device: asked by the platform, answered by the game.
class RewardedVideoPrivacy {
 public:
  virtual ~RewardedVideoPrivacy() = default;
  virtual bool CanUseLocation() const = 0;
  virtual bool CanUsePhoneState() const = 0;
  virtual bool CanUseWifiState() const = 0;
  virtual bool CanWriteExternalStorage() const = 0;
  virtual bool CanUseAndroidId() const = 0;
  virtual bool CanReadAppList() const = 0;
  virtual std::optional<GeoLocation> Location() const = 0;
  virtual std::string Imei() const = 0;
  virtual std::optional<std::string> Oaid() const = 0;
  virtual std::optional<std::string> CustomUserData() const = 0;
};

struct RewardedVideoRequest {
  int placementId = 0;
  std::string rewardName;
  int rewardAmount = 0;
  std::string userId;  // empty: none
  std::string extra;   // empty: none
};

class RewardedVideoLoadListener {
 public:
  virtual ~RewardedVideoLoadListener() = default;
  // message: none when the platform gave no text.
  virtual void OnError(int code, const std::optional<std::string>& message) = 0;
  virtual void OnRewardVideoAdLoad(RewardedVideoAd& ad) = 0;
  virtual void OnRewardVideoCached(RewardedVideoAd& ad) = 0;
};

class RewardedVideoInteractionListener {
 public:
  virtual ~RewardedVideoInteractionListener() = default;
  virtual void OnAdShow(RewardedVideoAd& ad) = 0;
  virtual void OnVideoError(RewardedVideoAd& ad) = 0;
  virtual void OnRewardVerify(RewardedVideoAd& ad, bool verified, int amount, const std::string& name, int code,
                              const std::optional<std::string>& message) = 0;
  virtual void OnAdClose(RewardedVideoAd& ad) = 0;
  virtual void OnVideoComplete(RewardedVideoAd& ad) = 0;
  virtual void OnSkippedVideo(RewardedVideoAd& ad) = 0;
  virtual void OnAdClicked(RewardedVideoAd& ad) = 0;
};

class RewardedVideoService {
 public:
  virtual ~RewardedVideoService() = default;

  // onInitialised runs on the game thread once the platform is ready.
  virtual void Init(const RewardedVideoConfig& config, std::shared_ptr<const RewardedVideoPrivacy> privacy,
                    std::function<void()> onInitialised) = 0;
  virtual bool IsInitialised() const = 0;
  // Asks the player for the device permissions the platform needs, if not yet granted.
  virtual void RequestPermissionIfNecessary() = 0;
  virtual std::shared_ptr<RewardedVideoAd> CreateRewardedVideoAd(const RewardedVideoRequest& request) = 0;

 protected:
  friend class RewardedVideoAd;
  // What an ad asks of its provider; the ad has checked that it is not released.
  virtual void LoadAd(const std::shared_ptr<RewardedVideoAd>& ad) = 0;
  virtual void ShowAd(const std::shared_ptr<RewardedVideoAd>& ad) = 0;
  virtual void ReleaseAd(RewardedVideoAd& /*ad*/) {}
};

}  // namespace Engine
