// A game on the headless backend with an in-memory save store, for tests.
#pragma once
#include <functional>
#include <memory>

#include "Assets/Scenes/Scenes.h"
#include "Assets/Script/Ads/ADMgr.h"
#include "Engine/Assets.h"
#include "Engine/Backend/Headless/HeadlessBackend.h"
#include "Engine/Game.h"
#include "Engine/KeyValueStore.h"
#include "Engine/RewardedVideoScriptedProvider.h"

struct TestGame {
  Engine::AssetStore assets{RINGFIGHT_ASSET_DIR};
  Engine::MemoryKeyValueStore store;
  Engine::HeadlessMedia media;
  Engine::Game game{assets, store, media};
  Engine::HeadlessRunner runner{game};

  TestGame() { media.SetGame(&game); }
  // Registers `build` as scene 0 and loads it.
  Engine::Scene& Load(std::function<void(Engine::Scene&)> build) {
    game.RegisterScene(0, std::move(build));
    game.LoadScene(0);
    return game.ActiveScene();
  }

  // ADMgr::instance and its agent in the persistent scene, as scene 0 leaves them, over the
  // scripted rewarded-video provider, which the game then owns. Call it before loading a scene.
  // With the default script every video loads and pays at the next frames; set autoScript (or
  // Auto::Off and drive each event) for the other cases:
  //   auto& ads = t.AddADMgr();  ...click the video button...  t.runner.Step(3);  // paid
  //   ads.autoScript = Engine::RewardedVideoScriptedProvider::Auto::CloseWithoutReward;
  Engine::RewardedVideoScriptedProvider& AddADMgr(
      Engine::RewardedVideoScriptedProvider::Auto script = Engine::RewardedVideoScriptedProvider::Auto::Reward) {
    auto provider = std::make_unique<Engine::RewardedVideoScriptedProvider>(game);
    auto& ref = *provider;
    ref.autoScript = script;
    game.SetRewardedVideo(std::move(provider));
    Scenes::AddADMgr(game.PersistentScene(), -1);
    return ref;
  }
  Script::Ads::ADMgr* ADMgr() const { return Script::Ads::ADMgr::instance.Get(); }
};
