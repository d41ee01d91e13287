/*
 * Places the upgrade clip's object over the fighter and later hands its player component to the
 * fight's player.
 */
#include "Assets/Scenes/Fight/UpgradeVideo.h"

#include "Assets/Scenes/Fight/FightParts.h"
#include "Assets/Script/Fight/Player.h"

namespace Scenes::Fight {

UpgradeVideo BuildUpgradeVideo(FightBuild& b) {
  Engine::SceneObject* object = b.canvas->CreateChild("UpgradeVideo");
  object->localPosition = {270 + kFighterX * kUnit, 330 - 0.7f * kUnit, 0};
  object->size = {180, 180};
  auto* video = object->AddComponent<Engine::VideoPlayer>();
  video->clip = b.assets.GetClip("Video/upgrade.gif");

  // Deferred: BuildFight makes the managers after this clip, so the pointer is set in RunLinks.
  b.Link([video](const FightParts& p) { p.managers.player->upgradeVideo = video; });
  return {video};
}

}  // namespace Scenes::Fight
