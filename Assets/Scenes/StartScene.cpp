// Scene 0: the rewarded-video manager and its agent, kept across every scene; it goes on to scene 1.
#include "Assets/Scenes/Scenes.h"
#include "Assets/Script/Ads/ADMgr.h"
#include "Assets/Script/Ads/RewardVideoAgent.h"

namespace Scenes {

Script::Ads::ADMgr* AddADMgr(Engine::Scene& scene, int firstScene) {
  // Wired before their creation runs: the manager loads the next scene as it is created.
  scene.HoldCreation();
  Engine::SceneObject* o = scene.CreateObject("ADMgr");
  auto* agent = o->AddComponent<Script::Ads::RewardVideoAgent>();
  auto* mgr = o->AddComponent<Script::Ads::ADMgr>();
  mgr->rewardVideoAgent = agent;
  mgr->firstScene = firstScene;
  scene.ReleaseCreation();
  return mgr;
}

void BuildStartScene(Engine::Scene& scene) { AddADMgr(scene, 1); }

}  // namespace Scenes
