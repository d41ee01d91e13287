// TipUI: a short-lived hint over the board. It fades in, stays, fades out and hides its panel by
// itself, without any input from the player.
#pragma once
#include <string>

#include "Engine/Component.h"
#include "Engine/Widgets.h"

namespace Script {

class TipUI : public Engine::Component {
 public:
  Engine::Ref<Engine::SceneObject> hintPanel;
  Engine::Ref<Engine::TextLabel> hintText;
  Engine::Ref<Engine::OpacityGroup> opacityGroup;
  float displayTime = 1;      // from the start of the hint to the start of its fade-out
  float fadeDuration = 0.3f;  // length of the fade-in and of the fade-out

  void ShowHint(const std::string& message);

  void OnCreate() override;

 private:
  // A second hint does not stop the first one's sequences: both run on their own schedules.
  Engine::Sequence FadeIn();
  Engine::Sequence FadeOut();
  Engine::Sequence HideAfterDelay();
  void SetOpacity(float alpha);
};

}  // namespace Script
