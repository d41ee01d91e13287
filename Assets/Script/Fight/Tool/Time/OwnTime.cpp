/*
 * Advances the timer by the newest game's frame time; with no game it stands still.
 */
#include "Assets/Script/Fight/Tool/Time/OwnTime.h"

#include "Engine/Game.h"

namespace Script::Tool::Time {

void OwnTime::Timing() {
  if (const Engine::Game* game = Engine::Game::Newest()) _nowTime += game->DeltaTime();
}

}  // namespace Script::Tool::Time
