#include "Assets/Script/Ads/ADMgr.h"

#include "Assets/Script/Ads/VideoUnavailableNote.h"
#include "Engine/Game.h"
#include "Engine/Log.h"

namespace Script::Ads {

namespace {
// Where a game keeps its manager.
struct TheADMgr {
  Engine::Ref<ADMgr> mgr;
};
}  // namespace

thread_local Engine::Ref<ADMgr> ADMgr::instance;

Engine::Ref<ADMgr>& ADMgr::Of(Engine::Game& game) { return game.State<TheADMgr>().mgr; }

void ADMgr::OnCreate() {
  Engine::Ref<ADMgr>& mine = ADMgr::Of(GetGame());
  if (mine && mine.Get() != this) {
    // Two managers would split the registrations between two agents.
    Engine::Log::Warning("a second ADMgr was created; the first one stays");
    Object().Destroy();
    return;
  }
  mine = this;
  instance = this;
  // Asked while this object still stands in the scene, the load waits for the end of the frame
  // (with an empty scene before the first frame it would happen at once, under our feet).
  if (firstScene >= 0) GetGame().LoadScene(firstScene);
  Engine::SceneObject* root = &Object();
  while (root->Parent()) root = root->Parent();
  GetGame().KeepAcrossScenes(root);
}

bool ADMgr::Ading() const { return rewardVideoAgent && rewardVideoAgent->ading; }

Engine::CallbackToken ADMgr::ADRewardEffect(const Engine::Trackable* owner, std::function<void()> callback) {
  if (!rewardVideoAgent) return 0;
  return rewardVideoAgent->FinishAD.Add(owner, std::move(callback));
}

Engine::CallbackToken ADMgr::ADRewardEffect(std::function<void()> callback) {
  return ADRewardEffect(nullptr, std::move(callback));
}

bool ADMgr::RemoveRewardEffect(Engine::CallbackToken token) {
  return rewardVideoAgent && rewardVideoAgent->FinishAD.Remove(token);
}

void ADMgr::LoadAD(Engine::SceneObject* button) {
  _askedFrom = button;
  if (rewardVideoAgent && !_unavailableToken)
    _unavailableToken = rewardVideoAgent->VideoUnavailable.Add(this, [this] { ShowUnavailable(); });
  Request();
}

void ADMgr::ShowUnavailable() {
  Engine::SceneObject* button = _askedFrom.Get();
  if (button && button->ActiveInHierarchy()) VideoUnavailableNote::Show(*button);
}

void ADMgr::LoadAD() {
  _askedFrom = nullptr;  // a request with no button to tell
  Request();
}

void ADMgr::Request() {
  RewardVideoAgent* agent = rewardVideoAgent.Get();
  if (!agent) {
    Engine::Log::Error("ADMgr has no rewarded-video agent");
    return;
  }
  if (replaying) {
    agent->ading = true;
    return;
  }
  if (!agent->IsInitialised()) {
    agent->Init();
    agent->RequestPermission();
  }
  agent->LoadRewardVideoAd();
}

void ADMgr::DeliverReplayed(bool paid) {
  RewardVideoAgent* agent = rewardVideoAgent.Get();
  if (!agent) return;
  // A replayed payout pays as the one recorded did; it was counted as watched then.
  agent->ading = false;
  if (paid) agent->FinishAD.Invoke();
}

}  // namespace Script::Ads
