// ADMgr: the one way into rewarded videos (the revive, a free equipment level, a free shop item).
// Created in scene 0, it survives every scene change and is reachable as ADMgr::Of(game), and
// class-wide as ADMgr::instance (the manager made last).
//
// A caller checks Ading() and does nothing while a video is on its way; otherwise it registers
// what the reward pays, on behalf of its own component, and asks for a video:
//
//   auto* ads = Script::Ads::ADMgr::Of(GetGame()).Get();
//   if (!ads || ads->Ading()) return;
//   if (!_rewardToken) _rewardToken = ads->ADRewardEffect(this, [this] { Revive(); });
//   ads->LoadAD();
//
// The callback runs on each verified reward, in registration order, until it is withdrawn:
// by RemoveRewardEffect(token) (from inside the callback too, for a one-time payout) or by the
// owner's destruction, so a payout never reaches a panel that is gone. A failed, skipped or
// closed video pays nothing and leaves the registrations as they are.
#pragma once
#include <functional>

#include "Assets/Script/Ads/RewardVideoAgent.h"
#include "Assets/Script/SceneIndex.h"
#include "Engine/Callbacks.h"
#include "Engine/Component.h"
#include "Engine/SceneObject.h"

namespace Script::Ads {

class ADMgr : public Engine::Component {
 public:
  // The manager of that game: null until scene 0 made it, and once it is gone.
  static Engine::Ref<ADMgr>& Of(Engine::Game& game);
  // The manager made last on this thread (null once it is gone), for tools and tests outside a game. The
  // game's own code asks Of(its game).
  static thread_local Engine::Ref<ADMgr> instance;

  Engine::Ref<RewardVideoAgent> rewardVideoAgent;
  int firstScene = SelectScene;  // loaded at creation; negative: none (a test that brings its own scene)

  // True while a requested video has not yet been shown, failed or paid.
  bool Ading() const;
  // Adds a callback to run on every verified reward while `owner` lives (or until withdrawn).
  Engine::CallbackToken ADRewardEffect(const Engine::Trackable* owner, std::function<void()> callback);
  // For code that outlives every panel: lives until withdrawn by its token.
  Engine::CallbackToken ADRewardEffect(std::function<void()> callback);
  // Withdraws that one registration; false when it was not (or no longer) registered.
  bool RemoveRewardEffect(Engine::CallbackToken token);
  // Initialises the platform on first use, then requests a video and shows it once loaded.
  void LoadAD();
  // LoadAD for the video button pressed: should the request end with no video to watch, the
  // button says so for a moment (VideoUnavailableNote, "视频暂时不可用").
  void LoadAD(Engine::SceneObject* button);

  // While a recorded run plays, no video is asked for: a request waits (Ading) for the payout and
  // the end the recording tells, which DeliverReplayed gives.
  bool replaying = false;
  void DeliverReplayed(bool paid);

  void OnCreate() override;

 private:
  void ShowUnavailable();
  void Request();

  Engine::Ref<Engine::SceneObject> _askedFrom;  // the button of the request under way
  Engine::CallbackToken _unavailableToken = 0;
};

}  // namespace Script::Ads
