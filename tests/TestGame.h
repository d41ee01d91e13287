// A game on the headless backend with an in-memory save store, for tests.
#pragma once
#include <functional>

#include "Engine/Assets.h"
#include "Engine/Backend/Headless/HeadlessBackend.h"
#include "Engine/Game.h"
#include "Engine/KeyValueStore.h"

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
};
