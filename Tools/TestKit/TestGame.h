// TestGame: a game on the headless backend with an in-memory save store and silent media, for
// tests, benchmarks and tools. Scenes run on it exactly as in the window, one fixed frame a step.
#pragma once
#include <functional>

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

  TestGame();
  // Registers `build` as scene 0 and loads it.
  Engine::Scene& Load(std::function<void(Engine::Scene&)> build);

  // ADMgr::Of(game) and its agent in the persistent scene, as scene 0 leaves them, over the
  // scripted rewarded-video provider, which the game then owns. Call it before loading a scene.
  // With the default script every video loads and pays at the next frames; set autoScript (or
  // Auto::Off and drive each event) for the other cases:
  //   auto& ads = t.AddADMgr();  ...click the video button...  t.runner.Step(3);  // paid
  //   ads.autoScript = Engine::RewardedVideoScriptedProvider::Auto::CloseWithoutReward;
  Engine::RewardedVideoScriptedProvider& AddADMgr(
      Engine::RewardedVideoScriptedProvider::Auto script = Engine::RewardedVideoScriptedProvider::Auto::Reward);
  Script::Ads::ADMgr* ADMgr() { return Script::Ads::ADMgr::Of(game).Get(); }
};
