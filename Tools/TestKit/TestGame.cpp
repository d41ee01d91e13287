/*
 * Wires the headless game to its media, and puts scenes and a scripted video provider into it.
 */
#include "Tools/TestKit/TestGame.h"

#include <memory>

#include "Assets/Scenes/Scenes.h"

TestGame::TestGame() { media.SetGame(&game); }

Engine::Scene& TestGame::Load(std::function<void(Engine::Scene&)> build) {
  game.RegisterScene(0, std::move(build));
  game.LoadScene(0);
  return game.ActiveScene();
}

Engine::RewardedVideoScriptedProvider& TestGame::AddADMgr(Engine::RewardedVideoScriptedProvider::Auto script) {
  auto provider = std::make_unique<Engine::RewardedVideoScriptedProvider>(game);
  // Taken before the move: the heap object stays where it is, so the reference lasts while the
  // game keeps it.
  auto& ref = *provider;
  ref.autoScript = script;
  game.SetRewardedVideo(std::move(provider));
  Scenes::AddADMgr(game.PersistentScene(), -1);
  return ref;
}
