// RewardedVideoOverlay: the sponsored clip of the local rewarded-video provider: a full-screen
// panel above everything (in the persistent scene) with a moving picture, a countdown and a close
// button. While it is open the game gets no input (only the overlay takes the pointer) and its
// sounds are paused. At the end of the countdown the reward is earned; a moment later the clip
// closes by itself. Closed before that, it earns nothing.
#pragma once
#include <functional>
#include <vector>

#include "Engine/Component.h"
#include "Engine/Widgets.h"

namespace Engine {

class Game;

class RewardedVideoOverlay : public Component {
 public:
  static constexpr const char* ObjectName = "RewardedVideoOverlay";
  static constexpr const char* CloseButtonName = "RewardedVideoClose";

  float clipSeconds = 5;
  float lingerSeconds = 1;  // between the reward and the close
  std::function<void()> onRewarded;
  std::function<void(bool early)> onClosed;  // early: closed before the reward

  // Builds the overlay in the persistent scene, on top of everything drawn.
  static RewardedVideoOverlay* Open(Game& game, float clipSeconds);

  // The player's close (the close button): before the end of the countdown, no reward.
  void Close();
  bool Rewarded() const { return rewarded_; }
  // Whole seconds left on the countdown, as shown.
  int SecondsLeft() const;

  void OnCreate() override;
  void OnUpdate(float deltaTime) override;
  void OnDestroyed() override;

 private:
  void Finish(bool early);
  void Refresh();

  Ref<TextLabel> countdown_;
  Ref<ProgressBar> progress_;
  Ref<Image> screen_;
  std::vector<Ref<SceneObject>> bars_;
  float elapsed_ = 0;
  bool rewarded_ = false;
  bool closed_ = false;
};

}  // namespace Engine
