#include "Assets/Script/Fight/MoveTable/GameEvents/GameEventBar.h"

#include "Engine/Game.h"
#include "Engine/Log.h"

namespace Script::MoveTable::GameEvents {

void GameEventBar::Init() {
  // The kinds that turn event records into events come with the board events work; the list stays
  // empty so that a draw is answered with "no event" instead of a made-up one.
  GameEventList.clear();
}

GameEvent* GameEventBar::Effect() {
  if (GameEventList.empty()) {
    Engine::Log::Info("GameEventBar: no board events yet, the random-event slot does nothing");
    return nullptr;
  }
  int count = static_cast<int>(GameEventList.size());
  int i = Engine::Game::Current()->Rand().Range(0, count);
  GameEvent* chosen = GameEventList[static_cast<size_t>(i)].get();
  chosen->Effect();
  return chosen;
}

}  // namespace Script::MoveTable::GameEvents
