// VideoUnavailableNote: says over a video button that no video can be watched now (no network,
// no ad settings, every load failed), for a few seconds; pressed again, the note starts anew.
// It lies over the button as a child of it, so it goes with the button's panel.
#pragma once
#include "Engine/Component.h"

namespace Engine {
class SceneObject;
}

namespace Script::Ads {

class VideoUnavailableNote : public Engine::Component {
 public:
  static constexpr const char* ObjectName = "VideoUnavailable";
  static constexpr const char* Text = "视频暂时不可用";
  static constexpr float ShownSeconds = 2.5f;

  // Shows the note over the button (its first child of that name, made the first time).
  static VideoUnavailableNote* Show(Engine::SceneObject& button);

  float left = ShownSeconds;  // seconds until it goes

  void OnUpdate(float deltaTime) override;
};

}  // namespace Script::Ads
