// The upgrade effect that plays over the fighter.
#pragma once
#include "Assets/Scenes/Fight/FightBuild.h"
#include "Engine/Media.h"

namespace Scenes::Fight {

struct UpgradeVideo {
  Engine::VideoPlayer* videoPlayer = nullptr;
};

UpgradeVideo BuildUpgradeVideo(FightBuild& b);

}  // namespace Scenes::Fight
