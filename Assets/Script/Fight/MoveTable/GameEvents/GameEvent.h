// GameEvent: one random board event, made from its record. Each kind applies its own effect.
#pragma once
#include <memory>

#include "Assets/Script/Fight/LocalData/GameEventData.h"
#include "Engine/Ref.h"

namespace Script::MoveTable::GameEvents {

class GameEventBar;

class GameEvent {
 public:
  virtual ~GameEvent() = default;

  // The event's record: its id, explanation, kind name and parameters (shared game data).
  std::shared_ptr<const ::Data::GameEventData> Data;

  void Init(std::shared_ptr<const ::Data::GameEventData> data, GameEventBar* theGameEventBar);
  virtual void Effect() = 0;

 protected:
  // Reaches the fighter, the enemy side, the buffs and the props for the event's effect.
  Engine::Ref<GameEventBar> gameEventBar;
};

}  // namespace Script::MoveTable::GameEvents
