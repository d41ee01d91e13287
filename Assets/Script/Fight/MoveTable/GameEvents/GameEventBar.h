// GameEventBar: holds the board events and draws one at random when the marker stops on a
// random-event slot. The event kinds and the prop pool they draw from are filled in by the board
// events work; until then the bar holds no events and a draw gives none.
#pragma once
#include <memory>
#include <vector>

#include "Assets/Script/Fight/MoveTable/GameEvents/GameEvent.h"
#include "Engine/Component.h"

namespace Script {
class Player;
class EnemyBar;
}  // namespace Script
namespace Script::Buff {
class BuffBar;
}
namespace Script::Prop {
class ActionPropBar;
}

namespace Script::MoveTable::GameEvents {

class GameEventBar : public Engine::Component {
 public:
  static constexpr const char* Path = "Script.MoveTable.GameEvents.ConcreteGameEvent.";

  Engine::Ref<Buff::BuffBar> buffBar;
  Engine::Ref<Prop::ActionPropBar> actionPropBar;
  Engine::Ref<EnemyBar> enemyBar;
  Engine::Ref<Player> player;

  // One event object per event record, in load order; the bar owns them.
  std::vector<std::unique_ptr<GameEvent>> GameEventList;

  void Init();
  // Draws one event uniformly at random, applies it and returns it; null when the bar holds none
  // (the caller then has nothing to explain and simply goes on with the enemy's round).
  GameEvent* Effect();

  void OnCreate() override { Init(); }
};

}  // namespace Script::MoveTable::GameEvents
