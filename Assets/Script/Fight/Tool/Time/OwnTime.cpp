/*
 * Adds the current game's frame time; without a game, time stands still.
 */
#include "Assets/Script/Fight/Tool/Time/OwnTime.h"

#include "Engine/Game.h"

namespace Script::Tool::Time {

void OwnTime::Timing() {
  if (auto* game = Engine::Game::Current()) _nowTime += game->DeltaTime();
}

}  // namespace Script::Tool::Time
