// UpgradeMp4: starts its video player; bound in the scene to a control or an animation event.
#pragma once
#include "Engine/Component.h"
#include "Engine/Media.h"

namespace Script {

class UpgradeMp4 : public Engine::Component {
 public:
  Engine::Ref<Engine::VideoPlayer> videoPlayer;
  void Play() {
    if (videoPlayer) videoPlayer->Play();
  }
};

}  // namespace Script
